// SPDX-License-Identifier: GPL-3.0-or-later
// ToDate on arbitrary text: it returns a valid date-time or throws QzErrore; a date it returns
// in the years the program writes with four digits (1 to 9999, "0049" for 49) reads back from its
// own RFC 822 text to the same second; the display form of any text never throws.

#include "model/ClsUTC.h"
#include "util/QzErrore.h"

#include <QString>
#include <cstdint>
#include <cstdlib>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    const QString testo =
        QString::fromUtf8(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(dimensione));
    static const ClsUTC utc;
    std::optional<QDateTime> letta;
    try {
        letta = utc.ToDate(testo);
    } catch (const QzErrore&) {
        // Refused texts are the caller's to report.
    }
    if (letta) {
        if (!letta->isValid()) {
            std::abort();
        }
        // Outside the guard: a date of its own that ToDate refuses is a fault too.
        const int anno = letta->date().year();
        if (anno >= 1 && anno <= 9999 && utc.ToDate(utc.GetDataUtc(*letta)) != *letta) {
            std::abort();
        }
    }
    ClsUTC::FormaVisualizzata(testo);
    return 0;
}
