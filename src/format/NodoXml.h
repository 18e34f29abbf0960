// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct _xmlNode;

// A node of a DocumentoXml being written. While detached it owns its subtree; once appended
// to a parent the tree owns it, and the handle can still be used to add to it.
class NodoXml {
public:
    NodoXml(NodoXml&& altro) noexcept;
    NodoXml& operator=(NodoXml&&) = delete;
    NodoXml(const NodoXml&) = delete;
    NodoXml& operator=(const NodoXml&) = delete;
    ~NodoXml();

    void AggiungiFiglio(NodoXml& figlio);
    // Texts and values leave out the few characters that XML 1.0 cannot hold at all (controls
    // other than tab and line breaks, U+FFFE, U+FFFF, lone surrogates).
    void ImpostaAttributo(const QString& nome, const QString& valore);
    // The text becomes the element's one text node; an empty text leaves the element empty.
    void ImpostaTesto(const QString& testo);
    // Appends the text as one CDATA section, also when empty; the text must be one that a
    // section can carry (TestoScritto::InCDATA).
    void AggiungiCDATA(const QString& testo);
    // What the reader kept of the file for this element (ConservatiXml): its namespace
    // declarations and attributes, and its children appended after those already there.
    void AggiungiAperturaConservata(const QString& conservati);
    void AggiungiConservati(const QString& conservati);
    // Both, for a text kept of this same element (item, image).
    void AggiungiElementoConservato(const QString& conservati);

private:
    friend class DocumentoXml;
    explicit NodoXml(_xmlNode* nodo);

    _xmlNode* m_nodo = nullptr;
    bool m_staccato = true;
};
