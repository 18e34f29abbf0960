// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "format/CampiTag.h"

#include <QStringList>
#include <QWidget>
#include <vector>

class QHBoxLayout;
class QTableWidget;

// The elements of a tag that may come several times, as a table with a column for each value
// and buttons to add and remove rows. Each row remembers the element it was read from.
class TabellaTag : public QWidget {
    Q_OBJECT

public:
    // nomeTabella is the table's object name; voce names its buttons (cmdAggiungiVoce,
    // cmdRimuoviVoce) and, in lower case, tells them from the dialog's others.
    TabellaTag(const QString& etichetta, const QStringList& colonne, const char* nomeTabella,
               const char* voce, QWidget* parent = nullptr);

    void Imposta(const std::vector<CampiTag::Riga>& righe);
    // The rows in order, their values trimmed; rows left empty are none.
    std::vector<CampiTag::Riga> Righe() const;
    // A new row with these values, made the current one.
    void Aggiungi(const QStringList& valori);
    // The row of buttons, for a dialog to add its own.
    QHBoxLayout* Pulsanti() const { return m_pulsanti; }

private:
    void AggiungiRiga(const CampiTag::Riga& riga);

    QTableWidget* m_tabella = nullptr;
    QHBoxLayout* m_pulsanti = nullptr;
};
