#pragma once

#include <QString>
#include <optional>

struct _xmlNode;
class LettoreXml;

// A node of the element that LettoreXml has just expanded; valid until the reader moves on.
// Text nodes that hold only white space are not kept, so they are never seen as children.
class NodoLetto {
public:
    bool Valido() const { return m_nodo != nullptr; }
    // An element of that name, written without a namespace prefix.
    bool EElemento(const char* nome) const;
    NodoLetto PrimoFiglio() const;
    NodoLetto Successivo() const;

    // The value of an attribute without namespace of the element, if it has one.
    std::optional<QString> Attributo(const char* nome) const;

    // All text and CDATA below the node, joined, internal entities expanded.
    QString Testo() const;
    // For character data, the text of this node together with the text, CDATA sections and
    // entity references right after it, which the writer may have split one text into;
    // for any other node its Testo().
    QString TestoContiguo() const;

private:
    friend class LettoreXml;
    friend class ConservatiXml;
    NodoLetto(const _xmlNode* nodo, LettoreXml* lettore) : m_nodo(nodo), m_lettore(lettore) {}
    // Appends the text below nodo; what an entity adds is charged to the reader's allowance.
    void Raccogli(const _xmlNode* nodo, QByteArray& testo, bool daEntita) const;

    const _xmlNode* m_nodo;
    LettoreXml* m_lettore;
};
