#include "format/DocumentoXml.h"

#include "util/QzErrore.h"
#include "util/ScritturaAtomica.h"
#include "util/TabellaErrori.h"

#include <libxml/tree.h>

namespace {

const char* const Codifica = "ISO-8859-1";

const xmlChar* Xml(const QByteArray& utf8) {
    return reinterpret_cast<const xmlChar*>(utf8.constData());
}

} // namespace

DocumentoXml::DocumentoXml() : m_documento(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"))) {}

DocumentoXml::~DocumentoXml() {
    xmlFreeDoc(m_documento);
}

NodoXml DocumentoXml::CreaElemento(const QString& nome) {
    return NodoXml(xmlNewDocNode(m_documento, nullptr, Xml(nome.toUtf8()), nullptr));
}

NodoXml DocumentoXml::CreaElemento(const QString& nome, const QString& testo) {
    NodoXml elemento = CreaElemento(nome);
    elemento.ImpostaTesto(testo);
    return elemento;
}

NodoXml DocumentoXml::CreaCommento(const QString& testo) {
    return NodoXml(xmlNewDocComment(m_documento, Xml(testo.toUtf8())));
}

void DocumentoXml::AggiungiFiglio(NodoXml& nodo) {
    xmlAddChild(reinterpret_cast<xmlNodePtr>(m_documento), nodo.m_nodo);
    nodo.m_staccato = false;
}

QByteArray DocumentoXml::Serializza() const {
    xmlChar* memoria = nullptr;
    int dimensione = 0;
    xmlDocDumpFormatMemoryEnc(m_documento, &memoria, &dimensione, Codifica, 0);
    if (memoria == nullptr || dimensione < 0) {
        xmlFree(memoria);
        throw QzErrore(TabellaErrori::AccessoFile);
    }
    QByteArray byte(reinterpret_cast<const char*>(memoria), dimensione);
    xmlFree(memoria);
    return byte;
}

void DocumentoXml::Salva(const QString& percorso) const {
    ScritturaAtomica::Scrivi(percorso, Serializza());
}
