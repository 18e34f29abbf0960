#pragma once

#include "format/NodoXml.h"

#include <QByteArray>
#include <QString>

struct _xmlDoc;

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

private:
    _xmlDoc* m_documento;
};
