// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ChannelHeader.h"
#include "model/ItemTable.h"
#include "model/clsImgRss.h"

#include <QString>
#include <QVarLengthArray>
#include <array>
#include <functional>
#include <initializer_list>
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

    // What the check knows beyond the document.
    struct Contesto {
        // The header fields (in the order of ChannelHeader) that the file read did not have:
        // a missing title or description is an error, an empty one a notice. A document in the
        // window writes them all.
        std::array<bool, 7> assenti{};
        // The local file of a picture's address, empty when none is known. Nothing is fetched:
        // without a file the cover art's size is not judged.
        std::function<QString(const QString& indirizzo)> fileImmagine;
    };

    // The findings in the order of the file: channel, image, items.
    static std::vector<Segnalazione> Verifica(const ChannelHeader& header, const clsImgRss& image,
                                              const ItemTable& items, const Contesto& contesto);
    // The same for a document in the window, with no picture known on this computer.
    static std::vector<Segnalazione> Verifica(const ChannelHeader& header, const clsImgRss& image,
                                              const ItemTable& items);
    static bool ContieneErrori(const std::vector<Segnalazione>& segnalazioni);

private:
    VerificaFeed(const ChannelHeader& header, const clsImgRss& image, const ItemTable& items,
                 const Contesto& contesto);

    void VerificaCanale();
    void VerificaTesto(int campo, const QString& testo, const QString& mancante,
                       const QString& vuoto);
    void VerificaImmagine();
    void VerificaItem(int riga);
    // What podcast directories refuse when an item has an enclosure: errors for a feed that
    // declares Apple's namespace, notices for a blog that only carries a file.
    void VerificaPodcast();
    void VerificaCopertina(const QString& indirizzo, Livello livello);
    void VerificaAllegati(int riga);
    void VerificaEsplicito(const QString& valore, Luogo luogo, int riga);
    // A value among the words a tag allows, any case; no element, nothing said.
    void VerificaScelta(const NodoConservato* nodo, const QString& nome,
                        std::initializer_list<const char*> valori, Luogo luogo, int riga);
    // What one walk over the channel's or an item's kept XML finds: the first element of each
    // single one, by its place in the list of the channel or items, and how many there are;
    // the podcast tags; the enclosures.
    using Primi = std::array<const NodoConservato*, 31>;
    struct Elementi {
        Primi primi{};
        std::array<int, std::tuple_size_v<Primi>> conti{};
        QVarLengthArray<const NodoConservato*, 4> podcast;
        QVarLengthArray<const NodoConservato*, 2> allegati;
    };
    Elementi Raccogli(const NodoConservato& conservati, Luogo luogo) const;
    // Single ones that appear twice, the podcast tags without what their namespace requires,
    // numbers that are not numbers.
    void VerificaElementi(const Elementi& elementi, Luogo luogo, int riga);
    void VerificaData(const QString& data, const QString& nome, Luogo luogo, int riga);
    void VerificaEmail(const QString& indirizzo, const QString& nome, Luogo luogo, int riga);
    void Segnala(Livello livello, Luogo luogo, int riga, const QString& messaggio);

    const ChannelHeader& m_header;
    const clsImgRss& m_image;
    const ItemTable& m_items;
    const Contesto& m_contesto;
    // The namespace of the feed's own elements (none, or the one rss declares as default).
    QByteArray m_spazioRss;
    bool m_itunes = false;
    // The finding of the first item whose itunes:explicit has an earlier form, and how many
    // items after it have one too.
    qsizetype m_primoEsplicitoAntico = -1;
    int m_altriEsplicitiAntichi = 0;
    std::vector<Segnalazione> m_segnalazioni;
};
