#pragma once

#include <QDateTime>
#include <QString>

// Converts between local date-times and RFC 822 texts such as "Sat, 11 Jun 2005 15:00:00 +0100".
class ClsUTC {
public:
    ClsUTC();

    // The RFC 822 text of a local date-time, with the zone's offset at that date-time.
    // With locale false the instant is written on the UTC clock, zone "+0000".
    QString GetDataUtc(const QDateTime& valore, bool locale = true) const;
    // The local date-time an RFC 822 text stands for; a blank text gives DataZero().
    // Throws QzErrore (4453, 4454, and 9, 13, 6 for missing tokens, a bad zone, overflow).
    QDateTime ToDate(const QString& testo) const;
    // The calendar day an RFC 822 text writes, from its day, month and year alone: neither its
    // time nor its zone moves it. Throws as ToDate does on those parts.
    QDate DataScritta(const QString& testo) const;

    // 30 December 1899 00:00:00, local time.
    static QDateTime DataZero();
    // "dd/MM/yyyy HH:mm:ss" of a date text, or the text unchanged when it does not read.
    static QString FormaVisualizzata(const QString& testo);
};
