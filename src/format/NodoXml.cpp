#include "format/NodoXml.h"

#include <libxml/tree.h>

#include <utility>

namespace {

const xmlChar* Xml(const QByteArray& utf8) {
    return reinterpret_cast<const xmlChar*>(utf8.constData());
}

} // namespace

NodoXml::NodoXml(_xmlNode* nodo) : m_nodo(nodo) {}

NodoXml::NodoXml(NodoXml&& altro) noexcept
    : m_nodo(std::exchange(altro.m_nodo, nullptr)), m_staccato(altro.m_staccato) {}

NodoXml& NodoXml::operator=(NodoXml&& altro) noexcept {
    if (this != &altro) {
        Rilascia();
        m_nodo = std::exchange(altro.m_nodo, nullptr);
        m_staccato = altro.m_staccato;
    }
    return *this;
}

NodoXml::~NodoXml() {
    Rilascia();
}

void NodoXml::Rilascia() {
    if (m_nodo != nullptr && m_staccato) {
        xmlFreeNode(m_nodo);
    }
    m_nodo = nullptr;
}

void NodoXml::AggiungiFiglio(NodoXml& figlio) {
    xmlAddChild(m_nodo, figlio.m_nodo);
    figlio.m_staccato = false;
}

void NodoXml::ImpostaAttributo(const QString& nome, const QString& valore) {
    xmlSetProp(m_nodo, Xml(nome.toUtf8()), Xml(valore.toUtf8()));
}

void NodoXml::ImpostaTesto(const QString& testo) {
    if (testo.isEmpty()) {
        return;
    }
    const QByteArray utf8 = testo.toUtf8();
    xmlAddChild(m_nodo, xmlNewDocTextLen(m_nodo->doc, Xml(utf8), utf8.size()));
}

void NodoXml::AggiungiCDATA(const QString& testo) {
    if (testo.isEmpty()) {
        xmlAddChild(m_nodo, xmlNewCDataBlock(m_nodo->doc, Xml(QByteArray()), 0));
        return;
    }
    qsizetype inizio = 0;
    while (inizio < testo.size()) {
        const bool latino1 = testo.at(inizio).unicode() <= 0xFF;
        qsizetype fine = inizio;
        while (fine < testo.size() && (testo.at(fine).unicode() <= 0xFF) == latino1) {
            ++fine;
        }
        const QByteArray utf8 = testo.sliced(inizio, fine - inizio).toUtf8();
        xmlAddChild(m_nodo, latino1 ? xmlNewCDataBlock(m_nodo->doc, Xml(utf8), utf8.size())
                                    : xmlNewDocTextLen(m_nodo->doc, Xml(utf8), utf8.size()));
        inizio = fine;
    }
}
