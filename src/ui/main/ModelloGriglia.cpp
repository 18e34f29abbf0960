#include "ui/main/ModelloGriglia.h"

void ModelloGriglia::Imposta(int colonne, const QStringList& intestazioni) {
    beginResetModel();
    m_colonne = colonne;
    m_intestazioni = intestazioni;
    m_righe.clear();
    endResetModel();
}

void ModelloGriglia::AggiungiRighe(std::vector<QStringList> righe, Forma forma) {
    if (righe.empty()) {
        return;
    }
    const int prima = NumeroRighe();
    beginInsertRows(QModelIndex(), prima, prima + static_cast<int>(righe.size()) - 1);
    m_righe.reserve(m_righe.size() + righe.size());
    for (QStringList& testi : righe) {
        m_righe.push_back({std::move(testi), forma});
    }
    endInsertRows();
}

QString ModelloGriglia::Testo(int riga, int colonna) const {
    if (riga < 0 || riga >= NumeroRighe() || colonna < 0 || colonna >= m_colonne) {
        return QString();
    }
    const Riga& r = m_righe[static_cast<size_t>(riga)];
    return r.forma != nullptr ? r.forma(r.testi, colonna) : r.testi.value(colonna);
}

QString ModelloGriglia::Intestazione(int colonna) const {
    return m_intestazioni.value(colonna);
}

int ModelloGriglia::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : NumeroRighe();
}

int ModelloGriglia::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_colonne;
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
