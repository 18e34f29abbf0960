// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ScritturaAtomica.h"

#include "platform/SistemaFile.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QDir>

void ScritturaAtomica::Scrivi(const QString& percorso, const QByteArray& byte) {
    ScritturaAtomica file(percorso);
    file.Aggiungi(byte);
    file.Concludi();
}

ScritturaAtomica::ScritturaAtomica(const QString& percorso)
    : m_nativo(QDir::toNativeSeparators(percorso)), m_file(percorso) {
    // The temporary file would replace a device, a FIFO or a socket with a regular file.
    const QString tipo = SistemaFile::TipoNonRegolare(percorso);
    if (!tipo.isEmpty()) {
        throw QzErrore(
            TabellaErrori::AccessoFile,
            TabellaErrori::TestoAccessoFile(m_nativo, TabellaErrori::TestoNonFileRegolare()),
            TabellaErrori::MotivoNonSostituito(tipo));
    }
    // Unbuffered: a failure of the buffered bytes flushed by commit() (a full disk) does not make
    // commit() fail, and the old file would be replaced by a short one.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        Fallito();
    }
}

void ScritturaAtomica::Aggiungi(const char* byte, qint64 lunghezza) {
    // A write that the disk cuts short reports no error, only fewer bytes: the next write of the
    // rest fails and tells why.
    qint64 scritti = 0;
    while (scritti < lunghezza) {
        const qint64 ora = m_file.write(byte + scritti, lunghezza - scritti);
        if (ora <= 0) {
            Fallito();
        }
        scritti += ora;
    }
}

void ScritturaAtomica::Concludi() {
    if (!m_file.commit()) {
        Fallito();
    }
}

void ScritturaAtomica::Fallito() const {
    // Qt names a full disk only in English, or as an unknown error after a short write.
    const QString motivo = m_file.error() == QFileDevice::ResourceError
                               ? TabellaErrori::TestoSpazioEsaurito()
                               : m_file.errorString();
    throw QzErrore(TabellaErrori::AccessoFile, TabellaErrori::TestoAccessoFile(m_nativo, motivo));
}
