// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "format/NodoXml.h"

#include <QByteArray>
#include <QString>

#include <functional>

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

    // Takes a node that was just appended as the last child of the element being filled, writes
    // it and frees it.
    using ScriviFiglio = std::function<void(NodoXml& figlio)>;
    // Writes the file as Salva does, the same bytes, with the last children of padre made one at
    // a time: figli gets the function that writes each one out and frees it, so that however
    // many there are the tree holds one of them at a time. padre must be the last element of
    // the document in its order, with nothing after it but the ends of its ancestors.
    void Salva(const QString& percorso, NodoXml& padre,
               const std::function<void(const ScriviFiglio& scrivi)>& figli);

private:
    _xmlDoc* m_documento;
};
