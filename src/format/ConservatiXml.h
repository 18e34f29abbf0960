// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct _xmlDoc;
struct _xmlNode;
class NodoLetto;

// What a feed file holds that the editor does not edit, carried from the reader to the writer
// as one text: an element named as the one it belongs to (rss, item), with the namespace
// declarations and attributes kept of it, holding copies of the child elements (and, of the
// channel, comments) kept, in their order. Each copy declares the namespaces it uses unless the
// element around it does.
class ConservatiXml {
public:
    explicit ConservatiXml(const char* nome);
    ConservatiXml(const ConservatiXml&) = delete;
    ConservatiXml& operator=(const ConservatiXml&) = delete;
    ~ConservatiXml();

    // The namespace declarations and the attributes of elemento but one, which the writer
    // makes itself.
    void CopiaApertura(const NodoLetto& elemento, const char* tranne);
    // A child element or comment; other nodes are not kept.
    void Aggiungi(const NodoLetto& figlio);
    // Empty when nothing was kept.
    QString Testo() const;

    // What the writer does with a text made here: the declarations and attributes onto
    // elemento, the children appended to it. Throws QzErrore 75 on a text that is not one.
    static void ScriviApertura(const QString& testo, _xmlNode* elemento);
    static void ScriviFigli(const QString& testo, _xmlNode* elemento);
    // Both onto the same element.
    static void ScriviTutto(const QString& testo, _xmlNode* elemento);

private:
    static void CopiaFigli(const _xmlDoc* documento, _xmlNode* elemento);
    _xmlNode* Radice();
    // A copier whose entity references read as the reader reads them, charged to its allowance.
    static class CopiaNodi CopiaDa(const NodoLetto& nodo);

    const char* m_nome;
    _xmlDoc* m_documento = nullptr;
};
