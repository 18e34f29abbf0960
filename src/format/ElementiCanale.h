// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "format/CampiTag.h"
#include "format/ElementiItem.h"
#include "format/XmlConservato.h"

#include <QString>
#include <vector>

// The elements of the channel beyond its header and image, read from and written into its
// kept XML (whose root holds the namespace declarations of rss): categories, ttl,
// managingEditor, docs, generator, the feed's own address (atom:link rel="self") and the
// podcast tags. A tag in a namespace that rss does not declare yet gets the declaration there.
class ElementiCanale {
public:
    enum Campo {
        Ttl,
        ManagingEditor,
        Docs,
        Generator,
        IndirizzoFeed,
        AutorePodcast,
        NomeProprietario,
        EmailProprietario,
        ImmaginePodcast,
        CategoriaPodcast,
        SottocategoriaPodcast,
        EsplicitoPodcast,
        TipoPodcast,
        NumeroCampi
    };

    explicit ElementiCanale(NodoConservato conservati);

    XmlConservato& Xml() { return m_xml; }
    const NodoConservato& Conservati() const { return m_xml.Radice(); }
    QString Testo() const { return m_xml.Testo(); }

    std::vector<Categoria> Categorie() const;
    void ImpostaCategorie(const std::vector<Categoria>& categorie);

    QString Valore(Campo campo) const;
    // An empty value removes the element (the owner and the podcast category when nothing of
    // them is left).
    void Imposta(Campo campo, const QString& valore);

    // The tags of TagPodcast::UniciCanale and MultipliCanale.
    CampiTag Tag() { return CampiTag(m_xml, true); }

    // The kept elements that no field above shows, in order.
    std::vector<XmlConservato::Nodo> Altri() const;

    static std::vector<Categoria> CategorieDi(const NodoConservato& conservati);
    // The namespaces rss declares, of the channel's kept nodes.
    static XmlConservato::Spazi SpaziDi(const NodoConservato& conservati);
    // The channel's kept nodes with these namespaces declared on rss where it does not yet.
    static NodoConservato DichiaraSpazi(const NodoConservato& conservati,
                                        const XmlConservato::Spazi& spazi);

private:
    XmlConservato::Nodo AtomSelf() const;
    // The element of a field, and the element it sits in (nullptr for the channel itself).
    XmlConservato::Nodo Elemento(Campo campo, XmlConservato::Nodo* padre = nullptr) const;
    void ImpostaProprietario(Campo campo, const QString& valore);
    void ImpostaCategoriaPodcast(Campo campo, const QString& valore);

    XmlConservato m_xml;
};
