// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ElencoCompatto.h"
#include "model/ListaCompatta.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A node of a feed file kept as it was read, for what the editor does not edit: an element
// with its namespace, its namespace declarations and attributes in their order and its
// children, or a text, a CDATA section, a comment or a processing instruction. Entity
// references are already their text. Names and texts are UTF-8, names as written (with their
// prefix); a name with a prefix that nothing declared keeps it and has no namespace. Texts are
// kept as the file has them, which for most feeds is half their size in UTF-16.
struct NodoConservato {
    enum class Tipo : unsigned char { Elemento, Testo, Cdata, Commento, Istruzione };

    struct Attributo {
        // The name as written and its namespace (empty for none).
        QByteArray nome;
        QByteArray spazio;
        QString valore;
        bool operator==(const Attributo&) const = default;
    };
    struct Dichiarazione {
        // Empty for the default namespace.
        QByteArray prefisso;
        QByteArray spazio;
        bool operator==(const Dichiarazione&) const = default;
    };

    // An element of that name, empty.
    static NodoConservato Elemento(QByteArray nome, QByteArray spazio = {});
    static NodoConservato DiTesto(Tipo tipo, QByteArray testo);
    // A text as kept: UTF-8 without the lone surrogates, which no writer could write.
    static QByteArray Utf8(QStringView testo);

    bool EElemento() const { return tipo == Tipo::Elemento; }
    // An element of that local name in that namespace (nullptr: in none, with no prefix).
    bool E(const char* spazio, const char* locale) const;
    QByteArrayView Locale() const;
    QByteArrayView Prefisso() const;
    // Nothing kept: no declaration, attribute or child.
    bool Vuoto() const { return dichiarazioni.empty() && attributi.empty() && figli.empty(); }

    // The value of the attribute of that name without namespace, or nullptr.
    const QString* ValoreAttributo(const char* nome) const;
    // An empty value removes the attribute; a new one goes after the others.
    void ImpostaAttributo(const char* nome, const QString& valore);
    // The text of a text, a section, a comment or an instruction.
    QString Testo() const;
    // All text and CDATA below, joined.
    QString TestoTutto() const;
    // Appended (UTF-8) to a text or a section that comes last, or as a new one.
    void AggiungiTesto(QByteArrayView parte, Tipo tipoTesto = Tipo::Testo);
    void AggiungiTesto(QByteArray&& parte, Tipo tipoTesto = Tipo::Testo);

    Tipo tipo = Tipo::Elemento;
    // An element's name; a processing instruction's target.
    QByteArray nome;
    QByteArray spazio;
    // A text, a section, a comment, an instruction's data, in UTF-8.
    QByteArray testo;
    ElencoCompatto<Dichiarazione> dichiarazioni;
    ElencoCompatto<Attributo> attributi;
    // A list, so that a node stays where it is while others are added and removed around it.
    ListaCompatta<NodoConservato> figli;

    bool operator==(const NodoConservato&) const = default;

private:
    // Whether a text of that kind goes on the last child.
    bool SegueTesto(Tipo tipoTesto) const;
};
