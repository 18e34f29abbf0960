// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/TestoCampo.h"
#include "util/Testo.h"

#include "format/ScritturaXml.h"
#include "model/NodoConservato.h"

#include <algorithm>
#include <iterator>

namespace {

using Tipo = NodoConservato::Tipo;
using Iteratore = ListaCompatta<NodoConservato>::const_iterator;

bool Bianco(const QByteArray& testo) {
    return std::all_of(testo.cbegin(), testo.cend(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

bool Margine(const NodoConservato& nodo) {
    return nodo.tipo == Tipo::Commento || nodo.tipo == Tipo::Istruzione ||
           (nodo.tipo == Tipo::Testo && Bianco(nodo.testo));
}

// The children that make the text: with CDATA or elements among them, without the margins.
std::pair<Iteratore, Iteratore> Parti(const NodoConservato& elemento) {
    Iteratore inizio = elemento.figli.cbegin();
    Iteratore fine = elemento.figli.cend();
    const bool indentato = std::any_of(inizio, fine, [](const NodoConservato& figlio) {
        return figlio.tipo == Tipo::Cdata || figlio.tipo == Tipo::Elemento;
    });
    if (indentato) {
        while (inizio != fine && Margine(*inizio)) {
            ++inizio;
        }
        while (fine != inizio && Margine(*std::prev(fine))) {
            --fine;
        }
    }
    return {inizio, fine};
}

void Raccogli(const NodoConservato& nodo, QByteArray& testo) {
    if (nodo.tipo == Tipo::Testo || nodo.tipo == Tipo::Cdata) {
        testo += nodo.testo;
    } else if (nodo.tipo == Tipo::Elemento) {
        for (const NodoConservato& figlio : nodo.figli) {
            Raccogli(figlio, testo);
        }
    }
}

} // namespace

bool TestoCampo::Semplice(const NodoConservato& elemento) {
    return elemento.attributi.empty() && elemento.dichiarazioni.empty() &&
           std::all_of(elemento.figli.cbegin(), elemento.figli.cend(), [](const auto& figlio) {
               return figlio.tipo == Tipo::Testo || figlio.tipo == Tipo::Cdata;
           });
}

bool TestoCampo::HaElementi(const NodoConservato& elemento) {
    return std::any_of(elemento.figli.cbegin(), elemento.figli.cend(),
                       [](const NodoConservato& figlio) { return figlio.EElemento(); });
}

QString TestoCampo::Di(const NodoConservato& elemento, bool descrizione) {
    if (descrizione && HaElementi(elemento)) {
        return Markup(elemento);
    }
    const auto [inizio, fine] = Parti(elemento);
    QByteArray testo;
    for (Iteratore parte = inizio; parte != fine; ++parte) {
        Raccogli(*parte, testo);
    }
    return ::Testo::DaUtf8(testo);
}

QString TestoCampo::Markup(const NodoConservato& elemento) {
    QByteArray utf8;
    {
        ScritturaXml xml(
            [&utf8](const char* byte, qsizetype lunghezza) { utf8.append(byte, lunghezza); }, true);
        const auto [inizio, fine] = Parti(elemento);
        for (Iteratore parte = inizio; parte != fine; ++parte) {
            if (parte->tipo == Tipo::Cdata) {
                xml.Testo(parte->Testo());
            } else {
                xml.Nodo(*parte);
            }
        }
        xml.Scarica();
    }
    return ::Testo::DaUtf8(utf8);
}
