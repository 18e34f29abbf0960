// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/ElementiCanale.h"

#include "format/CampiRss.h"
#include "format/SpaziPodcast.h"
#include "util/QzErrore.h"

#include <algorithm>
#include <array>

namespace {

using Nodo = XmlConservato::Nodo;
using Nome = XmlConservato::Nome;

// The element of each field; the owner's and the subcategory's sit in another element.
constexpr std::array<Nome, ElementiCanale::NumeroCampi> Nomi = {
    Nome{nullptr, "ttl", nullptr},
    Nome{nullptr, "managingEditor", nullptr},
    Nome{nullptr, "docs", nullptr},
    Nome{nullptr, "generator", nullptr},
    SpaziPodcast::AtomLink,
    SpaziPodcast::InItunes("author"),
    SpaziPodcast::InItunes("name"),
    SpaziPodcast::InItunes("email"),
    SpaziPodcast::InItunes("image"),
    SpaziPodcast::InItunes("category"),
    SpaziPodcast::InItunes("category"),
    SpaziPodcast::InItunes("explicit"),
    SpaziPodcast::InItunes("type"),
};
constexpr Nome Owner = SpaziPodcast::InItunes("owner");

// The attribute that holds a field's value; nullptr for the element's text.
const char* AttributoDi(ElementiCanale::Campo campo) {
    switch (campo) {
    case ElementiCanale::IndirizzoFeed:
    case ElementiCanale::ImmaginePodcast:
        return "href";
    case ElementiCanale::CategoriaPodcast:
    case ElementiCanale::SottocategoriaPodcast:
        return "text";
    default:
        return nullptr;
    }
}

} // namespace

ElementiCanale::ElementiCanale(NodoConservato conservati) : m_xml(std::move(conservati)) {}

std::vector<Categoria> ElementiCanale::Categorie() const {
    return ElementiItem::LeggiCategorie(m_xml.Radice());
}

void ElementiCanale::ImpostaCategorie(const std::vector<Categoria>& categorie) {
    ElementiItem::ScriviCategorie(m_xml, categorie);
}

std::vector<Categoria> ElementiCanale::CategorieDi(const NodoConservato& conservati) {
    return ElementiItem::LeggiCategorie(conservati);
}

XmlConservato::Spazi ElementiCanale::SpaziDi(const NodoConservato& conservati) {
    return XmlConservato::SpaziDi(conservati);
}

NodoConservato ElementiCanale::DichiaraSpazi(const NodoConservato& conservati,
                                             const XmlConservato::Spazi& spazi) {
    if (spazi.empty()) {
        return conservati;
    }
    XmlConservato xml(conservati);
    for (const auto& [indirizzo, prefisso] : spazi) {
        xml.DichiaraSpazio(indirizzo.constData(), prefisso.constData());
    }
    return xml.Radice();
}

Nodo ElementiCanale::AtomSelf() const {
    for (Nodo nodo : m_xml.Trova(SpaziPodcast::AtomLink)) {
        if (XmlConservato::Attributo(nodo, "rel") == QLatin1String("self")) {
            return nodo;
        }
    }
    return nullptr;
}

Nodo ElementiCanale::Elemento(Campo campo, Nodo* padre) const {
    Nodo contenitore = nullptr;
    if (campo == NomeProprietario || campo == EmailProprietario) {
        contenitore = m_xml.Primo(Owner);
    } else if (campo == SottocategoriaPodcast) {
        contenitore = m_xml.Primo(Nomi.at(CategoriaPodcast));
    }
    if (padre != nullptr) {
        *padre = contenitore;
    }
    const bool dentro =
        campo == NomeProprietario || campo == EmailProprietario || campo == SottocategoriaPodcast;
    if (dentro && contenitore == nullptr) {
        return nullptr;
    }
    if (campo == IndirizzoFeed) {
        return AtomSelf();
    }
    return m_xml.Primo(Nomi.at(campo), contenitore);
}

QString ElementiCanale::Valore(Campo campo) const {
    const Nodo nodo = Elemento(campo);
    const char* attributo = AttributoDi(campo);
    return attributo != nullptr ? XmlConservato::Attributo(nodo, attributo)
                                : XmlConservato::TestoDi(nodo);
}

