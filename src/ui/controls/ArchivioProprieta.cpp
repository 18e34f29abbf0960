// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/ArchivioProprieta.h"

void ArchivioProprieta::Scrivi(const QString& chiave, const QVariant& valore,
                               const QVariant& predefinito) {
    const qsizetype i = Indice(chiave);
    if (valore == predefinito) {
        if (i >= 0) {
            m_voci.removeAt(i);
        }
        return;
    }
    if (i >= 0) {
        m_voci[i].second = valore;
    } else {
        m_voci.append({chiave, valore});
    }
}

QVariant ArchivioProprieta::Leggi(const QString& chiave, const QVariant& predefinito) const {
    const qsizetype i = Indice(chiave);
    return i >= 0 ? m_voci.at(i).second : predefinito;
}

bool ArchivioProprieta::Contiene(const QString& chiave) const {
    return Indice(chiave) >= 0;
}

QStringList ArchivioProprieta::Chiavi() const {
    QStringList chiavi;
    for (const auto& voce : m_voci) {
        chiavi << voce.first;
    }
    return chiavi;
}

qsizetype ArchivioProprieta::Indice(const QString& chiave) const {
    for (qsizetype i = 0; i < m_voci.size(); ++i) {
        if (m_voci.at(i).first == chiave) {
            return i;
        }
    }
    return -1;
}
