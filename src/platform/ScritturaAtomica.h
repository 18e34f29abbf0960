// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/VersioneFile.h"

#include <QByteArray>
#include <QString>

#include <memory>

class ImprontaContenuto;

// Writes a file through a temporary file that replaces the old one only when everything was
// written: in one go, or piece by piece as it is made, so that a large file is never held whole.
// A symbolic link is written through: the file it leads to is replaced, the link stays.
class ScritturaAtomica {
public:
    // Throws QzErrore 75 when the file cannot be written, also when the path is not a regular
    // file (or a symbolic link to one, missing or not): that is left alone. Any earlier file
    // stays whole.
    static void Scrivi(const QString& percorso, const QByteArray& byte);

    // Starts the file; throws as Scrivi does. With Impronta::Con the bytes appended are hashed.
    explicit ScritturaAtomica(const QString& percorso,
                              VersioneFile::Impronta impronta = VersioneFile::Impronta::Senza);
    ScritturaAtomica(const ScritturaAtomica&) = delete;
    ScritturaAtomica& operator=(const ScritturaAtomica&) = delete;
    // Without Concludi the temporary file goes and the old file stays as it was.
    ~ScritturaAtomica();
    // Appends bytes; throws as Scrivi does, and the old file stays whole.
    void Aggiungi(const char* byte, qint64 lunghezza);
    void Aggiungi(const QByteArray& byte) { Aggiungi(byte.constData(), byte.size()); }
    // Replaces the old file with what was written.
    void Concludi();
    // After Concludi: the file as written, with the hash of the bytes appended when asked.
    const VersioneFile& Versione() const { return m_versione; }

private:
    [[noreturn]] void Fallito(int numero);
    void Scarta();

    QString m_nativo;
    // The file that is replaced: the path, or where its symbolic links lead.
    QString m_destinazione;
    QString m_cartella;
    QString m_prefisso;
    // The temporary file's name once it has one.
    QString m_temporaneo;
    int m_descrittore = -1;
    std::unique_ptr<ImprontaContenuto> m_impronta;
    VersioneFile m_versione;
};
