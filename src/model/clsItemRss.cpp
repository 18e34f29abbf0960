// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/clsItemRss.h"

#include "format/CampiRss.h"
#include "format/DocumentoXml.h"
#include "format/ScritturaXml.h"
#include "format/TestoScritto.h"
#include "model/ItemTable.h"

#include <QUrl>

#include <array>

namespace {

bool IndirizzoWebAssoluto(const QString& testo) {
    const QUrl indirizzo(testo, QUrl::StrictMode);
    return indirizzo.isValid() && !indirizzo.host().isEmpty() &&
           (indirizzo.scheme() == QLatin1String("http") ||
            indirizzo.scheme() == QLatin1String("https"));
}

} // namespace

void clsItemRss::Scrivi(QString& campo, const QString& valore) {
    if (valore != campo) {
        campo = valore;
        setModificato(true);
    }
}

void clsItemRss::setSDescription(const QString& valore) {
    Scrivi(m_sDescription, valore);
}
void clsItemRss::setSAuthor(const QString& valore) {
    Scrivi(m_sAuthor, valore);
}
void clsItemRss::setSPubDate(const QString& valore) {
    Scrivi(m_sPubDate, valore);
}
void clsItemRss::setSGuid(const QString& valore) {
    Scrivi(m_sGuid, valore);
}
void clsItemRss::setSTitle(const QString& valore) {
    Scrivi(m_sTitle, valore);
}
void clsItemRss::setSLink(const QString& valore) {
    Scrivi(m_sLink, valore);
}

void clsItemRss::Svuota() {
    m_sTitle.clear();
    m_sLink.clear();
    m_sDescription.clear();
    m_sAuthor.clear();
    m_sPubDate.clear();
    m_sGuid.clear();
    m_guidLetto.reset();
    m_permaLinkLetto.reset();
    setModificato(false);
}

void clsItemRss::CaricaDaRiga(const ItemTable& tabella, int riga) {
    Svuota();
    setSTitle(tabella.Valore(ItemTable::ColTitolo, riga));
    setSLink(tabella.Valore(ItemTable::ColLink, riga));
    setSDescription(tabella.Valore(ItemTable::ColDescrizione, riga));
    setSAuthor(tabella.Valore(ItemTable::ColAutore, riga));
    setSPubDate(tabella.Valore(ItemTable::ColData, riga));
    setSGuid(tabella.Valore(ItemTable::ColGuid, riga));
    m_guidLetto = tabella.RigaAt(riga).guidLetto;
    m_permaLinkLetto = tabella.RigaAt(riga).permaLinkLetto;
}

template <typename Figlio> void clsItemRss::PerOgniFiglio(const Figlio& figlio) const {
    static const QString nonPermanente = QStringLiteral("false");
    const std::array<const QString*, ItemTable::NumeroColonne> testi = {
        &m_sTitle, &m_sLink, &m_sDescription, &m_sAuthor, &m_sPubDate, &m_sGuid};
    for (std::size_t colonna = 0; colonna < testi.size(); ++colonna) {
        const QString& testo = *testi.at(colonna);
        // An empty field is left out, as for the channel (an empty guid would make every such
        // item one for aggregators), and nothing is made up: no date for an item without one.
        // An item needs a title or a description: with neither, the empty title is written.
        const bool necessario = colonna == ItemTable::ColTitolo && m_sDescription.isEmpty();
        if (testo.isEmpty() && !necessario) {
            continue;
        }
        // The reader keeps the link's line breaks as they are, so the writer does too.
        const QString scritto = colonna == ItemTable::ColLink ? testo : TestoScritto::ACapo(testo);
        const bool cdata = colonna == ItemTable::ColDescrizione && TestoScritto::InCDATA(scritto);
        const QString* permaLink = nullptr;
        if (colonna == ItemTable::ColGuid) {
            if (m_guidLetto == m_sGuid) {
                if (m_permaLinkLetto) {
                    permaLink = &*m_permaLinkLetto;
                }
            } else if (!IndirizzoWebAssoluto(m_sGuid)) {
                // RSS takes a guid without the attribute for a permanent link, which only an
                // address is.
                permaLink = &nonPermanente;
            }
        }
        figlio(CampiRss::NomiItem.at(colonna), scritto, cdata, permaLink);
    }
}

NodoXml clsItemRss::getNodoItem(DocumentoXml& documento) const {
    NodoXml item = documento.CreaElemento(QStringLiteral("item"));
    PerOgniFiglio(
        [&](const char* nome, const QString& testo, bool cdata, const QString* permaLink) {
            NodoXml figlio = documento.CreaElemento(QLatin1String(nome));
            if (cdata) {
                figlio.AggiungiCDATA(testo);
            } else {
                figlio.ImpostaTesto(testo);
            }
            if (permaLink != nullptr) {
                figlio.ImpostaAttributo(QStringLiteral("isPermaLink"), *permaLink);
            }
            item.AggiungiFiglio(figlio);
        });
    return item;
}

void clsItemRss::ScriviItem(ScritturaXml& xml) const {
    xml.Byte("<item>");
    ScriviFigli(xml);
    xml.Byte("</item>");
}

void clsItemRss::ScriviFigli(ScritturaXml& xml) const {
    PerOgniFiglio(
        [&xml](const char* nome, const QString& testo, bool cdata, const QString* permaLink) {
            xml.Inizio(nome);
            if (permaLink != nullptr) {
                xml.Attributo("isPermaLink", *permaLink);
            }
            if (cdata) {
                xml.FineConCDATA(nome, testo);
            } else {
                xml.FineConTesto(nome, testo);
            }
        });
}
