// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LibreriaPrivata.h"

#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>

namespace {

const QString Reinstallare =
    QStringLiteral("È una libreria di QZTessavo: reinstallare il programma.");

} // namespace

QFunctionPointer LibreriaPrivata::Indirizzo(const char* nome) {
    const QMutexLocker blocco(&m_mutex);
    if (!m_libreria.isLoaded()) {
        const QString percorso = QDir(CartellaProgramma()).filePath(m_percorso);
        if (!QFileInfo::exists(percorso)) {
            throw QzErrore(TabellaErrori::FileNonTrovato,
                           TabellaErrori::TestoFileNonTrovato(percorso), Reinstallare);
        }
        m_libreria.setFileName(percorso);
        if (!m_libreria.load()) {
            throw QzErrore(TabellaErrori::AccessoFile,
                           TabellaErrori::TestoAccessoFile(percorso, m_libreria.errorString()),
                           Reinstallare);
        }
    }
    const QFunctionPointer funzione = m_libreria.resolve(nome);
    if (funzione == nullptr) {
        throw QzErrore(
            TabellaErrori::AccessoFile,
            TabellaErrori::TestoAccessoFile(m_libreria.fileName(), m_libreria.errorString()),
            Reinstallare);
    }
    return funzione;
}

QString LibreriaPrivata::CartellaProgramma() {
    // The folder of the program's own file, its links resolved, as the kernel names it: never
    // one that the current directory, the command line or the environment gives, where whoever
    // can write could put a library of their own to run. (QCoreApplication::applicationDirPath
    // needs the application object, which the window's library itself makes.)
    const QString programma = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (programma.isEmpty()) {
        throw QzErrore(TabellaErrori::FileNonTrovato,
                       TabellaErrori::TestoFileNonTrovato(QStringLiteral("/proc/self/exe")));
    }
    return QFileInfo(programma).absolutePath();
}