void ElementiCanale::Imposta(Campo campo, const QString& valore) {
    if (Valore(campo) == valore) {
        return;
    }
    if (campo == NomeProprietario || campo == EmailProprietario) {
        ImpostaProprietario(campo, valore);
        return;
    }
    if (campo == CategoriaPodcast || campo == SottocategoriaPodcast) {
        ImpostaCategoriaPodcast(campo, valore);
        return;
    }
    Nodo nodo = Elemento(campo);
    if (valore.isEmpty()) {
        if (nodo != nullptr) {
            m_xml.Rimuovi(nodo);
        }
        return;
    }
    if (nodo == nullptr) {
        const Nome& nome = Nomi.at(campo);
        if (nome.spazio != nullptr) {
            m_xml.DichiaraSpazio(nome.spazio, nome.prefisso);
        }
        nodo = m_xml.Aggiungi(nome);
        if (campo == IndirizzoFeed) {
            XmlConservato::ImpostaAttributo(nodo, "rel", QStringLiteral("self"));
            XmlConservato::ImpostaAttributo(nodo, "type", QStringLiteral("application/rss+xml"));
        }
    }
    if (const char* attributo = AttributoDi(campo)) {
        XmlConservato::ImpostaAttributo(nodo, attributo, valore);
    } else {
        XmlConservato::ImpostaTesto(nodo, valore);
    }
}

void ElementiCanale::ImpostaProprietario(Campo campo, const QString& valore) {
    Nodo proprietario = m_xml.Primo(Owner);
    if (proprietario == nullptr) {
        m_xml.DichiaraSpazio(SpaziPodcast::Itunes, "itunes");
        proprietario = m_xml.Aggiungi(Owner);
    }
    m_xml.ImpostaTestoPrimo(Nomi.at(campo), valore, proprietario);
    if (m_xml.Figli(proprietario).empty()) {
        m_xml.Rimuovi(proprietario);
    }
}

void ElementiCanale::ImpostaCategoriaPodcast(Campo campo, const QString& valore) {
    const Nome& nome = Nomi.at(CategoriaPodcast);
    Nodo categoria = m_xml.Primo(nome);
    if (campo == CategoriaPodcast) {
        if (valore.isEmpty()) {
            if (categoria != nullptr) {
                m_xml.Rimuovi(categoria);
            }
            return;
        }
        if (categoria == nullptr) {
            m_xml.DichiaraSpazio(SpaziPodcast::Itunes, "itunes");
            categoria = m_xml.Aggiungi(nome);
        }
        XmlConservato::ImpostaAttributo(categoria, "text", valore);
        return;
    }
    if (categoria == nullptr) {
        return;
    }
    Nodo sotto = m_xml.Primo(nome, categoria);
    if (valore.isEmpty()) {
        if (sotto != nullptr) {
            m_xml.Rimuovi(sotto);
        }
        return;
    }
    if (sotto == nullptr) {
        sotto = m_xml.Aggiungi(nome, categoria);
    }
    XmlConservato::ImpostaAttributo(sotto, "text", valore);
}

std::vector<XmlConservato::Nodo> ElementiCanale::Altri() const {
    std::vector<Nodo> mostrati;
    for (int campo = 0; campo < NumeroCampi; ++campo) {
        if (campo == NomeProprietario || campo == EmailProprietario ||
            campo == SottocategoriaPodcast) {
            continue;
        }
        if (Nodo nodo = Elemento(static_cast<Campo>(campo))) {
            mostrati.push_back(nodo);
        }
    }
    if (Nodo proprietario = m_xml.Primo(Owner)) {
        mostrati.push_back(proprietario);
    }
    for (const FormaTag& forma : TagPodcast::UniciCanale) {
        if (Nodo nodo = m_xml.Primo(forma.nome)) {
            mostrati.push_back(nodo);
        }
    }
    std::vector<Nodo> altri;
    for (Nodo nodo : m_xml.Figli()) {
        // The header's own fields, kept for what they hold beyond their text, and their
        // duplicates are the header's business.
        const bool campo = std::any_of(CampiRss::NomiCanale.cbegin(), CampiRss::NomiCanale.cend(),
                                       [nodo](const char* nome) {
                                           return XmlConservato::E(nodo, {nullptr, nome, nullptr});
                                       });
        const bool righe = std::any_of(
            TagPodcast::MultipliCanale.cbegin(), TagPodcast::MultipliCanale.cend(),
            [nodo](const FormaTag& forma) { return XmlConservato::E(nodo, forma.nome); });
        if (!campo && !righe && !XmlConservato::E(nodo, SpaziPodcast::Category) &&
            std::find(mostrati.cbegin(), mostrati.cend(), nodo) == mostrati.cend()) {
            altri.push_back(nodo);
        }
    }
    return altri;
}
