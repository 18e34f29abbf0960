// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ItemTable.h"

#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <algorithm>

const QString& ItemTable::Valore(int colonna, int riga) const {
    return m_righe.at(static_cast<size_t>(riga)).campi.at(static_cast<size_t>(colonna));
}

void ItemTable::ImpostaValore(int colonna, int riga, const QString& valore) {
    m_righe.at(static_cast<size_t>(riga)).campi.at(static_cast<size_t>(colonna)) = valore;
}

void ItemTable::Rilascia() {
    std::vector<Riga>().swap(m_righe);
    m_conteggio = 0;
}

void ItemTable::ReimpostaSegnaposto() {
    m_righe.assign(1, Riga{});
    m_conteggio = 0;
}

void ItemTable::Ridimensiona(int n) {
    if (n < 0 || n > MassimoItem) {
        throw QzErrore(TabellaErrori::Overflow);
    }
    m_righe.assign(static_cast<size_t>(n), Riga{});
    m_conteggio = static_cast<qint16>(n);
}

void ItemTable::Prendi(std::vector<Riga> righe) {
    if (righe.size() > static_cast<std::size_t>(MassimoItem)) {
        throw QzErrore(TabellaErrori::Overflow);
    }
    m_righe = std::move(righe);
    m_conteggio = static_cast<qint16>(m_righe.size());
}

int ItemTable::Aggiungi() {
    if (m_conteggio >= MassimoItem) {
        throw QzErrore(TabellaErrori::Overflow);
    }
    if (m_conteggio == 0) {
        m_righe.clear();
    }
    m_righe.emplace_back();
    ++m_conteggio;
    return m_conteggio - 1;
}

void ItemTable::Elimina(int riga) {
    if (riga < 0 || riga >= NumeroRighe()) {
        throw QzErrore(TabellaErrori::IndiceFuoriIntervallo);
    }
    if (m_righe.size() == 1) {
        Rilascia();
        return;
    }
    m_righe.erase(m_righe.begin() + riga);
    --m_conteggio;
}

void ItemTable::Sposta(int da, int a) {
    if (da < 0 || da >= NumeroRighe() || a < 0 || a >= NumeroRighe()) {
        throw QzErrore(TabellaErrori::IndiceFuoriIntervallo);
    }
    auto inizio = m_righe.begin();
    if (da < a) {
        std::rotate(inizio + da, inizio + da + 1, inizio + a + 1);
    } else if (da > a) {
        std::rotate(inizio + a, inizio + da, inizio + da + 1);
    }
}

void ItemTable::Inserisci(int riga, Riga valori) {
    if (m_conteggio >= MassimoItem) {
        throw QzErrore(TabellaErrori::Overflow);
    }
    if (m_conteggio == 0) {
        m_righe.clear();
    }
    if (riga < 0 || riga > NumeroRighe()) {
        throw QzErrore(TabellaErrori::IndiceFuoriIntervallo);
    }
    m_righe.insert(m_righe.begin() + riga, std::move(valori));
    ++m_conteggio;
}

void ItemTable::Riordina(const std::vector<int>& ordine) {
    if (ordine.size() != m_righe.size()) {
        throw QzErrore(TabellaErrori::IndiceFuoriIntervallo);
    }
    std::vector<Riga> nuove;
    nuove.reserve(m_righe.size());
    for (const int da : ordine) {
        nuove.push_back(std::move(m_righe.at(static_cast<size_t>(da))));
    }
    m_righe = std::move(nuove);
}

std::vector<ItemTable::Riga> ItemTable::Togli(const std::vector<int>& righe) {
    for (size_t i = 0; i < righe.size(); ++i) {
        if (righe[i] < 0 || righe[i] >= m_conteggio || (i > 0 && righe[i] <= righe[i - 1])) {
            throw QzErrore(TabellaErrori::IndiceFuoriIntervallo);
        }
    }
    std::vector<Riga> tolte;
    tolte.reserve(righe.size());
    std::vector<Riga> restano;
    restano.reserve(m_righe.size() - righe.size());
    auto prossima = righe.begin();
    for (int i = 0; i < NumeroRighe(); ++i) {
        auto& riga = m_righe[static_cast<size_t>(i)];
        if (prossima != righe.end() && *prossima == i) {
            tolte.push_back(std::move(riga));
            ++prossima;
        } else {
            restano.push_back(std::move(riga));
        }
    }
    if (restano.empty()) {
        Rilascia();
    } else {
        m_righe = std::move(restano);
        m_conteggio = static_cast<qint16>(m_righe.size());
    }
    return tolte;
}

void ItemTable::Rimetti(const std::vector<int>& righe, std::vector<Riga> valori) {
    const int totale = m_conteggio + static_cast<int>(valori.size());
    bool valide = righe.size() == valori.size() && totale <= MassimoItem;
    for (size_t i = 0; valide && i < righe.size(); ++i) {
        valide = righe[i] >= 0 && righe[i] < totale && (i == 0 || righe[i] > righe[i - 1]);
    }
    if (!valide) {
        throw QzErrore(TabellaErrori::IndiceFuoriIntervallo);
    }
    std::vector<Riga> tutte;
    tutte.reserve(static_cast<size_t>(totale));
    auto prossima = righe.begin();
    auto valore = valori.begin();
    auto resto = m_righe.begin();
    for (int i = 0; i < totale; ++i) {
        if (prossima != righe.end() && *prossima == i) {
            tutte.push_back(std::move(*valore++));
            ++prossima;
        } else {
            tutte.push_back(std::move(*resto++));
        }
    }
    m_righe = std::move(tutte);
    m_conteggio = static_cast<qint16>(totale);
}

const ItemTable::Riga::CampoConservato* ItemTable::Riga::CampoDi(int colonna) const {
    for (const CampoConservato& campo : campiConservati) {
        if (campo.colonna == colonna) {
            return &campo;
        }
    }
    return nullptr;
}
