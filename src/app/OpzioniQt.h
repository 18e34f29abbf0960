// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// Qt's own command-line options (-style, -stylesheet, -platform, -reverse and the others of
// QGuiApplication, QApplication and the X11 platform), which Qt takes for itself when the window
// is made: with one dash or two, their value after them or after "=". The program checks only
// its own options, and leaves these to Qt.
class OpzioniQt {
public:
    // The arguments without Qt's options and their values; the first (the program) and
    // everything from "--" on stay.
    static QStringList Togli(const QStringList& argomenti);

private:
    // How many arguments Qt's option at that place takes: 1 or 2 with its value; 0 for none.
    static int Lunghezza(const QStringList& argomenti, qsizetype posizione);
};
