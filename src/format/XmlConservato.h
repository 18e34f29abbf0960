// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/NodoConservato.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

// The kept nodes of an item or of the channel opened for editing: their elements can be read,
// changed, added and removed in place. What is not touched stays exactly as it was read, so
// this is the one home of those elements.
class XmlConservato {
public:
    using Nodo = NodoConservato*;

    // An element's name: its namespace (nullptr for none), its local name, and the prefix a new
    // element takes where its namespace is not declared yet.
    struct Nome {
        const char* spazio;
        const char* locale;
        const char* prefisso;
    };

    explicit XmlConservato(NodoConservato radice);

    const NodoConservato& Radice() const { return m_radice; }
    // The kept element as XML text (UTF-8 in a string); empty when nothing is kept.
    QString Testo() const;
    static QString Testo(const NodoConservato& radice);
    // The element of an XML text, kept nodes of it; prefixes may be left undeclared. Throws
    // QzErrore 380 with the reason when the text is not one well-formed element.
    static NodoConservato Leggi(const QString& testo);

    // The child elements of padre (the root when nullptr), in order.
    std::vector<Nodo> Figli(Nodo padre = nullptr) const;
    std::vector<Nodo> Trova(const Nome& nome, Nodo padre = nullptr) const;
    Nodo Primo(const Nome& nome, Nodo padre = nullptr) const;
    static bool E(const NodoConservato* nodo, const Nome& nome);
    // The same, on kept nodes not opened for editing.
    static const NodoConservato* Primo(const NodoConservato& padre, const Nome& nome);

    // All the text below the node, joined.
    static QString TestoDi(const NodoConservato* nodo);
    static QString Attributo(const NodoConservato* nodo, const char* nome);
    QString TestoPrimo(const Nome& nome, Nodo padre = nullptr) const;

    // The node's content becomes the text, left alone when it already is that text. cdata
    // writes it as a CDATA section where one can carry it.
    static void ImpostaTesto(Nodo nodo, const QString& testo, bool cdata = false);
    // An empty value removes the attribute.
    static void ImpostaAttributo(Nodo nodo, const char* nome, const QString& valore);
    // The first element of that name gets the text: made when missing, removed when the text is
    // empty.
    void ImpostaTestoPrimo(const Nome& nome, const QString& testo, Nodo padre = nullptr,
                           bool cdata = false);
    // A new empty element appended to padre (the root when nullptr), or put before prima.
    Nodo Aggiungi(const Nome& nome, Nodo padre = nullptr, Nodo prima = nullptr);
    void Rimuovi(Nodo nodo);

    // The element as XML text on its own, declaring the namespaces it uses.
    QString Frammento(Nodo nodo) const;
    // What may refuse the element of a fragment, read and not yet in place, by throwing.
    using Controllo = std::function<void(Nodo nuovo, Nodo vecchio)>;
    // Puts the element of an XML fragment in place of vecchio, or appends it when vecchio is
    // nullptr, and returns it. Throws QzErrore 380 with the reason when the text is not one
    // well-formed element whose prefixes are declared in it or around it; what controllo throws
    // leaves everything as it was too.
    Nodo SostituisciFrammento(Nodo vecchio, const QString& frammento,
                              const Controllo& controllo = {});

    // Namespaces (address, prefix) as pairs.
    using Spazi = std::vector<std::pair<QByteArray, QByteArray>>;
    // The namespaces the root declares with a prefix.
    Spazi SpaziRadice() const;
    static Spazi SpaziDi(const NodoConservato& radice);
    // Namespaces declared around the root in the file (those of rss around an item): fragments
    // may use their prefixes, and new elements in them need no declaration there. nuoviIntorno:
    // whoever takes SpaziNuovi declares them around the root too, with the prefixes given
    // there, so new elements do not declare them on themselves.
    void ImpostaSpaziIntorno(Spazi spazi, bool nuoviIntorno = false) {
        m_intorno = std::move(spazi);
        m_nuoviIntorno = nuoviIntorno;
    }
    // Declares the namespace on the root unless the root already does; true when it added it.
    bool DichiaraSpazio(const char* spazio, const char* prefisso);
    // Namespaces (address, prefix) that new elements declared on themselves because nothing
    // around them did.
    const Spazi& SpaziNuovi() const { return m_nuovi; }

private:
    // The elements from the root down to nodo, both included; empty when nodo is not below.
    std::vector<Nodo> Percorso(Nodo nodo) const;
    // The namespaces in scope at padre, the innermost first, with those around the root.
    Spazi Visibili(Nodo padre) const;

    mutable NodoConservato m_radice;
    Spazi m_intorno;
    bool m_nuoviIntorno = false;
    Spazi m_nuovi;
};
