// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class LetturaAnticipata;

// The editor as a desktop program, once the application and Qt's Italian texts are in place:
// the real dialogs, the desktop's programs for documents, the main window, and the file given
// on the command line.
class AvvioEditor {
public:
    // Runs until the main window closes; returns the program's exit code. anticipata, when not
    // null, is the reading of file already started.
    static int Esegui(const QString& file, LetturaAnticipata* anticipata);
    // The same start on the file, ended as soon as the grid is painted with its items: the time
    // of this process is what a user waits for, from the start to the feed on screen. 0 when
    // the feed opened, 1 when it did not; its messages go to stderr instead of a box.
    static int MisuraApertura(const QString& file, LetturaAnticipata* anticipata);

private:
    static int Avvia(const QString& file, LetturaAnticipata* anticipata, bool soloApertura);
};
