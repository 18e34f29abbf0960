// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/ScrittoreItem.h"

#include "format/CampiRss.h"
#include "format/DocumentoXml.h"
#include "format/ScritturaXml.h"
#include "format/TestoScritto.h"
#include "model/ItemTable.h"
#include "model/clsItemRss.h"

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

template <typename Figlio>
void ScrittoreItem::PerOgniFiglio(const clsItemRss& item, const Figlio& figlio) {
    static const QString nonPermanente = QStringLiteral("false");
    const std::array<const QString*, ItemTable::NumeroColonne> testi = {
        &item.sTitle(),  &item.sLink(),    &item.sDescription(),
        &item.sAuthor(), &item.sPubDate(), &item.sGuid()};
    for (std::size_t colonna = 0; colonna < testi.size(); ++colonna) {
        const QString& testo = *testi.at(colonna);
        // An empty field is left out, as for the channel (an empty guid would make every such
        // item one for aggregators), and nothing is made up: no date for an item without one.
        // An item needs a title or a description: with neither, the empty title is written.
        const bool necessario = colonna == ItemTable::ColTitolo && item.sDescription().isEmpty();
        if (testo.isEmpty() && !necessario) {
            continue;
        }
        // The reader keeps the link's line breaks as they are, so the writer does too.
        const QString scritto = colonna == ItemTable::ColLink ? testo : TestoScritto::ACapo(testo);
        const bool cdata = colonna == ItemTable::ColDescrizione && TestoScritto::InCDATA(scritto);
        const QString* permaLink = nullptr;
        if (colonna == ItemTable::ColGuid) {
            if (item.guidLetto() == item.sGuid()) {
                if (item.permaLinkLetto()) {
                    permaLink = &*item.permaLinkLetto();
                }
            } else if (!IndirizzoWebAssoluto(item.sGuid())) {
                // RSS takes a guid without the attribute for a permanent link, which only an
                // address is.
                permaLink = &nonPermanente;
            }
        }
        figlio(CampiRss::NomiItem.at(colonna), scritto, cdata, permaLink);
    }
}

NodoXml ScrittoreItem::getNodoItem(const clsItemRss& item, DocumentoXml& documento) {
    NodoXml nodo = documento.CreaElemento(QStringLiteral("item"));
    PerOgniFiglio(
        item, [&](const char* nome, const QString& testo, bool cdata, const QString* permaLink) {
            NodoXml figlio = documento.CreaElemento(QLatin1String(nome));
            if (cdata) {
                figlio.AggiungiCDATA(testo);
            } else {
                figlio.ImpostaTesto(testo);
            }
            if (permaLink != nullptr) {
                figlio.ImpostaAttributo(QStringLiteral("isPermaLink"), *permaLink);
            }
            nodo.AggiungiFiglio(figlio);
        });
    return nodo;
}

void ScrittoreItem::ScriviItem(const clsItemRss& item, ScritturaXml& xml) {
    xml.Byte("<item>");
    ScriviFigli(item, xml);
    xml.Byte("</item>");
}

void ScrittoreItem::ScriviFigli(const clsItemRss& item, ScritturaXml& xml) {
    PerOgniFiglio(
        item, [&xml](const char* nome, const QString& testo, bool cdata, const QString* permaLink) {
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
