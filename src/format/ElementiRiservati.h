// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "format/XmlConservato.h"

#include <QString>

// The elements that the editor itself edits in an item or in the channel, through a field or a
// page of the dialogs, and rss and channel, which make the feed. Added there as XML fragments,
// they would shadow the field, become an item or make a file the editor refuses.
class ElementiRiservati {
public:
    enum class Luogo { Item, Canale };

    // Why the element that is to take the place of vecchio (nullptr for a new one) may not be
    // a fragment: where it is edited instead ("si modifica con il campo Titolo della finestra
    // Edit"); empty when it may. An element in the place of one of the same name, a duplicate
    // the file already had, may, unless it is or holds rss.
    static QString Motivo(Luogo luogo, XmlConservato::Nodo nuovo, XmlConservato::Nodo vecchio);
    // Throws QzErrore 380, with a message that names the field, when Motivo is not empty.
    static void Controlla(Luogo luogo, XmlConservato::Nodo nuovo, XmlConservato::Nodo vecchio);
};
