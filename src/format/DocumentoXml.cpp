// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/DocumentoXml.h"

#include "platform/ScritturaAtomica.h"
#include "util/QzErrore.h"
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

// The output of libxml2's writer goes among the bytes written straight, in their order, or
// into deviazione while that is set. A failure of the file is kept to be thrown once the writer
// has returned, since no exception may cross the library.
struct DocumentoXml::Figli::Uscita {
    ScritturaXml& xml;
    std::exception_ptr errore;
    QByteArray* deviazione = nullptr;
};

namespace {

int ScriviBlocco(void* contesto, const char* byte, int lunghezza) {
    auto* uscita = static_cast<DocumentoXml::Figli::Uscita*>(contesto);
    try {
        if (uscita->deviazione != nullptr) {
            uscita->deviazione->append(byte, lunghezza);
        } else {
            uscita->xml.Byte(byte, lunghezza);
        }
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

// Where the start tag of an element written by libxml2 ends: at the first '>' outside the
// double quotes in which it writes every value.
qsizetype FineApertura(const QByteArray& elemento) {
    bool valore = false;
    for (qsizetype i = 0; i < elemento.size(); ++i) {
        if (elemento.at(i) == '"') {
            valore = !valore;
        } else if (elemento.at(i) == '>' && !valore) {
            return i;
        }
    }
    return elemento.size();
}

} // namespace

void DocumentoXml::Figli::Scrivi(NodoXml& figlio, const Primi& primi) {
    QByteArray elemento;
    if (primi) {
        m_uscita.deviazione = &elemento;
    }
    xmlNodeDumpOutput(m_buffer, m_documento, figlio.m_nodo, 0, 0, Codifica);
    // Among the bytes written straight now, before those of the next child.
    const int scaricati = xmlOutputBufferFlush(m_buffer);
    m_uscita.deviazione = nullptr;
    xmlUnlinkNode(figlio.m_nodo);
    xmlFreeNode(figlio.m_nodo);
    figlio.m_nodo = nullptr;
    if (m_uscita.errore != nullptr) {
        std::rethrow_exception(m_uscita.errore);
    }
    if (scaricati < 0) {
        throw QzErrore(TabellaErrori::AccessoFile);
    }
    if (!primi) {
        return;
    }
    const qsizetype fine = FineApertura(elemento);
    const bool vuoto = fine > 0 && elemento.at(fine - 1) == '/';
    m_xml.Byte(elemento.constData(), vuoto ? fine - 1 : fine);
    m_xml.Byte(">");
    primi(m_xml);
    if (vuoto) {
        // An element without children of its own is written "<nome .../>".
        const qsizetype nome = elemento.indexOf(' ') > 0 ? elemento.indexOf(' ') : fine - 1;
        m_xml.Byte("</");
        m_xml.Byte(elemento.constData() + 1, nome - 1);
        m_xml.Byte(">");
    } else {
        m_xml.Byte(elemento.constData() + fine + 1, elemento.size() - fine - 1);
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
    Figli::Uscita uscita{xml, nullptr};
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
        Figli scrittura(m_documento, xml, buffer.get(), uscita);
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
