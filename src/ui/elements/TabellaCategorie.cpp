// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/elements/TabellaCategorie.h"

#include "ui/controls/EtichettaDiCampo.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TabellaCategorie::TabellaCategorie(QWidget* parent) : QWidget(parent) {
    grdCategorie = new QTableWidget(0, 2, this);
    grdCategorie->setObjectName(QStringLiteral("grdCategorie"));
    grdCategorie->setHorizontalHeaderLabels(
        {QStringLiteral("Categoria"), QStringLiteral("Dominio (facoltativo)")});
    grdCategorie->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grdCategorie->verticalHeader()->setVisible(false);
    grdCategorie->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto* cmdAggiungi = new QPushButton(QStringLiteral("Aggiungi"), this);
    cmdAggiungi->setObjectName(QStringLiteral("cmdAggiungiCategoria"));
    auto* cmdRimuovi = new QPushButton(QStringLiteral("Rimuovi"), this);
    cmdRimuovi->setObjectName(QStringLiteral("cmdRimuoviCategoria"));
    // Other "Rimuovi" buttons share the dialog: a screen reader tells them apart by name.
    cmdAggiungi->setAccessibleName(QStringLiteral("Aggiungi categoria"));
    cmdRimuovi->setAccessibleName(QStringLiteral("Rimuovi categoria"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(cmdAggiungi);
    pulsanti->addWidget(cmdRimuovi);
    pulsanti->addStretch();
    // The caption lives here, beside the table it names for a screen reader.
    auto* lblCategorie = new QLabel(QStringLiteral("Categorie:"), this);
    EtichettaDiCampo::Collega(lblCategorie, grdCategorie);
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->addWidget(lblCategorie);
    colonna->addWidget(grdCategorie);
    colonna->addLayout(pulsanti);

    connect(cmdAggiungi, &QPushButton::clicked, this, [this] {
        AggiungiRiga({});
        grdCategorie->setCurrentCell(grdCategorie->rowCount() - 1, 0);
        grdCategorie->editItem(grdCategorie->currentItem());
    });
    connect(cmdRimuovi, &QPushButton::clicked, this, [this] {
        if (grdCategorie->currentRow() >= 0) {
            grdCategorie->removeRow(grdCategorie->currentRow());
        }
    });
}

void TabellaCategorie::AggiungiRiga(const Categoria& categoria) {
    const int riga = grdCategorie->rowCount();
    grdCategorie->insertRow(riga);
    grdCategorie->setItem(riga, 0, new QTableWidgetItem(categoria.nome));
    grdCategorie->setItem(riga, 1, new QTableWidgetItem(categoria.dominio));
}

void TabellaCategorie::Imposta(const std::vector<Categoria>& categorie) {
    grdCategorie->setRowCount(0);
    for (const Categoria& categoria : categorie) {
        AggiungiRiga(categoria);
    }
}

std::vector<Categoria> TabellaCategorie::Categorie() const {
    std::vector<Categoria> categorie;
    for (int riga = 0; riga < grdCategorie->rowCount(); ++riga) {
        const auto testo = [this, riga](int colonna) {
            const QTableWidgetItem* cella = grdCategorie->item(riga, colonna);
            return cella != nullptr ? cella->text().trimmed() : QString();
        };
        const Categoria categoria{testo(0), testo(1)};
        if (!categoria.nome.isEmpty() || !categoria.dominio.isEmpty()) {
            categorie.push_back(categoria);
        }
    }
    return categorie;
}
