// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/DocumentoXml.h"

#include "util/QzErrore.h"
#include "util/ScritturaAtomica.h"
#include "util/TabellaErrori.h"

#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <exception>
#include <memory>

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

namespace {

// The output of libxml2's writer goes among the bytes written straight, in their order. A
// failure of the file is kept to be thrown once the writer has returned, since no exception may
// cross the library.
struct UscitaLibreria {
    ScritturaXml& xml;
    std::exception_ptr errore;
};

int ScriviBlocco(void* contesto, const char* byte, int lunghezza) {
    auto* uscita = static_cast<UscitaLibreria*>(contesto);
    try {
        uscita->xml.Byte(byte, lunghezza);
        return lunghezza;
    } catch (...) {
        // Kept for the caller, which throws it.
        uscita->errore = std::current_exception();
        return -1;
    }
}

// The failure reaches the user in the program's own words; libxml2's are not printed.
void IgnoraMessaggio(void*, const char*, ...) {}

struct ChiudiUscita {
    void operator()(xmlOutputBuffer* buffer) const { xmlOutputBufferClose(buffer); }
};

} // namespace

void DocumentoXml::Figli::Scrivi(NodoXml& figlio) {
    xmlNodeDumpOutput(m_buffer, m_documento, figlio.m_nodo, 0, 0, Codifica);
    // Among the bytes written straight now, before those of the next child.
    const int scaricati = xmlOutputBufferFlush(m_buffer);
    xmlUnlinkNode(figlio.m_nodo);
    xmlFreeNode(figlio.m_nodo);
    figlio.m_nodo = nullptr;
    if (m_errore != nullptr) {
        std::rethrow_exception(m_errore);
    }
    if (scaricati < 0) {
        throw QzErrore(TabellaErrori::AccessoFile);
    }
}

void DocumentoXml::Salva(const QString& percorso, NodoXml& padre,
                         const std::function<void(Figli& figli)>& figli) {
    // The document without those children, an empty comment where they go: every byte before
    // and after them is the one that writing the whole tree gives.
    const QByteArray segno = "<!---->";
    xmlNodePtr segnaposto = xmlNewDocComment(m_documento, reinterpret_cast<const xmlChar*>(""));
    xmlAddChild(padre.m_nodo, segnaposto);
    QByteArray byte;
    try {
        byte = Serializza();
    } catch (...) {
        xmlUnlinkNode(segnaposto);
        xmlFreeNode(segnaposto);
        throw;
    }
    xmlUnlinkNode(segnaposto);
    xmlFreeNode(segnaposto);
    // Only the ends of elements follow the comment: the last one is the placeholder.
    const qsizetype punto = byte.lastIndexOf(segno);

    ScritturaAtomica file(percorso);
    ScritturaXml xml(
        [&file](const char* blocco, qsizetype lunghezza) { file.Aggiungi(blocco, lunghezza); });
    xml.Byte(byte.constData(), punto);
    UscitaLibreria uscita{xml, nullptr};
    xmlSetGenericErrorFunc(nullptr, IgnoraMessaggio);
    {
        const std::unique_ptr<xmlOutputBuffer, ChiudiUscita> buffer(xmlOutputBufferCreateIO(
            ScriviBlocco, nullptr, &uscita, xmlFindCharEncodingHandler(Codifica)));
        if (buffer == nullptr) {
            throw QzErrore(TabellaErrori::AccessoFile);
        }
        // While the whole tree is written the document names its encoding, and attribute
        // values go to the encoder as they are; a node written alone does the same only then.
        const xmlChar* codificaPrima = m_documento->encoding;
        m_documento->encoding = xmlStrdup(reinterpret_cast<const xmlChar*>(Codifica));
        const auto ripristina = [this, codificaPrima] {
            xmlFree(const_cast<xmlChar*>(m_documento->encoding));
            m_documento->encoding = codificaPrima;
        };
        Figli scrittura(m_documento, xml, buffer.get(), uscita.errore);
        try {
            figli(scrittura);
        } catch (...) {
            ripristina();
            throw;
        }
        ripristina();
    }
    xml.Byte(byte.constData() + punto + segno.size(), byte.size() - punto - segno.size());
    xml.Scarica();
    file.Concludi();
}
