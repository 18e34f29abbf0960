// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/GuidPodcast.h"

#include <QRegularExpression>
#include <QUuid>

QString GuidPodcast::DaIndirizzo(const QString& indirizzo) {
    static const QUuid spazio(QStringLiteral("ead4c236-bf58-58c6-a2c6-a6b28d128cb6"));
    static const QRegularExpression schema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    QString seme = indirizzo.trimmed().remove(schema);
    while (seme.endsWith(u'/')) {
        seme.chop(1);
    }
    if (seme.isEmpty()) {
        return QString();
    }
    return QUuid::createUuidV5(spazio, seme.toUtf8()).toString(QUuid::WithoutBraces);
}
