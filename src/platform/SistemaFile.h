// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Facts of the file system the program runs on.
class SistemaFile {
public:
    // What stands at the path when it is neither missing nor a regular file (a symbolic link
    // counts as what it points to): "una cartella", "una pipe con nome (FIFO)", "un dispositivo
    // a caratteri"... Empty otherwise. Opening a FIFO waits for a writer, and replacing a
    // device or a socket destroys it, so the program reads and writes regular files only.
    static QString TipoNonRegolare(const QString& percorso);
};
