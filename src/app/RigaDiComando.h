#pragma once

// The program's command line: batch commands without a window, or the editor.
class RigaDiComando {
public:
    static int Esegui(int argc, char* argv[]);
};
