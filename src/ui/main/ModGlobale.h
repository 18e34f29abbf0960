// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

// Program-wide routines and the date offered to a new item.
class ModGlobale {
public:
    // "{" and 32 letters A-Z or digits in 8 groups of 4 joined by "-", then "}": 41 characters.
    static QString NuovoIdentificativo();
    // A random whole number from min to max inclusive.
    static int NumeroCasuale(qint16 min, qint16 max);

    // The date-time the item dialog offers for an item without a date.
    static QDateTime DataUltimoItem();
    static void ImpostaDataUltimoItem(const QDateTime& valore);
};
