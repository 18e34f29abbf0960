// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The podcast categories that Apple's directory accepts in itunes:category, each with its
// subcategories; names are case-sensitive and written as listed.
class CategorieApple {
public:
    struct Voce {
        QString nome;
        QStringList sottocategorie;
    };

    static const std::vector<Voce>& Elenco();
    static QStringList Nomi();
    // Empty for a category that is not in the list.
    static QStringList Sottocategorie(const QString& categoria);
    // The category is in the list and so is the subcategory under it, when there is one.
    static bool Accettata(const QString& categoria, const QString& sottocategoria);
};
