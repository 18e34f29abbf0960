// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// What the editor's library (the window and --publish, with Qt's widgets, libcurl and the
// keyring) offers to the program, which loads it only when one of them is asked for: C names,
// so that ModuloEditor finds them by name, and these declarations give both sides one type.
class LetturaAnticipata;

extern "C" {
// The editor on the file that the command line names, until its window closes; with
// soloApertura, `--benchmark-open FILE`. argc and argv are main()'s; anticipata, when not null,
// the reading of that file already started. Ends the process with the exit code
// (FineProcesso::Esci).
Q_DECL_EXPORT int qztessavo_editor(int* argc, char** argv, bool soloApertura,
                                   LetturaAnticipata* anticipata);
// `--publish`, as ComandoPubblica::Esegui; throws QzErrore.
Q_DECL_EXPORT void qztessavo_pubblica(const QString& feed, bool pagina, bool media,
                                      const QString& fileProfilo);
}
