// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

// Text routines of the program's own.
class Testo {
public:
    // The text without leading and trailing blanks; tabs and line breaks are kept.
    static QString TogliSpazi(const QString& testo);
    // As QString::fromUtf8 reads it, but a U+FEFF at the start stays: in a text it is a
    // character, not a byte order mark.
    static QString DaUtf8(QByteArrayView utf8);
};
