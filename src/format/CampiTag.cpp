// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/CampiTag.h"

#include <algorithm>

namespace {

using Nodo = XmlConservato::Nodo;

bool Vuoti(const QStringList& valori) {
    return std::all_of(valori.cbegin(), valori.cend(),
                       [](const QString& valore) { return valore.isEmpty(); });
}

} // namespace

CampiTag::CampiTag(XmlConservato& xml, bool spaziSullaRadice)
    : m_xml(xml), m_spaziSullaRadice(spaziSullaRadice) {}

QStringList CampiTag::Valori(const NodoConservato* nodo, const FormaTag& forma) {
    QStringList valori;
    for (const char* parte : forma.Parti()) {
        valori.append(parte == FormaTag::Testo ? XmlConservato::TestoDi(nodo)
                                               : XmlConservato::Attributo(nodo, parte));
    }
    return valori;
}

QStringList CampiTag::Primo(const FormaTag& forma) const {
    return Valori(m_xml.Primo(forma.nome), forma);
}

void CampiTag::ImpostaPrimo(const FormaTag& forma, const QStringList& valori) {
    Nodo nodo = m_xml.Primo(forma.nome);
    if (Vuoti(valori)) {
        if (nodo != nullptr) {
            m_xml.Rimuovi(nodo);
        }
        return;
    }
    Scrivi(nodo != nullptr ? nodo : Nuovo(forma, nullptr), forma, valori);
}

std::vector<CampiTag::Riga> CampiTag::Tutti(const FormaTag& forma) const {
    std::vector<Riga> righe;
    for (Nodo nodo : m_xml.Trova(forma.nome)) {
        righe.push_back({static_cast<int>(righe.size()), Valori(nodo, forma)});
    }
    return righe;
}

void CampiTag::ImpostaTutti(const FormaTag& forma, const std::vector<Riga>& righe) {
    const std::vector<Nodo> vecchi = m_xml.Trova(forma.nome);
    std::vector<Nodo> tenuti;
    Nodo ultimo = nullptr;
    for (const Riga& riga : righe) {
        if (Vuoti(riga.valori)) {
            continue;
        }
        if (riga.origine >= 0 && riga.origine < static_cast<int>(vecchi.size())) {
            ultimo = vecchi.at(static_cast<std::size_t>(riga.origine));
            tenuti.push_back(ultimo);
            Scrivi(ultimo, forma, riga.valori);
            continue;
        }
        // Right after the row before; the first new one where the first old one stands.
        Nodo prima = vecchi.empty() ? nullptr : vecchi.front();
        if (ultimo != nullptr) {
            const std::vector<Nodo> figli = m_xml.Figli();
            const auto dopo = std::find(figli.cbegin(), figli.cend(), ultimo) + 1;
            prima = dopo < figli.cend() ? *dopo : nullptr;
        }
        ultimo = Nuovo(forma, prima);
        Scrivi(ultimo, forma, riga.valori);
    }
    for (Nodo nodo : vecchi) {
        if (std::find(tenuti.cbegin(), tenuti.cend(), nodo) == tenuti.cend()) {
            m_xml.Rimuovi(nodo);
        }
    }
}

void CampiTag::Scrivi(Nodo nodo, const FormaTag& forma, const QStringList& valori) {
    const QStringList letti = Valori(nodo, forma);
    const std::span<const char* const> parti = forma.Parti();
    for (std::size_t i = 0; i < parti.size(); ++i) {
        const QString& valore = valori.value(static_cast<qsizetype>(i));
        const QString& letto = letti.at(static_cast<qsizetype>(i));
        if (valore == letto || valore == letto.trimmed()) {
            continue;
        }
        if (parti[i] == FormaTag::Testo) {
            XmlConservato::ImpostaTesto(nodo, valore);
        } else {
            XmlConservato::ImpostaAttributo(nodo, parti[i], valore);
        }
    }
}

Nodo CampiTag::Nuovo(const FormaTag& forma, Nodo prima) {
    if (m_spaziSullaRadice && forma.nome.spazio != nullptr) {
        m_xml.DichiaraSpazio(forma.nome.spazio, forma.nome.prefisso);
    }
    return m_xml.Aggiungi(forma.nome, nullptr, prima);
}
