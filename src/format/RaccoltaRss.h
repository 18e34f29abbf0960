// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "format/CampiRss.h"
#include "format/CampoLetto.h"
#include "format/ConservatiXml.h"
#include "model/ItemTable.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

class LettoreXml;
class NodoLetto;
struct _xmlNode;

// What the reader needs of a feed file, gathered in one pass in document order: the number of
// "rss" elements and of "rss/channel" elements, and below the channel the first of each header
// element, the image elements and the items, and what the editor does not edit: the namespace
// declarations and attributes of rss, channel and each item, the other children of the
// channel (comments included), of the image and of each item.
// Texts are as the file holds them. The file is parsed as it is read: an item's fields are
// taken from the parser's events without building their nodes, and every node built is freed
// once read, so that nothing of the file is held whole.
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
    struct Gestori;
    // The part an open element plays in the paths the reader looks for.
    enum class Ruolo : unsigned char { Altro, Rss, Canale, Item };
    // What is made of an open element and of what it holds.
    enum class Modo : unsigned char {
        // Its node, with no text: rss, channel, an item and what lies around the channel.
        Struttura,
        // Its node and everything below: a child of the channel other than an item, a child
        // of an item that the editor does not edit.
        Costruito,
        // No node, its text gathered: a field of an item.
        Campo,
        DentroCampo,
        // Nothing: the items beyond the table's limit.
        Saltato
    };
    struct Aperto {
        Ruolo ruolo;
        Modo modo;
        // The element is read whole at its end: a child of the channel, or a field.
        bool unita;
        // The column of a field; whether its node was built.
        signed char colonna;
        bool nodo;
    };

    Modo ModoCorrente() const;
    // An element opens: what it is, what is made of it. Then, once its node is built, its
    // start tag is read where it is kept.
    void Apre(LettoreXml& lettore, const char* locale, const char* prefisso, bool attributi);
    void DopoApertura(LettoreXml& lettore);
    // An element ends: the node of a whole unit is read and freed.
    void Chiude(LettoreXml& lettore, const Aperto& chiuso, _xmlNode* nodo);
    // A node of the channel read whole, and freed.
    void LeggiFiglioCanale(const NodoLetto& figlio);
    void LeggiImmagine(const NodoLetto& immagine);
    void ChiudeItem(LettoreXml& lettore, _xmlNode* item);
    void ChiudeCampo(LettoreXml& lettore, const Aperto& campo, _xmlNode* nodo);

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
    // The elements open where the parser is.
    std::vector<Aperto> m_aperti;
    // The item being read and the text of its field being read.
    ItemTable::Riga m_riga;
    CampoLetto m_campo;
};
