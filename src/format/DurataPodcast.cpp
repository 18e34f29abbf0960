// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/DurataPodcast.h"

std::optional<qint64> DurataPodcast::Secondi(const QString& testo) {
    // Read in place, with no list of parts: the check and the export read one for each item.
    const QStringView durata = QStringView(testo).trimmed();
    if (durata.count(u':') > 2) {
        return std::nullopt;
    }
    qint64 secondi = 0;
    qsizetype inizio = 0;
    for (bool prima = true;; prima = false) {
        const qsizetype due = durata.indexOf(u':', inizio);
        const bool ultima = due < 0;
        QStringView intera = durata.sliced(inizio, (ultima ? durata.size() : due) - inizio);
        // Fractions of a second, which some feeds write, are dropped.
        if (const qsizetype punto = intera.indexOf(u'.'); ultima && punto >= 0) {
            intera.truncate(punto);
        }
        if (intera.isEmpty()) {
            return std::nullopt;
        }
        qint64 valore = 0;
        for (const QChar c : intera) {
            if (c < u'0' || c > u'9') {
                return std::nullopt;
            }
            valore = valore * 10 + (c.unicode() - u'0');
            // Minutes and seconds after the first part stay below 60; a first part may be
            // larger.
            if (valore > 359999999 || (!prima && valore > 59)) {
                return std::nullopt;
            }
        }
        secondi = secondi * 60 + valore;
        if (ultima) {
            return secondi;
        }
        inizio = due + 1;
    }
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
