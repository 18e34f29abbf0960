// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/RicercaItem.h"

#include <QRegularExpression>

#include <utility>

QStringList RicercaItem::Parole(const QString& ricerca) {
    static const QRegularExpression spazi(QStringLiteral("\\s+"));
    return ricerca.split(spazi, Qt::SkipEmptyParts);
}

bool RicercaItem::Corrisponde(const ItemTable& tabella, int riga, const QStringList& parole) {
    const auto& campi = tabella.RigaAt(riga).campi;
    for (const QString& parola : parole) {
        bool trovata = false;
        for (const int colonna : {ItemTable::ColTitolo, ItemTable::ColDescrizione,
                                  ItemTable::ColAutore, ItemTable::ColLink}) {
            if (campi.at(static_cast<size_t>(colonna)).contains(parola, Qt::CaseInsensitive)) {
                trovata = true;
                break;
            }
        }
        if (!trovata) {
            return false;
        }
    }
    return true;
}

bool RicercaItem::Imposta(const ItemTable& tabella, const QString& ricerca) {
    QStringList parole = Parole(ricerca);
    if (parole == m_parole) {
        m_testo = ricerca;
        return false;
    }
    // Each word of the new search holding one of the old: it finds a part of what the old found.
    bool restringe = Attiva();
    for (const QString& vecchia : std::as_const(m_parole)) {
        bool contenuta = false;
        for (const QString& nuova : std::as_const(parole)) {
            contenuta = contenuta || nuova.contains(vecchia, Qt::CaseInsensitive);
        }
        restringe = restringe && contenuta;
    }
    const std::vector<int> prima = Attiva() ? m_trovati : std::vector<int>();
    const bool eraAttiva = Attiva();
    m_testo = ricerca;
    m_parole = std::move(parole);
    if (!Attiva()) {
        m_trovati.clear();
        return eraAttiva;
    }
    Cerca(tabella, restringe);
    return !eraAttiva || m_trovati != prima;
}

void RicercaItem::Aggiorna(const ItemTable& tabella) {
    if (Attiva()) {
        Cerca(tabella, false);
    }
}

void RicercaItem::Cerca(const ItemTable& tabella, bool traITrovati) {
    std::vector<int> trovati;
    if (traITrovati) {
        for (const int riga : m_trovati) {
            if (Corrisponde(tabella, riga, m_parole)) {
                trovati.push_back(riga);
            }
        }
    } else {
        for (int riga = 0; riga < tabella.Conteggio(); ++riga) {
            if (Corrisponde(tabella, riga, m_parole)) {
                trovati.push_back(riga);
            }
        }
    }
    m_trovati = std::move(trovati);
}
