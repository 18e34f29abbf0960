// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "format/CampiTag.h"
#include "format/XmlConservato.h"

#include <QString>
#include <optional>
#include <vector>

// An enclosure: the address of a file, its length in bytes and its MIME type, as written.
struct Allegato {
    QString url;
    QString lunghezza;
    QString tipo;
    bool operator==(const Allegato&) const = default;
};

// A category with the optional address of the scheme it belongs to.
struct Categoria {
    QString nome;
    QString dominio;
    bool operator==(const Categoria&) const = default;
};

// The elements of an item beyond its six columns, read from and written into its kept XML:
// enclosures, categories, comments, source, the podcast tags and content:encoded. Every other
// kept element is left as it is and listed by Altri.
class ElementiItem {
public:
    enum Podcast {
        Durata,
        Esplicito,
        Episodio,
        Stagione,
        TipoEpisodio,
        ImmaginePodcast,
        Sommario,
        NumeroPodcast
    };

    explicit ElementiItem(NodoConservato conservati);

    XmlConservato& Xml() { return m_xml; }
    const NodoConservato& Conservati() const { return m_xml.Radice(); }
    QString Testo() const { return m_xml.Testo(); }

    std::vector<Allegato> Allegati() const;
    // The first enclosure takes the values; all three empty removes it, and with none yet they
    // make one.
    void ImpostaPrimoAllegato(const Allegato& allegato);

    std::vector<Categoria> Categorie() const;
    // The categories become these; an unchanged list leaves the file as it was.
    void ImpostaCategorie(const std::vector<Categoria>& categorie);

    QString Commenti() const;
    void ImpostaCommenti(const QString& indirizzo);
    // The source's title (its text) and address (its url).
    QString TitoloFonte() const;
    QString IndirizzoFonte() const;
    void ImpostaFonte(const QString& titolo, const QString& indirizzo);

    QString ValorePodcast(Podcast tag) const;
    void ImpostaPodcast(Podcast tag, const QString& valore);
    // The tags of TagPodcast::UniciItem and MultipliItem.
    CampiTag Tag() { return CampiTag(m_xml, false); }

    // content:encoded; nothing when the item has none.
    std::optional<QString> Contenuto() const;
    void ImpostaContenuto(const QString& testo);
    void RimuoviContenuto();
    // After the description changed from prima to dopo: content:encoded that held the same
    // text as prima takes dopo. True when it did.
    bool SeguiDescrizione(const QString& prima, const QString& dopo);
    // The two texts are the same text but for line breaks and surrounding white space.
    static bool StessoTesto(const QString& contenuto, const QString& descrizione);

    // The kept elements that no field above shows, in order.
    std::vector<XmlConservato::Nodo> Altri() const;

    // Read in place, without a copy, as the grid, the pages and the dump do for every row.
    static std::vector<Allegato> AllegatiDi(const NodoConservato& conservati);
    // The enclosure of an enclosure element.
    static Allegato AllegatoDi(const NodoConservato& enclosure);
    // Both in one walk over the item's elements, as the dump writes them.
    struct AllegatiECategorie {
        std::vector<Allegato> allegati;
        std::vector<Categoria> categorie;
    };
    static AllegatiECategorie AllegatiECategorieDi(const NodoConservato& conservati);
    static std::vector<Categoria> CategorieDi(const NodoConservato& conservati);
    static QString DurataDi(const NodoConservato& conservati);

    // The category elements among the children of the kept XML, and the list written there.
    static std::vector<Categoria> LeggiCategorie(const NodoConservato& conservati);
    static void ScriviCategorie(XmlConservato& xml, const std::vector<Categoria>& categorie);

private:
    static XmlConservato::Nome NomePodcast(Podcast tag);

    XmlConservato m_xml;
};
