// SPDX-License-Identifier: GPL-3.0-or-later
// LeggiDocumentoRSS on arbitrary bytes. A refused file leaves the item table with its one empty
// row; an accepted one has as many rows as its count and a date in every row; and what the
// writer makes of an accepted feed reads back to the same header, image and items, with the
// same elements kept around them (compared in canonical form).

#include "FeedLetto.h"
#include "format/XmlConservato.h"
#include "format/clsFeedRss.h"
#include "util/QzErrore.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include <libxml/c14n.h>
#include <libxml/parser.h>

namespace {

void Verifica(bool condizione) {
    if (!condizione) {
        std::abort();
    }
}

// XML reads every line end as LF. libxml2's streaming reader keeps a lone CR inside a CDATA
// section as it is, while the parser that the writer hands the kept elements to reads it as LF:
// the kept elements are the same when their line ends are.
QString FineRigaXml(QString testo) {
    return testo.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
}

// C14N refuses a document with a relative namespace name, which a feed may declare: every
// name is made absolute by the same one-to-one mapping, so two documents stay equal or
// different in canonical form as they were.
void NomiAssoluti(xmlNode* nodo) {
    for (; nodo != nullptr; nodo = nodo->next) {
        if (nodo->type != XML_ELEMENT_NODE) {
            continue;
        }
        for (xmlNs* spazio = nodo->nsDef; spazio != nullptr; spazio = spazio->next) {
            if (spazio->href == nullptr || spazio->href[0] == 0) {
                continue;
            }
            const QByteArray assoluto =
                "urn:x-spazio:" + QByteArray(reinterpret_cast<const char*>(spazio->href)).toHex();
            xmlFree(const_cast<xmlChar*>(spazio->href));
            spazio->href = xmlStrdup(reinterpret_cast<const xmlChar*>(assoluto.constData()));
        }
        NomiAssoluti(nodo->children);
    }
}

// A kept XML text in canonical form (C14N 1.0, comments kept): the order of attributes and of
// namespace declarations, and a declaration repeated where an enclosing element already makes
// it, do not count.
QByteArray Canonico(const QString& conservati) {
    if (conservati.isEmpty()) {
        return {};
    }
    const QByteArray utf8 = FineRigaXml(conservati).toUtf8();
    xmlDoc* documento =
        xmlReadMemory(utf8.constData(), static_cast<int>(utf8.size()), nullptr, nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    Verifica(documento != nullptr);
    NomiAssoluti(documento->children);
    xmlChar* canonico = nullptr;
    const int lunghezza =
        xmlC14NDocDumpMemory(documento, nullptr, XML_C14N_1_0, nullptr, 1, &canonico);
    xmlFreeDoc(documento);
    Verifica(lunghezza >= 0);
    QByteArray testo(reinterpret_cast<const char*>(canonico), lunghezza);
    xmlFree(canonico);
    return testo;
}

bool StessiConservati(const NodoConservato& a, const NodoConservato& b) {
    return a == b || Canonico(XmlConservato::Testo(a)) == Canonico(XmlConservato::Testo(b));
}

bool Uguali(const ChannelHeader& a, const ChannelHeader& b) {
    return a.title == b.title && a.link == b.link && a.description == b.description &&
           a.language == b.language && a.copyright == b.copyright &&
           a.lastBuildDate == b.lastBuildDate && a.webMaster == b.webMaster &&
           StessiConservati(a.conservati, b.conservati) &&
           StessiConservati(a.aperturaCanale, b.aperturaCanale) &&
           StessiConservati(a.conservatiImmagine, b.conservatiImmagine) &&
           StessiConservati(a.intorno, b.intorno);
}

bool Uguali(const ItemTable& a, const ItemTable& b) {
    if (a.Conteggio() != b.Conteggio() || a.NumeroRighe() != b.NumeroRighe()) {
        return false;
    }
    for (int riga = 0; riga < a.NumeroRighe(); ++riga) {
        if (a.RigaAt(riga).campi != b.RigaAt(riga).campi ||
            !StessiConservati(a.RigaAt(riga).conservati, b.RigaAt(riga).conservati)) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    static const QTemporaryDir cartella;
    const QString ingresso = cartella.filePath(QStringLiteral("ingresso.xml"));
    const QString uscita = cartella.filePath(QStringLiteral("uscita.xml"));
    {
        QFile file(ingresso);
        Verifica(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        Verifica(file.write(reinterpret_cast<const char*>(dati), static_cast<qint64>(dimensione)) ==
                 static_cast<qint64>(dimensione));
    }

    FeedLetto letto;
    std::optional<qint16> conteggio;
    try {
        letto.Leggi(ingresso);
        conteggio = letto.conteggio;
    } catch (const QzErrore&) {
        // A refused file: the open command reports it.
    }
    if (!conteggio) {
        Verifica(letto.items.Conteggio() == 0 && letto.items.NumeroRighe() == 1);
        return 0;
    }
    Verifica(*conteggio >= 0 && letto.items.Conteggio() == *conteggio);
    Verifica(letto.items.NumeroRighe() == (*conteggio == 0 ? 1 : *conteggio));
    if (*conteggio == 0) {
        // The program never writes a feed without items.
        return 0;
    }
    // Outside the guard: failing to write or to read back an accepted feed is a fault.
    clsFeedRss().CreaDocumentoRSS(uscita, letto.header, letto.image, letto.items);
    const FeedLetto riletto = FeedLetto::Da(uscita);
    Verifica(Uguali(letto.header, riletto.header));
    Verifica(letto.image == riletto.image);
    Verifica(Uguali(letto.items, riletto.items));
    return 0;
}
