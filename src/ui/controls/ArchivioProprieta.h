// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

// The settings a form keeps for each control placed on it: typed values by key, in the order
// they were written. A value equal to its default is left out, so the store holds only what
// differs; reading a missing key gives the default.
class ArchivioProprieta {
public:
    void Scrivi(const QString& chiave, const QVariant& valore, const QVariant& predefinito);
    QVariant Leggi(const QString& chiave, const QVariant& predefinito) const;

    bool Contiene(const QString& chiave) const;
    QStringList Chiavi() const;

private:
    qsizetype Indice(const QString& chiave) const;

    QList<QPair<QString, QVariant>> m_voci;
};
