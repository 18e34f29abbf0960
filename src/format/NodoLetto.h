// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

struct _xmlNode;
struct _xmlDoc;
struct _xmlEntity;
class LettoreXml;

// A node of the element that LettoreXml has just expanded; valid until the reader moves on.
class NodoLetto {
public:
    bool Valido() const { return m_nodo != nullptr; }
    // An element of that name, written without a namespace prefix.
    bool EElemento(const char* nome) const;
    // The first and the next child element, skipping the text between them, which in the
    // elements of a feed that hold elements is indentation.
    NodoLetto PrimoFiglio() const;
    NodoLetto Successivo() const;
    // The value of an attribute without namespace of the element, if it has one.
    std::optional<QString> Attributo(const char* nome) const;

    // The text of a field of the feed: all text and CDATA below the element, joined, entities
    // expanded. White space between its parts is part of it; only white-space text at the start
    // and at the end of an element that also holds CDATA or elements is the indentation of a
    // pretty-printed file and is left out.
    QString Testo() const;

    // Appends the text a reference to the entity of that name stands for, as the texts above
    // read it: the entity's own text, charged to the reader's allowance, or for an undeclared
    // one the HTML character of that name where the document names an external DTD. Throws
    // for any other undeclared entity, naming the line.
    void RaccogliRiferimento(const _xmlDoc* documento, const char* nome, long riga,
                             QByteArray& testo) const;
    // An attribute value as the parser hands it on, its references to entities left as they
    // are written ("&#38;" for an ampersand), with those references read as in texts.
    QString Valore(const _xmlDoc* documento, const char* valore, qsizetype lunghezza,
                   long riga) const;

private:
    friend class LettoreXml;
    NodoLetto(const _xmlNode* nodo, LettoreXml* lettore) : m_nodo(nodo), m_lettore(lettore) {}
    // Appends the text below nodo; what an entity adds is charged to the reader's allowance.
    void Raccogli(const _xmlNode* nodo, QByteArray& testo, bool daEntita) const;
    void RaccogliEntita(const _xmlEntity* entita, QByteArray& testo) const;
    // The text of an entity read in an attribute value, where its own references are read
    // too, up to a depth.
    void RaccogliValore(const _xmlDoc* documento, const char* valore, qsizetype lunghezza,
                        long riga, int profondita, QByteArray& testo) const;
    // An entity reference that no declaration stands behind.
    void RaccogliNonDichiarata(const _xmlDoc* documento, const char* nome, long riga,
                               QByteArray& testo) const;

    const _xmlNode* m_nodo;
    LettoreXml* m_lettore;
};
