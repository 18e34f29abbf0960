// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/ScrittoreRss.h"

#include "format/CampiRss.h"
#include "format/ScritturaXml.h"
#include "format/TestoScritto.h"
#include "platform/ScritturaAtomica.h"
#include "util/IdentitaProgramma.h"
#include "util/IndirizzoWeb.h"

#include <algorithm>
#include <array>

namespace {

bool Campo(const NodoConservato& nodo, const char* nome, const QByteArray& spazioRss) {
    return nodo.EElemento() && nodo.nome == nome && nodo.spazio == spazioRss;
}

using Figli = ListaCompatta<NodoConservato>;

// The reader puts the kept elements of fields and their duplicates first: where they end.
template <std::size_t N>
Figli::const_iterator FineCampi(const NodoConservato& conservati,
                                const std::array<const char*, N>& nomi,
                                const QByteArray& spazioRss) {
    auto figlio = conservati.figli.cbegin();
    while (figlio != conservati.figli.cend() &&
           std::any_of(nomi.cbegin(), nomi.cend(),
                       [&](const char* nome) { return Campo(*figlio, nome, spazioRss); })) {
        ++figlio;
    }
    return figlio;
}

// The kept element of a field: the first of its name (channel, image) or the last (item).
const NodoConservato* ElementoCampo(const NodoConservato& conservati, Figli::const_iterator fine,
                                    const char* nome, const QByteArray& spazioRss, bool ultimo) {
    const NodoConservato* trovato = nullptr;
    for (auto figlio = conservati.figli.cbegin(); figlio != fine; ++figlio) {
        if (Campo(*figlio, nome, spazioRss)) {
            trovato = &*figlio;
            if (!ultimo) {
                break;
            }
        }
    }
    return trovato;
}

template <typename Campi> const auto* Conservato(const Campi& campi, int indice) {
    const auto trovato = std::find_if(campi.cbegin(), campi.cend(), [indice](const auto& campo) {
        return campo.indice == indice;
    });
    return trovato != campi.cend() ? &*trovato : nullptr;
}

// A field of the channel or of the image: its kept element as it was while the field keeps
// the text read from it, else the element with the field's text and the kept attributes.
void ScriviCampo(ScritturaXml& xml, const char* nome, const QString& testo, const QString& scritto,
                 const NodoConservato* elemento, const QString* letto) {
    if (elemento != nullptr && *letto == testo) {
        xml.Nodo(*elemento);
        return;
    }
    xml.Inizio(nome);
    if (elemento != nullptr) {
        xml.Apertura(*elemento);
    }
    xml.FineConTesto(nome, scritto);
}

// The other kept elements of a field's name, in their order: before the field in an item, whose
// reader takes the last, after it in the channel and the image.
// Whether the field has duplicates kept beside campo. An empty field that has some is written
// all the same: left out, one of its duplicates would be the field when the file is read again.
bool HaDoppi(const NodoConservato& conservati, Figli::const_iterator fine, const char* nome,
             const QByteArray& spazioRss, const NodoConservato* campo) {
    return std::any_of(conservati.figli.cbegin(), fine, [&](const NodoConservato& figlio) {
        return &figlio != campo && Campo(figlio, nome, spazioRss);
    });
}

void ScriviDoppi(ScritturaXml& xml, const NodoConservato& conservati, Figli::const_iterator fine,
                 const char* nome, const QByteArray& spazioRss, const NodoConservato* campo) {
    for (auto figlio = conservati.figli.cbegin(); figlio != fine; ++figlio) {
        if (&*figlio != campo && Campo(*figlio, nome, spazioRss)) {
            xml.Nodo(*figlio);
        }
    }
}

// The kept children after the fields' elements, all of them.
void ScriviAltri(ScritturaXml& xml, const NodoConservato& conservati, Figli::const_iterator da) {
    for (; da != conservati.figli.cend(); ++da) {
        xml.Nodo(*da);
    }
}

// The namespace of rss, in which the feed's own elements are.
QByteArray SpazioRss(const ChannelHeader& header) {
    return header.conservati.spazio;
}

} // namespace

ScrittoreRss::ScrittoreRss(const ChannelHeader& header, const clsImgRss& image,
                           const ItemTable& items)
    : m_header(header), m_image(image), m_items(items) {}

