// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/NodoConservato.h"
#include "util/Testo.h"

#include <algorithm>

NodoConservato NodoConservato::Elemento(QByteArray nome, QByteArray spazio) {
    NodoConservato nodo;
    nodo.nome = std::move(nome);
    nodo.spazio = std::move(spazio);
    return nodo;
}

NodoConservato NodoConservato::DiTesto(Tipo tipo, QByteArray testo) {
    NodoConservato nodo;
    nodo.tipo = tipo;
    nodo.testo = std::move(testo);
    return nodo;
}

QByteArray NodoConservato::Utf8(QStringView testo) {
    const auto solo = [](char16_t c) { return QChar::isSurrogate(c); };
    if (std::none_of(testo.utf16(), testo.utf16() + testo.size(), solo)) {
        return testo.toUtf8();
    }
    // A pair is one character; a surrogate alone would become "?".
    QString intero;
    intero.reserve(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo.at(i);
        if (c.isHighSurrogate() && i + 1 < testo.size() && testo.at(i + 1).isLowSurrogate()) {
            intero += c;
            intero += testo.at(++i);
        } else if (!c.isSurrogate()) {
            intero += c;
        }
    }
    return intero.toUtf8();
}

QByteArrayView NodoConservato::Locale() const {
    const qsizetype due = nome.indexOf(':');
    return QByteArrayView(nome).sliced(due + 1);
}

QByteArrayView NodoConservato::Prefisso() const {
    const qsizetype due = nome.indexOf(':');
    return due < 0 ? QByteArrayView() : QByteArrayView(nome).first(due);
}

bool NodoConservato::E(const char* spazioAtteso, const char* locale) const {
    if (tipo != Tipo::Elemento) {
        return false;
    }
    // The local name first: it tells most of an item's children apart in its last bytes,
    // where a namespace would be read whole.
    const QByteArrayView atteso(locale);
    const qsizetype prefisso = nome.size() - atteso.size();
    if (prefisso < 0 || QByteArrayView(nome).sliced(prefisso) != atteso ||
        nome.indexOf(':') != prefisso - 1) {
        return false;
    }
    // In no namespace: not even a prefix that nothing declared.
    if (spazioAtteso == nullptr) {
        return prefisso == 0 && spazio.isEmpty();
    }
    return spazio == spazioAtteso;
}

const QString* NodoConservato::ValoreAttributo(const char* nomeAttributo) const {
    for (const Attributo& attributo : attributi) {
        if (attributo.spazio.isEmpty() && attributo.nome == nomeAttributo) {
            return &attributo.valore;
        }
    }
    return nullptr;
}

void NodoConservato::ImpostaAttributo(const char* nomeAttributo, const QString& valore) {
    const auto trovato = std::find_if(attributi.begin(), attributi.end(), [&](const auto& a) {
        return a.spazio.isEmpty() && a.nome == nomeAttributo;
    });
    if (valore.isEmpty()) {
        if (trovato != attributi.end()) {
            attributi.erase(trovato);
        }
    } else if (trovato != attributi.end()) {
        trovato->valore = valore;
    } else {
        attributi.push_back({nomeAttributo, {}, valore});
    }
}

namespace {

void Raccogli(const NodoConservato& nodo, QByteArray& testo) {
    for (const NodoConservato& figlio : nodo.figli) {
        switch (figlio.tipo) {
        case NodoConservato::Tipo::Testo:
        case NodoConservato::Tipo::Cdata:
            testo += figlio.testo;
            break;
        case NodoConservato::Tipo::Elemento:
            Raccogli(figlio, testo);
            break;
        default:
            break;
        }
    }
}

} // namespace

QString NodoConservato::Testo() const {
    return ::Testo::DaUtf8(testo);
}

QString NodoConservato::TestoTutto() const {
    if (figli.size() == 1 && figli.front().tipo != Tipo::Elemento &&
        figli.front().tipo != Tipo::Commento && figli.front().tipo != Tipo::Istruzione) {
        return figli.front().Testo();
    }
    QByteArray tutto;
    Raccogli(*this, tutto);
    return ::Testo::DaUtf8(tutto);
}

bool NodoConservato::SegueTesto(Tipo tipoTesto) const {
    // The parser hands a long text or section on in pieces.
    return (tipoTesto == Tipo::Testo || tipoTesto == Tipo::Cdata) && !figli.empty() &&
           figli.back().tipo == tipoTesto;
}

void NodoConservato::AggiungiTesto(QByteArrayView parte, Tipo tipoTesto) {
    if (SegueTesto(tipoTesto)) {
        figli.back().testo += parte;
        return;
    }
    figli.push_back(DiTesto(tipoTesto, parte.toByteArray()));
}

void NodoConservato::AggiungiTesto(QByteArray&& parte, Tipo tipoTesto) {
    if (SegueTesto(tipoTesto)) {
        figli.back().testo += parte;
        return;
    }
    figli.push_back(DiTesto(tipoTesto, std::move(parte)));
}
