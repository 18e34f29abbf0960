// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/LetturaAnticipata.h"

#include "format/clsFeedRss.h"

#include <libxml/parser.h>

LetturaAnticipata::LetturaAnticipata(const QString& percorso) : m_percorso(percorso) {
    // libxml2 sets itself up once, on the thread that starts the others.
    xmlInitParser();
    m_lettura = std::async(std::launch::async, [percorso] {
        Letto letto;
        clsFeedRss().LeggiDocumentoRSS(percorso, letto.header, letto.image, letto.items,
                                       &letto.versione);
        return letto;
    });
}

LetturaAnticipata::~LetturaAnticipata() {
    if (m_lettura.valid()) {
        m_lettura.wait();
    }
}

void LetturaAnticipata::Prendi(ChannelHeader& header, clsImgRss& image, ItemTable& items,
                               VersioneFile& versione) {
    Letto letto = m_lettura.get();
    versione = letto.versione;
    header = std::move(letto.header);
    image = std::move(letto.image);
    items = std::move(letto.items);
}
