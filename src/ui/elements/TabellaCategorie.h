// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "format/ElementiItem.h"
#include "ui/elements/TabellaTag.h"

#include <vector>

// Categories as a table of name and domain, with buttons to add and remove rows.
class TabellaCategorie : public TabellaTag {
    Q_OBJECT

public:
    explicit TabellaCategorie(QWidget* parent = nullptr);

    void Imposta(const std::vector<Categoria>& categorie);
    // The rows in order; rows left empty are not categories.
    std::vector<Categoria> Categorie() const;
};
