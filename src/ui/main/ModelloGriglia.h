#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

// The cells of the items grid as texts, one list per row, below a header row of its own. Rows
// are appended in blocks, so a rebuild of tens of thousands of rows is one model change.
class ModelloGriglia : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // n columns with these headers and no rows below the header.
    void Imposta(int colonne, const QStringList& intestazioni);
    // Makes the text of one cell of a row from the texts the row was given.
    using Forma = QString (*)(const QStringList& testi, int colonna);

    // Appends rows of texts. Without a forma each text is the cell of its column (missing cells
    // are empty). With one, the row keeps its texts as given, shared and not copied, and each
    // cell is made from them when read: a rebuild costs the same whatever the texts, and only
    // the rows looked at pay for their cells.
    void AggiungiRighe(std::vector<QStringList> righe, Forma forma = nullptr);

    int NumeroColonne() const { return m_colonne; }
    // Rows below the header.
    int NumeroRighe() const { return static_cast<int>(m_righe.size()); }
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
    struct Riga {
        QStringList testi;
        Forma forma = nullptr;
    };

    int m_colonne = 0;
    QStringList m_intestazioni;
    std::vector<Riga> m_righe;
};
