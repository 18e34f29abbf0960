// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qt>

// How file names are told apart where the program runs; the error texts need it, so it lives
// below the platform layer.
class NomiFile {
public:
    // How two paths naming the same file may differ: on Linux "a.xml" and "A.xml" are two
    // files, on Windows and macOS one.
    static Qt::CaseSensitivity Confronto();
};
