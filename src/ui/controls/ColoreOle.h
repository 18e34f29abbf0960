// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>

// Colours as the form's store keeps them: 0x00BBGGRR, or 0x80000000 plus the index of a system
// colour, which is taken from the palette.
class ColoreOle {
public:
    static QColor Colore(quint32 valore, const QPalette& tavolozza);
};