VersioneFile ScrittoreRss::Salva(const QString& percorso, const FabbricaControllo& controllo,
                                 VersioneFile::Impronta impronta) const {
    // In ISO-8859-1, unless a kept name, comment or instruction turns out to need UTF-8: then
    // the file is written again from the start, the first one left unfinished.
    for (const bool utf8 : {false, true}) {
        ScritturaAtomica file(percorso, impronta);
        const std::unique_ptr<Controllo> controllato = controllo ? controllo() : nullptr;
        try {
            ScritturaXml xml(
                [&file, &controllato](const char* blocco, qsizetype lunghezza) {
                    if (controllato) {
                        controllato->Blocco(blocco, lunghezza);
                    }
                    file.Aggiungi(blocco, lunghezza);
                },
                utf8);
            Scrivi(xml, utf8);
            xml.Scarica();
        } catch (const ScritturaXml::NonLatino1&) {
            continue;
        }
        if (controllato) {
            controllato->Fine();
        }
        file.Concludi();
        return file.Versione();
    }
    return {};
}

void ScrittoreRss::Scrivi(ScritturaXml& xml, bool utf8) const {
    xml.Byte(utf8 ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  : "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n");
    xml.Nodo(NodoConservato::DiTesto(NodoConservato::Tipo::Commento,
                                     (QStringLiteral("Feed RSS creato con ") +
                                      IdentitaProgramma::Titolo() + u' ' +
                                      IdentitaProgramma::NotaLegale() + u' ')
                                         .toUtf8()));
    xml.Byte("\n");
    bool rss = false;
    for (const NodoConservato& nodo : m_header.intorno.figli) {
        if (!rss && nodo.EElemento() && nodo.nome == "rss") {
            ScriviRss(xml, nodo);
            rss = true;
        } else {
            xml.Nodo(nodo);
        }
        xml.Byte("\n");
    }
    if (!rss) {
        ScriviRss(xml, NodoConservato());
        xml.Byte("\n");
    }
}

void ScrittoreRss::ScriviRss(ScritturaXml& xml, const NodoConservato& segno) const {
    // As the library writes an element: its declarations before its attributes.
    xml.Byte("<rss");
    xml.Dichiarazioni(m_header.conservati);
    xml.Byte(" version=\"2.0\"");
    xml.Attributi(m_header.conservati, "version");
    xml.Byte(">");
    bool canale = false;
    for (const NodoConservato& nodo : segno.figli) {
        if (!canale && nodo.EElemento() && nodo.nome == "channel") {
            ScriviCanale(xml);
            canale = true;
        } else {
            xml.Nodo(nodo);
        }
    }
    if (!canale) {
        ScriviCanale(xml);
    }
    xml.Byte("</rss>");
}

void ScrittoreRss::ScriviCanale(ScritturaXml& xml) const {
    const QByteArray spazio = SpazioRss(m_header);
    xml.Byte("<channel");
    xml.Apertura(m_header.aperturaCanale);
    xml.Byte(">");
    const auto fineCampi = FineCampi(m_header.conservati, CampiRss::NomiCanale, spazio);
    for (int i = 0; i < CampiRss::NumeroCanale; ++i) {
        const auto indice = static_cast<std::size_t>(i);
        const char* nome = CampiRss::NomiCanale.at(indice);
        const QString& testo = m_header.*CampiRss::MembriCanale.at(indice);
        const auto* conservato = Conservato(m_header.campiConservati, i);
        const NodoConservato* elemento =
            conservato != nullptr
                ? ElementoCampo(m_header.conservati, fineCampi, nome, spazio, false)
                : nullptr;
        const bool tolto = elemento == nullptr || conservato->letto != testo;
        if (testo.isEmpty() && CampiRss::CanaleFacoltativo.at(indice) && tolto &&
            !HaDoppi(m_header.conservati, fineCampi, nome, spazio, elemento)) {
            continue;
        }
        ScriviCampo(xml, nome, testo, TestoScritto::ACapo(testo), elemento,
                    elemento != nullptr ? &conservato->letto : nullptr);
        ScriviDoppi(xml, m_header.conservati, fineCampi, nome, spazio, elemento);
    }
    // An image holding only what the editor does not edit is written too, with what it holds.
    if (m_image.Modificato() || !m_header.conservatiImmagine.Vuoto()) {
        ScriviImmagine(xml, m_image, m_header);
    }
    ScriviAltri(xml, m_header.conservati, fineCampi);
    for (int riga = 0; riga < m_items.NumeroRighe(); ++riga) {
        ScriviItem(xml, m_items.RigaAt(riga), spazio);
    }
    xml.Byte("</channel>");
}

