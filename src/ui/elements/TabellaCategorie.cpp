// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/elements/TabellaCategorie.h"

TabellaCategorie::TabellaCategorie(QWidget* parent)
    : TabellaTag(QStringLiteral("Categorie:"),
                 {QStringLiteral("Categoria"), QStringLiteral("Dominio (facoltativo)")},
                 "grdCategorie", "Categoria", parent) {}

void TabellaCategorie::Imposta(const std::vector<Categoria>& categorie) {
    std::vector<CampiTag::Riga> righe;
    for (const Categoria& categoria : categorie) {
        righe.push_back({static_cast<int>(righe.size()), {categoria.nome, categoria.dominio}});
    }
    TabellaTag::Imposta(righe);
}

std::vector<Categoria> TabellaCategorie::Categorie() const {
    std::vector<Categoria> categorie;
    for (const CampiTag::Riga& riga : Righe()) {
        categorie.push_back({riga.valori.at(0), riga.valori.at(1)});
    }
    return categorie;
}
