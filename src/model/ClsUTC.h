// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// Converts between local date-times and RFC 822 texts such as "Sat, 11 Jun 2005 15:00:00 +0100".
class ClsUTC {
public:
    ClsUTC();

    // The RFC 822 text of a local date-time, with the zone's offset at that date-time. A date and
    // time the clocks skip are written as DataOraLocale takes them.
    // With locale false the instant is written on the UTC clock, zone "+0000".
    QString GetDataUtc(const QDateTime& valore, bool locale = true) const;
    // The local date-time an RFC 822 text stands for; a blank text gives DataZero().
    // Zones: numeric, or the names of RFC 822 (UT, GMT, EST ... PDT, military letters as UTC).
    // Throws QzErrore (4453, 4454, and 9, 13, 6 for missing tokens, a bad zone, overflow).
    QDateTime ToDate(const QString& testo) const;
    // The calendar day an RFC 822 text writes, from its day, month and year alone (neither its
    // time nor its zone moves it), when ToDate reads the text; nothing when ToDate throws. It
    // reads the text without converting it to local time, as a check of many dates wants.
    std::optional<QDate> DataLeggibile(const QString& testo) const;

    // The local date-time of a date and a time of day. A time the clocks skip when daylight
    // saving starts (02:30 when they go from 02:00 to 03:00) is the time as far after the skip
    // (03:30), never an invalid value.
    static QDateTime DataOraLocale(QDate data, QTime ora);
    // 30 December 1899 00:00:00, local time.
    static QDateTime DataZero();
    // "dd/MM/yyyy HH:mm:ss" of a date text, or the text unchanged when it does not read. Most
    // dates take the local zone as last read: RileggiFuso before a run of them.
    static QString FormaVisualizzata(const QString& testo);
    // The same, but nothing for an empty text: an item without a date shows none.
    static QString FormaVisualizzataSePresente(const QString& testo);
    // Has the C library read the local zone again, should it have changed since.
    static void RileggiFuso();
};
