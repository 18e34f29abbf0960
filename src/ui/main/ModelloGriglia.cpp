// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/ModelloGriglia.h"

#include <algorithm>

void ModelloGriglia::Imposta(int colonne, const QStringList& intestazioni) {
    beginResetModel();
    m_colonne = colonne;
    m_intestazioni = intestazioni;
    m_blocchi.clear();
    m_numeroRighe = 0;
    endResetModel();
}

void ModelloGriglia::AggiungiRighe(int numero, Celle celle, Celle leggibili) {
    if (numero <= 0) {
        return;
    }
    beginInsertRows(QModelIndex(), m_numeroRighe, m_numeroRighe + numero - 1);
    m_blocchi.push_back({m_numeroRighe, std::move(celle), std::move(leggibili)});
    m_numeroRighe += numero;
    endInsertRows();
}

const ModelloGriglia::Blocco* ModelloGriglia::BloccoDi(int riga) const {
    const auto blocco =
        std::find_if(m_blocchi.rbegin(), m_blocchi.rend(),
                     [riga](const Blocco& candidato) { return candidato.prima <= riga; });
    return &*blocco;
}

QString ModelloGriglia::Testo(int riga, int colonna) const {
    if (riga < 0 || riga >= NumeroRighe() || colonna < 0 || colonna >= m_colonne) {
        return QString();
    }
    const Blocco* blocco = BloccoDi(riga);
    return blocco->celle(riga - blocco->prima, colonna);
}

QString ModelloGriglia::Intestazione(int colonna) const {
    return m_intestazioni.value(colonna);
}

int ModelloGriglia::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : NumeroRighe();
}

int ModelloGriglia::columnCount(const QModelIndex& parent) const {
    // The last column is the row's key, read through Testo: a hidden column of the view would
    // still be cells to a screen reader, read out with every row.
    return parent.isValid() ? 0 : std::max(0, m_colonne - 1);
}

QVariant ModelloGriglia::data(const QModelIndex& indice, int ruolo) const {
    if (!indice.isValid()) {
        return QVariant();
    }
    switch (ruolo) {
    case Qt::DisplayRole:
        // Cells keep the CR LF of the texts; the view breaks lines on LF alone.
        return Testo(indice.row(), indice.column())
            .replace(QLatin1String("\r\n"), QLatin1String("\n"));
    case Qt::AccessibleTextRole: {
        const Blocco* blocco = BloccoDi(indice.row());
        const int riga = indice.row() - blocco->prima;
        return (blocco->leggibili ? blocco->leggibili(riga, indice.column())
                                  : blocco->celle(riga, indice.column()))
            .replace(QLatin1String("\r\n"), QLatin1String("\n"));
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignTop));
    default:
        return QVariant();
    }
}

QVariant ModelloGriglia::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const {
    if (orientamento != Qt::Horizontal) {
        return QVariant();
    }
    switch (ruolo) {
    case Qt::DisplayRole:
        return Intestazione(sezione);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return QVariant();
    }
}

Qt::ItemFlags ModelloGriglia::flags(const QModelIndex& indice) const {
    if (!indice.isValid()) {
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
