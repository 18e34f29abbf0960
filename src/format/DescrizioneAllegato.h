// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "format/ElementiItem.h"

#include <QString>

// How an enclosure is shown to the user: in the dialogs, on the HTML pages and in the grid.
class DescrizioneAllegato {
public:
    // The length as a size such as "12,3 MB"; empty when it is not a number of bytes.
    static QString Dimensione(const QString& lunghezza);
    // "type, size", leaving out what the enclosure does not say.
    static QString Dettagli(const Allegato& allegato);
    // "address (type, size)", leaving out what the enclosure does not say.
    static QString Testo(const Allegato& allegato);
    // The grid's mark of an item with an enclosure: "[audio 12:34]", the kind of the first
    // enclosure's type and the item's duration when it has one; empty without an enclosure.
    static QString Segno(const NodoConservato& conservati);
};
