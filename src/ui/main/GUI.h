// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class Griglia;

// Routines that set up and drive any items grid.
class GUI {
public:
    // Applies the grid's settings, n columns, their widths from the grid's width (primaLarghezza
    // in twips for column 0, -1 for equal widths), and a header row with these texts and no rows
    // below it.
    static void ImpostaGriglia(Griglia& griglia, qint16 n, const QStringList& intestazioni,
                               float primaLarghezza);
    // Appends filler rows (a blank in each cell, "-1" in the last) up to 50 rows with the header.
    static void RiempiRigheVuote(Griglia& griglia);
    // Selects the whole row, scrolling it to the top when it is out of sight.
    static void SelezionaRiga(Griglia& griglia, qint16 riga);

    static constexpr int RigheMinime = 50;
};
