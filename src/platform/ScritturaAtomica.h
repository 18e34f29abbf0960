// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// Writes a file through a temporary file that replaces the old one only when everything was
// written: in one go, or piece by piece as it is made, so that a large file is never held whole.
class ScritturaAtomica {
public:
    // Throws QzErrore 75 when the file cannot be written, also when the path is not a regular
    // file (or a symbolic link to one): that is left alone. Any earlier file stays whole.
    static void Scrivi(const QString& percorso, const QByteArray& byte);

    // Starts the file; throws as Scrivi does.
    explicit ScritturaAtomica(const QString& percorso);
    // Appends bytes; throws as Scrivi does, and the old file stays whole.
    void Aggiungi(const char* byte, qint64 lunghezza);
    void Aggiungi(const QByteArray& byte) { Aggiungi(byte.constData(), byte.size()); }
    // Replaces the old file with what was written; without it the old file stays as it was.
    void Concludi();

private:
    [[noreturn]] void Fallito() const;

    QString m_nativo;
    QSaveFile m_file;
};
