// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "format/NodoXml.h"
#include "format/ScritturaXml.h"

#include <QByteArray>
#include <QString>

#include <exception>
#include <functional>

struct _xmlDoc;
struct _xmlOutputBuffer;

// An XML document built node by node and saved as XML 1.0 declared ISO-8859-1. Characters the
// encoding cannot hold are written as numeric character references.
class DocumentoXml {
public:
    DocumentoXml();
    DocumentoXml(const DocumentoXml&) = delete;
    DocumentoXml& operator=(const DocumentoXml&) = delete;
    ~DocumentoXml();

    NodoXml CreaElemento(const QString& nome);
    // An element whose content is the text (see NodoXml::ImpostaTesto).
    NodoXml CreaElemento(const QString& nome, const QString& testo);
    NodoXml CreaCommento(const QString& testo);
    // Appends a top-level node after those already there.
    void AggiungiFiglio(NodoXml& nodo);

    // The bytes of the file: declaration, then the top-level nodes one to a line.
    QByteArray Serializza() const;
    // Writes the file atomically; throws QzErrore 75 and leaves any earlier file whole.
    void Salva(const QString& percorso) const;

    // Where Salva's children go, in the order given: a node that was just appended as the last
    // child of the element being filled, written and then freed; or the XML of a child written
    // straight (ScritturaXml), which must be the bytes its node would give.
    class Figli {
    public:
        // What goes straight into an element before the children of its node.
        using Primi = std::function<void(ScritturaXml& xml)>;
        // The node; with primi, what it writes comes first inside the element, as if its
        // nodes had been the first children.
        void Scrivi(NodoXml& figlio, const Primi& primi = {});
        ScritturaXml& Xml() { return m_xml; }
        // Where libxml2's output goes; known to the writer only.
        struct Uscita;

    private:
        friend class DocumentoXml;
        Figli(_xmlDoc* documento, ScritturaXml& xml, _xmlOutputBuffer* buffer, Uscita& uscita)
            : m_documento(documento), m_xml(xml), m_buffer(buffer), m_uscita(uscita) {}

        _xmlDoc* m_documento;
        ScritturaXml& m_xml;
        _xmlOutputBuffer* m_buffer;
        Uscita& m_uscita;
    };
    // Writes the file as Salva does, the same bytes, with the last children of padre made one at
    // a time by figli, so that however many there are the tree holds one of them at a time.
    // padre must be the last element of the document in its order, with nothing after it but
    // the ends of its ancestors.
    void Salva(const QString& percorso, NodoXml& padre,
               const std::function<void(Figli& figli)>& figli);

private:
    _xmlDoc* m_documento;
};
