// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <vector>

// The cells of the items grid as texts, below a header row of its own. Rows are appended in
// blocks whose cells are made only when read, so a rebuild of tens of thousands of rows is one
// model change and costs nothing per row until the row is shown.
// The last column holds each row's key: the model keeps it for Testo, and shows the view only
// the columns before it.
class ModelloGriglia : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // n columns with these headers and no rows below the header.
    void Imposta(int colonne, const QStringList& intestazioni);
    // The text of a cell from its row, counted from the first row of its block, and its column.
    using Celle = std::function<QString(int riga, int colonna)>;
    // Appends n rows whose cells these make when read. leggibili, when given, makes the text a
    // screen reader reads of a cell (Qt::AccessibleTextRole); otherwise it reads the cell.
    void AggiungiRighe(int numero, Celle celle, Celle leggibili = {});

    int NumeroColonne() const { return m_colonne; }
    // Rows below the header.
    int NumeroRighe() const { return m_numeroRighe; }
    // The text of a cell below the header (row 0 is the first row under it).
    QString Testo(int riga, int colonna) const;
    QString Intestazione(int colonna) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento,
                        int ruolo = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

private:
    struct Blocco {
        int prima;
        Celle celle;
        Celle leggibili;
    };

    const Blocco* BloccoDi(int riga) const;

    int m_colonne = 0;
    int m_numeroRighe = 0;
    QStringList m_intestazioni;
    // In row order; a grid holds two, its items and its filler rows.
    std::vector<Blocco> m_blocchi;
};
