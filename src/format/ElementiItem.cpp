// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/ElementiItem.h"

#include "format/CampiRss.h"
#include "format/SpaziPodcast.h"

#include <algorithm>
#include <array>

namespace {

using Nodo = XmlConservato::Nodo;
using Nome = XmlConservato::Nome;

constexpr Nome Comments{nullptr, "comments", nullptr};
constexpr Nome Source{nullptr, "source", nullptr};

// Kept texts hold LF line breaks, the editor's texts CR LF.
QString SoloLF(QString testo) {
    return testo.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

Categoria CategoriaDi(const NodoConservato& category) {
    return {XmlConservato::TestoDi(&category), XmlConservato::Attributo(&category, "domain")};
}

} // namespace

ElementiItem::ElementiItem(NodoConservato conservati) : m_xml(std::move(conservati)) {}

std::vector<Allegato> ElementiItem::Allegati() const {
    return AllegatiDi(m_xml.Radice());
}

void ElementiItem::ImpostaPrimoAllegato(const Allegato& allegato) {
    Nodo nodo = m_xml.Primo(SpaziPodcast::Enclosure);
    if (allegato == Allegato{}) {
        if (nodo != nullptr) {
            m_xml.Rimuovi(nodo);
        }
        return;
    }
    if (nodo == nullptr) {
        nodo = m_xml.Aggiungi(SpaziPodcast::Enclosure);
    }
    XmlConservato::ImpostaAttributo(nodo, "url", allegato.url);
    XmlConservato::ImpostaAttributo(nodo, "length", allegato.lunghezza);
    XmlConservato::ImpostaAttributo(nodo, "type", allegato.tipo);
}

std::vector<Categoria> ElementiItem::LeggiCategorie(const NodoConservato& conservati) {
    std::vector<Categoria> categorie;
    for (const NodoConservato& nodo : conservati.figli) {
        if (XmlConservato::E(&nodo, SpaziPodcast::Category)) {
            categorie.push_back(CategoriaDi(nodo));
        }
    }
    return categorie;
}

void ElementiItem::ScriviCategorie(XmlConservato& xml, const std::vector<Categoria>& categorie) {
    if (categorie == LeggiCategorie(xml.Radice())) {
        return;
    }
    const std::vector<Nodo> vecchie = xml.Trova(SpaziPodcast::Category);
    // The new list takes the place of the first old category.
    Nodo prima = vecchie.empty() ? nullptr : vecchie.front();
    for (const Categoria& categoria : categorie) {
        if (categoria.nome.isEmpty() && categoria.dominio.isEmpty()) {
            continue;
        }
        Nodo nodo = xml.Aggiungi(SpaziPodcast::Category, nullptr, prima);
        XmlConservato::ImpostaTesto(nodo, categoria.nome);
        XmlConservato::ImpostaAttributo(nodo, "domain", categoria.dominio);
    }
    for (Nodo nodo : vecchie) {
        xml.Rimuovi(nodo);
    }
}

std::vector<Categoria> ElementiItem::Categorie() const {
    return LeggiCategorie(m_xml.Radice());
}

void ElementiItem::ImpostaCategorie(const std::vector<Categoria>& categorie) {
    ScriviCategorie(m_xml, categorie);
}

QString ElementiItem::Commenti() const {
    return m_xml.TestoPrimo(Comments);
}

void ElementiItem::ImpostaCommenti(const QString& indirizzo) {
    m_xml.ImpostaTestoPrimo(Comments, indirizzo);
}

QString ElementiItem::TitoloFonte() const {
    return m_xml.TestoPrimo(Source);
}

QString ElementiItem::IndirizzoFonte() const {
    return XmlConservato::Attributo(m_xml.Primo(Source), "url");
}

void ElementiItem::ImpostaFonte(const QString& titolo, const QString& indirizzo) {
    Nodo nodo = m_xml.Primo(Source);
    if (titolo.isEmpty() && indirizzo.isEmpty()) {
        if (nodo != nullptr) {
            m_xml.Rimuovi(nodo);
        }
        return;
    }
    if (nodo == nullptr) {
        nodo = m_xml.Aggiungi(Source);
    }
    XmlConservato::ImpostaTesto(nodo, titolo);
    XmlConservato::ImpostaAttributo(nodo, "url", indirizzo);
}

Nome ElementiItem::NomePodcast(Podcast tag) {
    static constexpr std::array<const char*, NumeroPodcast> nomi = {
        "duration", "explicit", "episode", "season", "episodeType", "image", "summary"};
    return SpaziPodcast::InItunes(nomi.at(static_cast<std::size_t>(tag)));
}

QString ElementiItem::ValorePodcast(Podcast tag) const {
    if (tag == ImmaginePodcast) {
        return XmlConservato::Attributo(m_xml.Primo(NomePodcast(tag)), "href");
    }
    return m_xml.TestoPrimo(NomePodcast(tag));
}

void ElementiItem::ImpostaPodcast(Podcast tag, const QString& valore) {
    const QString testo = SoloLF(valore);
    if (tag != ImmaginePodcast) {
        m_xml.ImpostaTestoPrimo(NomePodcast(tag), testo);
        return;
    }
    Nodo nodo = m_xml.Primo(NomePodcast(tag));
    if (testo.isEmpty()) {
        if (nodo != nullptr) {
            m_xml.Rimuovi(nodo);
        }
        return;
    }
    if (nodo == nullptr) {
        nodo = m_xml.Aggiungi(NomePodcast(tag));
    }
    XmlConservato::ImpostaAttributo(nodo, "href", testo);
}

std::optional<QString> ElementiItem::Contenuto() const {
    const Nodo nodo = m_xml.Primo(SpaziPodcast::ContentEncoded);
    if (nodo == nullptr) {
        return std::nullopt;
    }
    return XmlConservato::TestoDi(nodo);
}

void ElementiItem::ImpostaContenuto(const QString& testo) {
    Nodo nodo = m_xml.Primo(SpaziPodcast::ContentEncoded);
    if (nodo == nullptr) {
        nodo = m_xml.Aggiungi(SpaziPodcast::ContentEncoded);
    }
    XmlConservato::ImpostaTesto(nodo, SoloLF(testo), true);
}

void ElementiItem::RimuoviContenuto() {
    if (Nodo nodo = m_xml.Primo(SpaziPodcast::ContentEncoded)) {
        m_xml.Rimuovi(nodo);
    }
}

bool ElementiItem::StessoTesto(const QString& contenuto, const QString& descrizione) {
    return SoloLF(contenuto).trimmed() == SoloLF(descrizione).trimmed();
}

bool ElementiItem::SeguiDescrizione(const QString& prima, const QString& dopo) {
    const std::optional<QString> contenuto = Contenuto();
    if (!contenuto || prima == dopo || !StessoTesto(*contenuto, prima)) {
        return false;
    }
    ImpostaContenuto(dopo);
    return true;
}

std::vector<XmlConservato::Nodo> ElementiItem::Altri() const {
    std::vector<Nodo> altri;
    std::vector<Nome> visti;
    const auto primoDi = [&visti](Nodo nodo, const Nome& nome) {
        if (!XmlConservato::E(nodo, nome)) {
            return false;
        }
        const bool primo = std::none_of(visti.cbegin(), visti.cend(), [&nome](const Nome& visto) {
            return qstrcmp(visto.locale, nome.locale) == 0 &&
                   qstrcmp(visto.spazio, nome.spazio) == 0;
        });
        visti.push_back(nome);
        return primo;
    };
    for (Nodo nodo : m_xml.Figli()) {
        // The elements of the item's own fields, kept for what they hold beyond their text,
        // and their duplicates are the fields' business.
        const bool campo = std::any_of(CampiRss::NomiItem.cbegin(), CampiRss::NomiItem.cend(),
                                       [nodo](const char* nome) {
                                           return XmlConservato::E(nodo, {nullptr, nome, nullptr});
                                       });
        const bool righe = std::any_of(
            TagPodcast::MultipliItem.cbegin(), TagPodcast::MultipliItem.cend(),
            [nodo](const FormaTag& forma) { return XmlConservato::E(nodo, forma.nome); });
        if (campo || righe || XmlConservato::E(nodo, SpaziPodcast::Category)) {
            continue;
        }
        bool mostrato = primoDi(nodo, SpaziPodcast::Enclosure) || primoDi(nodo, Comments) ||
                        primoDi(nodo, Source) || primoDi(nodo, SpaziPodcast::ContentEncoded);
        for (int tag = 0; tag < NumeroPodcast && !mostrato; ++tag) {
            mostrato = primoDi(nodo, NomePodcast(static_cast<Podcast>(tag)));
        }
        for (const FormaTag& forma : TagPodcast::UniciItem) {
            mostrato = mostrato || primoDi(nodo, forma.nome);
        }
        if (!mostrato) {
            altri.push_back(nodo);
        }
    }
    return altri;
}

std::vector<Allegato> ElementiItem::AllegatiDi(const NodoConservato& conservati) {
    std::vector<Allegato> allegati;
    for (const NodoConservato& nodo : conservati.figli) {
        if (XmlConservato::E(&nodo, SpaziPodcast::Enclosure)) {
            allegati.push_back(AllegatoDi(nodo));
        }
    }
    return allegati;
}

ElementiItem::AllegatiECategorie
ElementiItem::AllegatiECategorieDi(const NodoConservato& conservati) {
    AllegatiECategorie trovati;
    for (const NodoConservato& nodo : conservati.figli) {
        if (XmlConservato::E(&nodo, SpaziPodcast::Enclosure)) {
            trovati.allegati.push_back(AllegatoDi(nodo));
        } else if (XmlConservato::E(&nodo, SpaziPodcast::Category)) {
            trovati.categorie.push_back(CategoriaDi(nodo));
        }
    }
    return trovati;
}

Allegato ElementiItem::AllegatoDi(const NodoConservato& enclosure) {
    return {XmlConservato::Attributo(&enclosure, "url"),
            XmlConservato::Attributo(&enclosure, "length"),
            XmlConservato::Attributo(&enclosure, "type")};
}

std::vector<Categoria> ElementiItem::CategorieDi(const NodoConservato& conservati) {
    return LeggiCategorie(conservati);
}

QString ElementiItem::DurataDi(const NodoConservato& conservati) {
    return XmlConservato::TestoDi(XmlConservato::Primo(conservati, NomePodcast(Durata)));
}
