// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ItemTable.h"

#include <QString>
#include <QStringList>
#include <vector>

// Which items a search finds: those whose title, description, author or link hold every word of
// it, whatever the case. A search that only adds to the one before looks among what that found.
class RicercaItem {
public:
    // Sets the search; true when it finds other items than before. An empty one finds all.
    bool Imposta(const ItemTable& tabella, const QString& ricerca);
    // Looks again over the whole table, as after a change of the items.
    void Aggiorna(const ItemTable& tabella);

    bool Attiva() const { return !m_parole.isEmpty(); }
    const QString& Testo() const { return m_testo; }
    // The rows found, ascending; meaningful only while the search is active.
    const std::vector<int>& Trovati() const { return m_trovati; }

    static bool Corrisponde(const ItemTable& tabella, int riga, const QStringList& parole);
    static QStringList Parole(const QString& ricerca);

private:
    void Cerca(const ItemTable& tabella, bool traITrovati);

    QString m_testo;
    QStringList m_parole;
    std::vector<int> m_trovati;
};
