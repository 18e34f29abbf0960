// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/Testo.h"

QString Testo::TogliSpazi(const QString& testo) {
    qsizetype inizio = 0;
    qsizetype fine = testo.size();
    while (inizio < fine && testo.at(inizio) == u' ') {
        ++inizio;
    }
    while (fine > inizio && testo.at(fine - 1) == u' ') {
        --fine;
    }
    return testo.sliced(inizio, fine - inizio);
}

QString Testo::DaUtf8(QByteArrayView utf8) {
    QString testo = QString::fromUtf8(utf8);
    if (utf8.startsWith("\xEF\xBB\xBF")) {
        testo.prepend(QChar(0xFEFF));
    }
    return testo;
}
