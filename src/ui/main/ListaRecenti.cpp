// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/ListaRecenti.h"

#include "platform/ChiaviImpostazioni.h"
#include "platform/ImpostazioniUtente.h"
#include "util/NomiFile.h"
#include "util/QzErrore.h"
#include "util/Testo.h"

#include <QAction>
#include <QMenu>

ListaRecenti::ListaRecenti(QMenu* mnrecenti) : QObject(mnrecenti), m_mnrecenti(mnrecenti) {
    auto* vuota = m_mnrecenti->addAction(QStringLiteral("nessuna voce in elenco"));
    vuota->setObjectName(QStringLiteral("mnrec"));
    vuota->setData(QString());
    vuota->setEnabled(false);
    m_mnrec.append(vuota);
}

QString ListaRecenti::Chiave(int posizione) {
    return ChiaviImpostazioni::ChiaveRecente(posizione);
}

QString ListaRecenti::Percorso(const QAction* voce) {
    return voce->data().toString();
}

void ListaRecenti::CaricaRecenti() {
    m_mnrec.constFirst()->setVisible(true);
    while (m_mnrec.size() > 1) {
        // Later: the entry being chosen may be the one that asked for the reload.
        QAction* voce = m_mnrec.takeLast();
        m_mnrecenti->removeAction(voce);
        voce->deleteLater();
    }
    QStringList chiavi;
    for (int k = 1; k <= MassimoVoci; ++k) {
        chiavi << Chiave(k);
    }
    const QStringList valori =
        ImpostazioniUtente::LeggiImpostazioni(ChiaviImpostazioni::SezioneRecenti(), chiavi);
    for (const QString& valore : valori) {
        if (Testo::TogliSpazi(valore).isEmpty()) {
            continue;
        }
        // The path is kept as stored: on Linux its letter case names the file.
        QString didascalia = valore;
        didascalia.replace(QLatin1Char('&'), QStringLiteral("&&"));
        auto* voce = m_mnrecenti->addAction(didascalia);
        voce->setObjectName(QStringLiteral("mnrec"));
        voce->setData(valore);
        voce->setVisible(true);
        voce->setEnabled(true);
        const int indice = static_cast<int>(m_mnrec.size());
        connect(voce, &QAction::triggered, this, [this, indice] { mnrec_Click(indice); });
        m_mnrec.append(voce);
    }
    if (m_mnrec.size() > 1) {
        m_mnrec.constFirst()->setVisible(false);
    }
}

void ListaRecenti::AggiungiRecente(const QString& percorso) {
    const Qt::CaseSensitivity confronto = NomiFile::Confronto();
    const QString nuovo = Testo::TogliSpazi(percorso);
    ImpostazioniUtente::Valori valori{{Chiave(1), percorso}};
    for (qsizetype i = 1; i < m_mnrec.size() && valori.size() < MassimoVoci; ++i) {
        const QString voce = Percorso(m_mnrec.at(i));
        if (Testo::TogliSpazi(voce).compare(nuovo, confronto) != 0) {
            valori.append({Chiave(static_cast<int>(valori.size()) + 1), voce});
        }
    }
    try {
        ImpostazioniUtente::SalvaImpostazioni(ChiaviImpostazioni::SezioneRecenti(), valori);
    } catch (const QzErrore&) {
        // A store that cannot be written leaves the list as it was, silently.
    }
}

void ListaRecenti::mnrec_Click(int indice) {
    emit ApriRecente(Percorso(m_mnrec.at(indice)));
}
