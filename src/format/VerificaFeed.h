// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ChannelHeader.h"
#include "model/ItemTable.h"
#include "model/clsImgRss.h"

#include <QString>
#include <vector>

// Checks a feed before it is published against what feed readers and validators complain
// about (RSS 2.0 and the RSS Advisory Board's profile). It looks at the feed as the editor
// holds it: the header, the image record and the rows of the item table below the count.
class VerificaFeed {
public:
    enum class Livello { Errore, Avviso };
    enum class Luogo { Canale, Immagine, Item };

    struct Segnalazione {
        Livello livello;
        Luogo luogo;
        // Row of the item table, -1 outside the items.
        int riga;
        // The item's title, empty outside the items.
        QString titolo;
        QString messaggio;

        // "errore" or "avviso".
        QString TestoLivello() const;
        // "canale", "immagine", or "item 3 «title»" (rows counted from 1).
        QString TestoLuogo() const;
        // One line: level, place and message.
        QString Riga() const;
    };

    // The findings in the order of the file: channel, image, items.
    static std::vector<Segnalazione> Verifica(const ChannelHeader& header, const clsImgRss& image,
                                              const ItemTable& items);
    static bool ContieneErrori(const std::vector<Segnalazione>& segnalazioni);

private:
    VerificaFeed(const ChannelHeader& header, const clsImgRss& image, const ItemTable& items);

    void VerificaCanale();
    void VerificaImmagine();
    void VerificaItem(int riga);
    // What podcast directories refuse: the channel tags they need when an item has an
    // enclosure, enclosures without an address, a length or a type.
    void VerificaPodcast();
    void VerificaAllegati(int riga);
    void VerificaData(const QString& data, const QString& nome, Luogo luogo, int riga);
    void VerificaEmail(const QString& indirizzo, const QString& nome, Luogo luogo, int riga);
    void Segnala(Livello livello, Luogo luogo, int riga, const QString& messaggio);

    const ChannelHeader& m_header;
    const clsImgRss& m_image;
    const ItemTable& m_items;
    std::vector<Segnalazione> m_segnalazioni;
};