void ScrittoreRss::ScriviImmagine(ScritturaXml& xml, const clsImgRss& image,
                                  const ChannelHeader& header) {
    const QByteArray& spazio = SpazioRss(header);
    const NodoConservato& conservati = header.conservatiImmagine;
    xml.Byte("<image");
    xml.Apertura(conservati);
    xml.Byte(">");
    const std::array<QString, CampiRss::NumeroImmagine> testi = {
        image.sTitle(), image.sUrl(), image.sLink(), QString::number(image.nWidth()),
        QString::number(image.nHeight())};
    const auto fineCampi = FineCampi(conservati, CampiRss::NomiImmagine, spazio);
    for (std::size_t i = 0; i < testi.size(); ++i) {
        const char* nome = CampiRss::NomiImmagine.at(i);
        const auto* conservato = Conservato(header.campiImmagine, static_cast<int>(i));
        const NodoConservato* elemento =
            conservato != nullptr ? ElementoCampo(conservati, fineCampi, nome, spazio, false)
                                  : nullptr;
        // A size of 0 is what a reader takes for a missing one; RSS gives it no meaning.
        if (i >= CampiRss::ImgLarghezza && testi.at(i) == QLatin1String("0") &&
            (elemento == nullptr || conservato->letto != testi.at(i)) &&
            !HaDoppi(conservati, fineCampi, nome, spazio, elemento)) {
            continue;
        }
        ScriviCampo(xml, nome, testi.at(i), TestoScritto::ACapo(testi.at(i)), elemento,
                    elemento != nullptr ? &conservato->letto : nullptr);
        ScriviDoppi(xml, conservati, fineCampi, nome, spazio, elemento);
    }
    ScriviAltri(xml, conservati, fineCampi);
    xml.Byte("</image>");
}

void ScrittoreRss::ScriviItem(ScritturaXml& xml, const ItemTable::Riga& riga,
                              const QByteArray& spazioRss) {
    static const QString nonPermanente = QStringLiteral("false");
    const NodoConservato& conservati = riga.conservati;
    xml.Byte("<item");
    xml.Apertura(conservati);
    xml.Byte(">");
    const auto fineCampi = FineCampi(conservati, CampiRss::NomiItem, spazioRss);
    for (std::size_t colonna = 0; colonna < riga.campi.size(); ++colonna) {
        const char* nome = CampiRss::NomiItem.at(colonna);
        const QString& testo = riga.campi.at(colonna);
        const ItemTable::Riga::CampoConservato* conservato =
            riga.CampoDi(static_cast<int>(colonna));
        const bool invariato = conservato != nullptr && conservato->letto == testo;
        const NodoConservato* elemento =
            conservato != nullptr && conservato->elemento
                ? ElementoCampo(conservati, fineCampi, nome, spazioRss, true)
                : nullptr;
        ScriviDoppi(xml, conservati, fineCampi, nome, spazioRss, elemento);
        if (elemento != nullptr && invariato) {
            xml.Nodo(*elemento);
            continue;
        }
        // An empty field is left out, as for the channel (an empty guid would make every such
        // item one for aggregators), and nothing is made up: no date for an item without one.
        // An item needs a title or a description: with neither, the empty title is written.
        const bool necessario =
            colonna == ItemTable::ColTitolo && riga.campi.at(ItemTable::ColDescrizione).isEmpty();
        if (testo.isEmpty() && !necessario &&
            !HaDoppi(conservati, fineCampi, nome, spazioRss, elemento)) {
            continue;
        }
        // The reader keeps the link's line breaks as they are, so the writer does too.
        const QString scritto = colonna == ItemTable::ColLink ? testo : TestoScritto::ACapo(testo);
        xml.Inizio(nome);
        if (colonna == ItemTable::ColGuid) {
            if (elemento != nullptr) {
                xml.Apertura(*elemento, "isPermaLink");
            }
            // RSS takes a guid without the attribute for a permanent link, which only an
            // address is; one read without it and unchanged stays so.
            if (!invariato && !IndirizzoWeb::Assoluto(testo)) {
                xml.Attributo("isPermaLink", nonPermanente);
            }
        } else if (elemento != nullptr) {
            xml.Apertura(*elemento);
        }
        if (colonna == ItemTable::ColDescrizione && !scritto.isEmpty() &&
            TestoScritto::InCDATA(scritto)) {
            xml.FineConCDATA(nome, scritto);
        } else {
            xml.FineConTesto(nome, scritto);
        }
    }
    ScriviAltri(xml, conservati, fineCampi);
    xml.Byte("</item>");
}
