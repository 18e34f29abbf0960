// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Text routines of the program's own.
class Testo {
public:
    // The text without leading and trailing blanks; tabs and line breaks are kept.
    static QString TogliSpazi(const QString& testo);
};
