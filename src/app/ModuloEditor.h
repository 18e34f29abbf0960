// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The editor's window and --publish live in a library of their own beside the program, loaded
// only when one of them is asked for: the batch commands start with QtCore and libxml2 alone,
// without the dozens of libraries that Qt's widgets, libcurl and the keyring bring, each one
// loaded and bound at every start.
class ModuloEditor {
public:
    // Each as its function in IngressiEditor.h; they throw QzErrore when the library cannot be
    // loaded.
    static int Editor(int& argc, char* argv[], bool soloApertura);
    static void Pubblica(const QString& feed, bool pagina, bool media, const QString& fileProfilo);
};
