// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "format/ElementiItem.h"

#include <QWidget>
#include <vector>

class QTableWidget;

// Categories as a table of name and domain, with buttons to add and remove rows.
class TabellaCategorie : public QWidget {
    Q_OBJECT

public:
    explicit TabellaCategorie(QWidget* parent = nullptr);

    void Imposta(const std::vector<Categoria>& categorie);
    // The rows in order; rows left empty are not categories.
    std::vector<Categoria> Categorie() const;

private:
    void AggiungiRiga(const Categoria& categoria);

    QTableWidget* grdCategorie = nullptr;
};
