// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/NodoConservato.h"

#include <QString>
#include <vector>

// The seven channel texts, in the order of the file and of every reader and writer, and what
// the file holds around them that the editor does not edit.
struct ChannelHeader {
    // A header field or an image field whose element holds more than its text (see
    // ItemTable::Riga::CampoConservato): the element stays among the kept children, the first
    // of its name.
    struct CampoConservato {
        int indice;
        QString letto;
        bool operator==(const CampoConservato&) const = default;
    };

    QString title;
    QString link;
    QString description;
    QString language;
    QString copyright;
    QString lastBuildDate;
    QString webMaster;
    // The element "rss" with its namespace declarations and its attributes but version,
    // holding the channel's children that are not its fields, its image or its items, in
    // order (the typed views of the channel read them there).
    NodoConservato conservati = NodoConservato::Elemento(QByteArrayLiteral("rss"));
    // The element "channel" with its namespace declarations and attributes.
    NodoConservato aperturaCanale = NodoConservato::Elemento(QByteArrayLiteral("channel"));
    // The element "image" with its attributes and its children that are not its fields,
    // written with the image while there is one.
    NodoConservato conservatiImmagine = NodoConservato::Elemento(QByteArrayLiteral("image"));
    // What lies around the channel: the nodes before and after rss and those inside rss before
    // and after channel, in order, an element "rss" among them holding an element "channel"
    // where those two stood. Empty for a new feed.
    NodoConservato intorno = NodoConservato::Elemento({});
    std::vector<CampoConservato> campiConservati = {};
    std::vector<CampoConservato> campiImmagine = {};

    bool operator==(const ChannelHeader&) const = default;
};
