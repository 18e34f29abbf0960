// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSettings>
#include <QString>
#include <QTemporaryFile>

#include <optional>

// An INI settings file read and written without QSettings ever opening it: QSettings opens its
// file by name and waits forever on a FIFO found there. The file is opened without waiting and
// copied, when it is a regular file, into a private temporary copy that QSettings works on;
// Salva writes the copy back as any file of the program is written (ScritturaAtomica).
class ArchivioImpostazioni {
public:
    // What is not a regular file, or cannot be read, reads as empty settings.
    explicit ArchivioImpostazioni(const QString& percorso);
    ArchivioImpostazioni(const ArchivioImpostazioni&) = delete;
    ArchivioImpostazioni& operator=(const ArchivioImpostazioni&) = delete;

    QSettings& Impostazioni() { return *m_impostazioni; }
    // Throws QzErrore 75 when the file cannot be written, also when it is not a regular file.
    void Salva();

private:
    [[noreturn]] void Fallito(const QString& motivo) const;

    QString m_percorso;
    QTemporaryFile m_copia;
    std::optional<QSettings> m_impostazioni;
};
