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

const ItemTable::Riga::CampoConservato* ItemTable::Riga::CampoDi(int colonna) const {
    for (const CampoConservato& campo : campiConservati) {
        if (campo.colonna == colonna) {
            return &campo;
        }
    }
    return nullptr;
}
