// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FileOFlusso.h"

#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {
const QString Trattino = QStringLiteral("-");

QString NomeFlusso(FileOFlusso::Verso verso) {
    return verso == FileOFlusso::Verso::Ingresso ? QStringLiteral("stdin")
                                                 : QStringLiteral("stdout");
}
} // namespace

FileOFlusso::FileOFlusso(const QString& argomento, Verso verso)
    : m_verso(verso), m_percorso(argomento) {
    if (argomento != Trattino) {
        return;
    }
    m_cartella = std::make_unique<QTemporaryDir>();
    const QString nome = NomeFlusso(verso);
    if (!m_cartella->isValid()) {
        throw QzErrore(TabellaErrori::AccessoFile,
                       TabellaErrori::TestoAccessoFile(nome, m_cartella->errorString()));
    }
    m_percorso = m_cartella->filePath(nome);
    if (verso == Verso::Uscita) {
        return;
    }
    QFile ingresso;
    QFile copia(m_percorso);
    if (!ingresso.open(stdin, QIODevice::ReadOnly) || !copia.open(QIODevice::WriteOnly)) {
        throw QzErrore(TabellaErrori::AccessoFile,
                       TabellaErrori::TestoAccessoFile(nome, QStringLiteral("lettura")));
    }
    // Standard input may be a pipe: read until its end, whatever size it announces.
    // On the heap: as a local array, its pages would be touched on every run of a command.
    QByteArray blocco(65536, Qt::Uninitialized);
    for (;;) {
        const qint64 letti = ingresso.read(blocco.data(), blocco.size());
        if (letti < 0) {
            throw QzErrore(TabellaErrori::AccessoFile,
                           TabellaErrori::TestoAccessoFile(nome, QStringLiteral("lettura")));
        }
        if (letti == 0) {
            break;
        }
        if (copia.write(blocco.constData(), letti) != letti) {
            throw QzErrore(TabellaErrori::AccessoFile,
                           TabellaErrori::TestoAccessoFile(nome, copia.errorString()));
        }
    }
}

FileOFlusso::~FileOFlusso() = default;

void FileOFlusso::Consegna() const {
    if (!Flusso() || m_verso != Verso::Uscita) {
        return;
    }
    QFile scritto(m_percorso);
    QFile uscita;
    const bool aperti =
        scritto.open(QIODevice::ReadOnly) && uscita.open(stdout, QIODevice::WriteOnly);
    const QByteArray byte = aperti ? scritto.readAll() : QByteArray();
    if (!aperti || uscita.write(byte) != byte.size() || !uscita.flush()) {
        throw QzErrore(
            TabellaErrori::AccessoFile,
            TabellaErrori::TestoAccessoFile(NomeFlusso(m_verso), QStringLiteral("scrittura")));
    }
}

QzErrore FileOFlusso::Traduci(const QzErrore& errore) const {
    if (!Flusso()) {
        return errore;
    }
    return QzErrore(errore.Numero(), Rinomina(errore.Descrizione()), Rinomina(errore.Motivo()));
}

QString FileOFlusso::Rinomina(QString testo) const {
    const QString nome = NomeFlusso(m_verso);
    return testo.replace(m_percorso, nome).replace(m_percorso.toUpper(), nome.toUpper());
}
