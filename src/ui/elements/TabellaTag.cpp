// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/elements/TabellaTag.h"

#include "ui/controls/EtichettaDiCampo.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TabellaTag::TabellaTag(const QString& etichetta, const QStringList& colonne,
                       const char* nomeTabella, const char* voce, QWidget* parent)
    : QWidget(parent) {
    m_tabella = new QTableWidget(0, static_cast<int>(colonne.size()), this);
    m_tabella->setObjectName(QLatin1String(nomeTabella));
    m_tabella->setHorizontalHeaderLabels(colonne);
    m_tabella->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_tabella->verticalHeader()->setVisible(false);
    m_tabella->setSelectionBehavior(QAbstractItemView::SelectRows);

    const QString nome = QLatin1String(voce);
    auto* cmdAggiungi = new QPushButton(QStringLiteral("Aggiungi"), this);
    cmdAggiungi->setObjectName(QStringLiteral("cmdAggiungi") + nome);
    auto* cmdRimuovi = new QPushButton(QStringLiteral("Rimuovi"), this);
    cmdRimuovi->setObjectName(QStringLiteral("cmdRimuovi") + nome);
    // Other "Aggiungi" and "Rimuovi" buttons share the dialog: a screen reader tells them apart
    // by name.
    cmdAggiungi->setAccessibleName(QStringLiteral("Aggiungi ") + nome.toLower());
    cmdRimuovi->setAccessibleName(QStringLiteral("Rimuovi ") + nome.toLower());
    m_pulsanti = new QHBoxLayout;
    m_pulsanti->addWidget(cmdAggiungi);
    m_pulsanti->addWidget(cmdRimuovi);
    m_pulsanti->addStretch();
    // The caption lives here, beside the table it names for a screen reader.
    auto* lblTabella = new QLabel(etichetta, this);
    EtichettaDiCampo::Collega(lblTabella, m_tabella);
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->addWidget(lblTabella);
    colonna->addWidget(m_tabella);
    colonna->addLayout(m_pulsanti);

    connect(cmdAggiungi, &QPushButton::clicked, this, [this] {
        Aggiungi({});
        m_tabella->editItem(m_tabella->currentItem());
    });
    connect(cmdRimuovi, &QPushButton::clicked, this, [this] {
        if (m_tabella->currentRow() >= 0) {
            m_tabella->removeRow(m_tabella->currentRow());
        }
    });
}

void TabellaTag::AggiungiRiga(const CampiTag::Riga& riga) {
    const int indice = m_tabella->rowCount();
    m_tabella->insertRow(indice);
    for (int colonna = 0; colonna < m_tabella->columnCount(); ++colonna) {
        m_tabella->setItem(indice, colonna, new QTableWidgetItem(riga.valori.value(colonna)));
    }
    m_tabella->item(indice, 0)->setData(Qt::UserRole, riga.origine);
}

void TabellaTag::Imposta(const std::vector<CampiTag::Riga>& righe) {
    m_tabella->setRowCount(0);
    for (const CampiTag::Riga& riga : righe) {
        AggiungiRiga(riga);
    }
}

void TabellaTag::Aggiungi(const QStringList& valori) {
    AggiungiRiga({-1, valori});
    m_tabella->setCurrentCell(m_tabella->rowCount() - 1, 0);
}

std::vector<CampiTag::Riga> TabellaTag::Righe() const {
    std::vector<CampiTag::Riga> righe;
    for (int indice = 0; indice < m_tabella->rowCount(); ++indice) {
        CampiTag::Riga riga;
        bool vuota = true;
        for (int colonna = 0; colonna < m_tabella->columnCount(); ++colonna) {
            const QTableWidgetItem* cella = m_tabella->item(indice, colonna);
            riga.valori.append(cella != nullptr ? cella->text().trimmed() : QString());
            vuota = vuota && riga.valori.back().isEmpty();
        }
        if (const QTableWidgetItem* prima = m_tabella->item(indice, 0)) {
            riga.origine = prima->data(Qt::UserRole).toInt();
        }
        if (!vuota) {
            righe.push_back(riga);
        }
    }
    return righe;
}
