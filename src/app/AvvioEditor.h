#pragma once

#include <QString>

// The editor as a desktop program, once the application and Qt's Italian texts are in place:
// the real dialogs, the desktop's programs for documents, the main window, and the file given
// on the command line.
class AvvioEditor {
public:
    // Runs until the main window closes; returns the program's exit code.
    static int Esegui(const QString& file);
};
