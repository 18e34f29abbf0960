// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/ConservatiXml.h"

#include "format/CopiaNodi.h"
#include "format/NodoLetto.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <memory>

namespace {

struct LiberaDocumento {
    void operator()(xmlDoc* documento) const { xmlFreeDoc(documento); }
};
using Documento = std::unique_ptr<xmlDoc, LiberaDocumento>;

// The texts come from ConservatiXml itself; no network, and no messages on the console.
Documento Leggi(const QString& testo) {
    const QByteArray utf8 = testo.toUtf8();
    // Without a declaration the text reads as UTF-8, which it is.
    Documento documento(xmlReadMemory(utf8.constData(), static_cast<int>(utf8.size()), nullptr,
                                      nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!documento || xmlDocGetRootElement(documento.get()) == nullptr) {
        throw QzErrore(TabellaErrori::AccessoFile);
    }
    return documento;
}

} // namespace

ConservatiXml::ConservatiXml(const char* nome) : m_nome(nome) {}

ConservatiXml::~ConservatiXml() {
    xmlFreeDoc(m_documento);
}

CopiaNodi ConservatiXml::CopiaDa(const NodoLetto& nodo) {
    return CopiaNodi([&nodo](const xmlNode* riferimento) {
        QByteArray testo;
        nodo.Raccogli(riferimento, testo, false);
        return testo;
    });
}

xmlNode* ConservatiXml::Radice() {
    if (m_documento == nullptr) {
        m_documento = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
        xmlDocSetRootElement(
            m_documento,
            xmlNewDocNode(m_documento, nullptr, reinterpret_cast<const xmlChar*>(m_nome), nullptr));
    }
    return xmlDocGetRootElement(m_documento);
}

void ConservatiXml::CopiaApertura(const NodoLetto& elemento, const char* tranne) {
    // Most items have no attribute: no document is made for them.
    if (elemento.m_nodo->nsDef == nullptr && elemento.m_nodo->properties == nullptr) {
        return;
    }
    CopiaDa(elemento).CopiaApertura(elemento.m_nodo, Radice(), tranne);
}

void ConservatiXml::Aggiungi(const NodoLetto& figlio) {
    if (figlio.m_nodo->type != XML_ELEMENT_NODE && figlio.m_nodo->type != XML_COMMENT_NODE) {
        return;
    }
    CopiaDa(figlio).Copia(figlio.m_nodo, Radice());
}

QString ConservatiXml::Testo() const {
    const xmlNode* radice = m_documento != nullptr ? xmlDocGetRootElement(m_documento) : nullptr;
    if (radice == nullptr || (radice->nsDef == nullptr && radice->properties == nullptr &&
                              radice->children == nullptr)) {
        return {};
    }
    xmlBuffer* memoria = xmlBufferCreate();
    xmlNodeDump(memoria, m_documento, const_cast<xmlNode*>(radice), 0, 0);
    const QString testo = QString::fromUtf8(
        reinterpret_cast<const char*>(xmlBufferContent(memoria)), xmlBufferLength(memoria));
    xmlBufferFree(memoria);
    return testo;
}

void ConservatiXml::ScriviApertura(const QString& testo, xmlNode* elemento) {
    if (testo.isEmpty()) {
        return;
    }
    // Only the start tag is read: the kept children after it can be megabytes. The text is
    // libxml2's own, so attribute values are in double quotes and a '>' ends the tag.
    qsizetype fine = 0;
    for (bool valore = false; fine < testo.size(); ++fine) {
        const QChar c = testo.at(fine);
        if (c == u'"') {
            valore = !valore;
        } else if (c == u'>' && !valore) {
            break;
        }
    }
    QString apertura = testo.first(std::min(fine, testo.size()));
    if (!apertura.endsWith(u'/')) {
        apertura += u'/';
    }
    const Documento documento = Leggi(apertura + u'>');
    CopiaNodi().CopiaApertura(xmlDocGetRootElement(documento.get()), elemento, nullptr);
}

void ConservatiXml::ScriviFigli(const QString& testo, xmlNode* elemento) {
    if (testo.isEmpty()) {
        return;
    }
    const Documento documento = Leggi(testo);
    CopiaFigli(documento.get(), elemento);
}

void ConservatiXml::ScriviTutto(const QString& testo, xmlNode* elemento) {
    if (testo.isEmpty()) {
        return;
    }
    const Documento documento = Leggi(testo);
    const CopiaNodi copia;
    copia.CopiaApertura(xmlDocGetRootElement(documento.get()), elemento, nullptr);
    CopiaFigli(documento.get(), elemento);
}

void ConservatiXml::CopiaFigli(const xmlDoc* documento, xmlNode* elemento) {
    const CopiaNodi copia;
    for (const xmlNode* figlio = xmlDocGetRootElement(documento)->children; figlio != nullptr;
         figlio = figlio->next) {
        copia.Copia(figlio, elemento);
    }
}
