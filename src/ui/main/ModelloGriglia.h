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
    // Turns a stored cell text into the one shown.
    using Forma = QString (*)(const QString&);

    // Appends rows; each holds one text a column (missing cells are empty). With a forma, the
    // cell of that column in each of these rows is made from its text when first read, so
    // that only the rows looked at pay for it. The model keeps one forma until Imposta.
    void AggiungiRighe(std::vector<QStringList> righe, int colonnaForma = -1,
                       Forma forma = nullptr);

    int NumeroColonne() const { return m_colonne; }
    // Rows below the header.
    int NumeroRighe() const { return static_cast<int>(m_righe.size()); }
    // The stored text of a cell below the header (row 0 is the first row under it).
    QString Testo(int riga, int colonna) const;
    QString Intestazione(int colonna) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento,
                        int ruolo = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

private:
    int m_colonne = 0;
    struct Riga {
        QStringList celle;
        bool daFormare = false;
    };

    QStringList m_intestazioni;
    // Made on first read, hence mutable.
    mutable std::vector<Riga> m_righe;
    int m_colonnaForma = -1;
    Forma m_forma = nullptr;
};
