// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct NodoConservato;

// The text of a field of the feed read from its kept element, as CampoLetto reads it from the
// parser's events: all text and CDATA below the element, joined; with CDATA or elements among
// its children, the white-space text and the comments at either end are the indentation of a
// pretty-printed file and are left out. A description holding elements is its markup.
class TestoCampo {
public:
    static QString Di(const NodoConservato& elemento, bool descrizione);
    // Nothing but text and CDATA, no attribute or declaration: the column alone carries it.
    static bool Semplice(const NodoConservato& elemento);
    static bool HaElementi(const NodoConservato& elemento);
    // The children of the element as XML text, indentation at either end left out.
    static QString Markup(const NodoConservato& elemento);
};
