#pragma once

#include <Qt>

// Facts of the file system the program runs on.
class SistemaFile {
public:
    // How two paths naming the same file may differ: on Linux "a.xml" and "A.xml" are two
    // files, on Windows and macOS one.
    static Qt::CaseSensitivity ConfrontoNomi();
};
