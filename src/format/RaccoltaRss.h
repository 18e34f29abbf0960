// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "format/CampiRss.h"
#include "format/ConservatiXml.h"
#include "model/ItemTable.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

class LettoreXml;
class NodoLetto;

// What the reader needs of a feed file, gathered in one pass in document order: the number of
// "rss" elements and of "rss/channel" elements, and below the channel the first of each header
// element, the image elements and the items, and what the editor does not edit: the namespace
// declarations and attributes of rss, channel and each item, the other children of the
// channel (comments included), of the image and of each item.
// Texts are as the file holds them.
class RaccoltaRss {
public:
    // Throws QzErrore 18343 when the file cannot be loaded.
    explicit RaccoltaRss(const QString& percorso);

    int NumeroRss() const { return m_rss; }
    int NumeroCanali() const { return m_canali; }
    // The text of the channel's first element of that header field, if there is one.
    const std::optional<QString>& TestoCanale(int indice) const;
    int NumeroImmagini() const { return m_immagini; }
    // The text of the first child of that name of the first image, if there is one.
    const std::optional<QString>& TestoImmagine(CampiRss::CampoImmagine campo) const;
    // All the items, also beyond what the item table can hold.
    qint64 NumeroItem() const { return m_numeroItem; }
    // The items' texts by column, kept up to the item table's limit.
    std::vector<ItemTable::Riga>& Item() { return m_item; }
    // See ChannelHeader::conservati, aperturaCanale and conservatiImmagine.
    QString ConservatiCanale() const { return m_conservati.Testo(); }
    QString AperturaCanale() const { return m_aperturaCanale.Testo(); }
    QString ConservatiImmagine() const { return m_conservatiImmagine.Testo(); }

private:
    void LeggiFiglioCanale(LettoreXml& lettore);
    void LeggiImmagine(const NodoLetto& immagine);
    ItemTable::Riga LeggiItem(const NodoLetto& item) const;

    int m_rss = 0;
    int m_canali = 0;
    int m_immagini = 0;
    qint64 m_numeroItem = 0;
    std::array<std::optional<QString>, CampiRss::NumeroCanale> m_canale;
    std::array<std::optional<QString>, CampiRss::NumeroImmagine> m_immagine;
    std::vector<ItemTable::Riga> m_item;
    ConservatiXml m_conservati{"rss"};
    ConservatiXml m_aperturaCanale{"channel"};
    ConservatiXml m_conservatiImmagine{"image"};
};
