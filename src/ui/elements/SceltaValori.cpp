// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/elements/SceltaValori.h"

SceltaValori::SceltaValori(QWidget* parent, const char* nome, std::initializer_list<Voce> voci)
    : QComboBox(parent) {
    setObjectName(QLatin1String(nome));
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    addItem(QString(), QString());
    for (const auto& [testo, valore] : voci) {
        addItem(QString::fromUtf8(testo), QString::fromUtf8(valore));
    }
}

void SceltaValori::Imposta(const QString& valore) {
    m_letto = valore;
    for (int indice = 1; indice < count(); ++indice) {
        if (itemData(indice).toString().compare(valore.trimmed(), Qt::CaseInsensitive) == 0) {
            setCurrentIndex(indice);
            return;
        }
    }
    setCurrentIndex(0);
    setEditText(valore);
}

QString SceltaValori::Valore() const {
    const QString testo = currentText().trimmed();
    const int indice = findText(testo);
    if (indice < 0) {
        return testo;
    }
    const QString valore = itemData(indice).toString();
    return valore.compare(m_letto.trimmed(), Qt::CaseInsensitive) == 0 ? m_letto : valore;
}
