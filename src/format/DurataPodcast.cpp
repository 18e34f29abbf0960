// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/DurataPodcast.h"

#include <QStringList>

#include <algorithm>

std::optional<qint64> DurataPodcast::Secondi(const QString& testo) {
    const QStringList parti = testo.trimmed().split(u':');
    if (parti.size() > 3) {
        return std::nullopt;
    }
    qint64 secondi = 0;
    for (qsizetype i = 0; i < parti.size(); ++i) {
        const QString& parte = parti.at(i);
        // Fractions of a second, which some feeds write, are dropped.
        const QString intera = i == parti.size() - 1 ? parte.section(u'.', 0, 0) : parte;
        bool numero = false;
        const qint64 valore = intera.toLongLong(&numero);
        const bool cifre =
            !intera.isEmpty() && std::all_of(intera.cbegin(), intera.cend(),
                                             [](QChar c) { return c >= u'0' && c <= u'9'; });
        // Minutes and seconds after the first part stay below 60; a first part may be larger.
        if (!numero || !cifre || valore > 359999999 || (i > 0 && valore > 59)) {
            return std::nullopt;
        }
        secondi = secondi * 60 + valore;
    }
    return secondi;
}

QString DurataPodcast::Testo(qint64 secondi) {
    return QStringLiteral("%1:%2:%3")
        .arg(secondi / 3600, 2, 10, QLatin1Char('0'))
        .arg(secondi / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(secondi % 60, 2, 10, QLatin1Char('0'));
}

QString DurataPodcast::Breve(qint64 secondi) {
    if (secondi >= 3600) {
        return QStringLiteral("%1:%2:%3")
            .arg(secondi / 3600)
            .arg(secondi / 60 % 60, 2, 10, QLatin1Char('0'))
            .arg(secondi % 60, 2, 10, QLatin1Char('0'));
    }
    return QStringLiteral("%1:%2").arg(secondi / 60).arg(secondi % 60, 2, 10, QLatin1Char('0'));
}
