// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/NodoXml.h"

#include "format/ConservatiXml.h"
#include "format/TestoScritto.h"

#include <libxml/tree.h>

#include <algorithm>
#include <utility>

namespace {

const xmlChar* Xml(const QByteArray& utf8) {
    return reinterpret_cast<const xmlChar*>(utf8.constData());
}

QString SoloCaratteriXml(const QString& testo) {
    // Nearly every text holds only tabs, line breaks and characters from the blank up to the
    // surrogates: one quick look tells, and it goes on shared, not copied.
    if (std::all_of(testo.utf16(), testo.utf16() + testo.size(), [](char16_t c) {
            return (c >= 0x20 && c < 0xD800) || c == u'\t' || c == u'\n' || c == u'\r';
        })) {
        return testo;
    }
    QString ammessi;
    // Units of the text before this one are in ammessi or left out.
    qsizetype copiati = 0;
    for (qsizetype i = 0; i < testo.size();) {
        const qsizetype unita =
            TestoScritto::UnitaAmmesse(QStringView(testo).utf16(), testo.size(), i);
        if (unita == 0) {
            ammessi += QStringView(testo).sliced(copiati, i - copiati);
            copiati = ++i;
        } else {
            i += unita;
        }
    }
    // Nearly every text has nothing left out: it goes on shared, not copied.
    if (copiati == 0) {
        return testo;
    }
    ammessi += QStringView(testo).sliced(copiati);
    return ammessi;
}

QByteArray Utf8(const QString& testo) {
    return SoloCaratteriXml(testo).toUtf8();
}

} // namespace

NodoXml::NodoXml(_xmlNode* nodo) : m_nodo(nodo) {}

NodoXml::NodoXml(NodoXml&& altro) noexcept
    : m_nodo(std::exchange(altro.m_nodo, nullptr)), m_staccato(altro.m_staccato) {}

NodoXml::~NodoXml() {
    if (m_nodo != nullptr && m_staccato) {
        xmlFreeNode(m_nodo);
    }
}

void NodoXml::AggiungiFiglio(NodoXml& figlio) {
    xmlAddChild(m_nodo, figlio.m_nodo);
    figlio.m_staccato = false;
}

void NodoXml::ImpostaAttributo(const QString& nome, const QString& valore) {
    xmlSetProp(m_nodo, Xml(nome.toUtf8()), Xml(Utf8(valore)));
}

void NodoXml::ImpostaTesto(const QString& testo) {
    const QByteArray utf8 = Utf8(testo);
    if (!utf8.isEmpty()) {
        xmlAddChild(m_nodo, xmlNewDocTextLen(m_nodo->doc, Xml(utf8), utf8.size()));
    }
}

void NodoXml::AggiungiCDATA(const QString& testo) {
    const QByteArray utf8 = Utf8(testo);
    xmlAddChild(m_nodo, xmlNewCDataBlock(m_nodo->doc, Xml(utf8), static_cast<int>(utf8.size())));
}

void NodoXml::AggiungiAperturaConservata(const QString& conservati) {
    ConservatiXml::ScriviApertura(conservati, m_nodo);
}

void NodoXml::AggiungiConservati(const QString& conservati) {
    ConservatiXml::ScriviFigli(conservati, m_nodo);
}

void NodoXml::AggiungiElementoConservato(const QString& conservati) {
    ConservatiXml::ScriviTutto(conservati, m_nodo);
}
