// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

struct _xmlNode;
struct _xmlNs;

// Copies nodes of one libxml2 tree under an element of another: elements with their namespace
// declarations and attributes, text, CDATA sections, comments and processing instructions.
// A namespace already declared where the copy lands is used from there, so a copy under an
// element that declares what it needs adds no declarations of its own; the others are declared
// on the copied element. Entity references become their text.
class CopiaNodi {
public:
    // The text an entity reference stands for; without one, references add nothing.
    using TestoEntita = std::function<QByteArray(const _xmlNode* riferimento)>;

    explicit CopiaNodi(TestoEntita testoEntita = {});

    void Copia(const _xmlNode* sorgente, _xmlNode* padre) const;
    // The namespace declarations and the attributes of sorgente, all but one, onto elemento.
    void CopiaApertura(const _xmlNode* sorgente, _xmlNode* elemento, const char* tranne) const;

    // Appends the text as CDATA. Characters outside ISO-8859-1, which a CDATA section of the
    // written file cannot carry as references, go out as text between sections.
    static void AggiungiCDATA(_xmlNode* padre, const QString& testo);

private:
    void CopiaElemento(const _xmlNode* sorgente, _xmlNode* padre) const;
    void CopiaAttributi(const _xmlNode* sorgente, _xmlNode* elemento, const char* tranne) const;
    // The namespace of the copy: the one in scope at elemento when it is the same, otherwise
    // declared on elemento.
    static _xmlNs* Spazio(_xmlNode* elemento, const _xmlNs* originale);
    // Text and entity references below a node, joined.
    QByteArray Testo(const _xmlNode* primo) const;

    TestoEntita m_testoEntita;
};
