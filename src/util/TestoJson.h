// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QStringView>

// JSON strings written straight into a buffer, byte for byte as QJsonDocument writes them:
// a large document is written as it goes instead of being built as a tree of values first.
class TestoJson {
public:
    // Appends the string literal of testo, quotes included, as UTF-8: quotation mark, backslash
    // and the control characters escaped (\b \f \n \r \t, the others as \u00XX), a surrogate
    // that is not part of a pair as \uXXXX.
    static void AggiungiStringa(QByteArray& json, QStringView testo);
    // The same literal written from destinazione on, which has room for SpazioMassimo bytes;
    // returns the end of what it wrote.
    static char* ScriviStringa(char* destinazione, QStringView testo);
    // At most six bytes for each UTF-16 unit (\u00XX, or a lone surrogate as \uXXXX; a pair
    // takes four bytes of UTF-8 for its two units), and the two quotes.
    static constexpr qsizetype SpazioMassimo(qsizetype unita) { return unita * 6 + 2; }
};
