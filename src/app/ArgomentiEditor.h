// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What the editor's command line names.
class ArgomentiEditor {
public:
    // The file the window opens, from main()'s arguments (Qt's own options in them or already
    // taken out): the first argument, also after "--"; with soloApertura the one after
    // --benchmark-open. Empty for none.
    static QString File(int argc, char* argv[], bool soloApertura);
};
