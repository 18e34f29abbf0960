// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ModuloEditor.h"

#include "app/IngressiEditor.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

const QString Reinstallare = QStringLiteral(
    "La finestra dell'editor e la pubblicazione sono in questa libreria: reinstallare QZTessavo.");

} // namespace

int ModuloEditor::Editor(int& argc, char* argv[], bool soloApertura) {
    return Cerca<decltype(qztessavo_editor)>("qztessavo_editor")(&argc, argv, soloApertura);
}

void ModuloEditor::Pubblica(const QString& feed, bool pagina, const QString& fileProfilo) {
    Cerca<decltype(qztessavo_pubblica)>("qztessavo_pubblica")(feed, pagina, fileProfilo);
}

template <typename Funzione> Funzione* ModuloEditor::Cerca(const char* nome) {
    // Loaded once and kept to the end of the process, as the program's own code.
    static QLibrary libreria;
    if (!libreria.isLoaded()) {
        const QString percorso = Percorso();
        if (!QFileInfo::exists(percorso)) {
            throw QzErrore(TabellaErrori::FileNonTrovato,
                           TabellaErrori::TestoFileNonTrovato(percorso), Reinstallare);
        }
        libreria.setFileName(percorso);
        if (!libreria.load()) {
            throw QzErrore(TabellaErrori::AccessoFile,
                           TabellaErrori::TestoAccessoFile(percorso, libreria.errorString()),
                           Reinstallare);
        }
    }
    const QFunctionPointer funzione = libreria.resolve(nome);
    if (funzione == nullptr) {
        throw QzErrore(TabellaErrori::AccessoFile,
                       TabellaErrori::TestoAccessoFile(libreria.fileName(), libreria.errorString()),
                       Reinstallare);
    }
    return reinterpret_cast<Funzione*>(funzione);
}

QString ModuloEditor::Percorso() {
    // Beside the program's own file, its links resolved, as the kernel names it: never a folder
    // that the current directory, the command line or the environment gives, where whoever can
    // write could put a library of their own to run. (QCoreApplication::applicationDirPath
    // needs the application object, which the window's library itself makes.)
    const QString programma = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (programma.isEmpty()) {
        throw QzErrore(TabellaErrori::FileNonTrovato,
                       TabellaErrori::TestoFileNonTrovato(QStringLiteral("/proc/self/exe")));
    }
    return QFileInfo(programma).dir().filePath(QStringLiteral(TESSAVO_LIBRERIA_EDITOR));
}
