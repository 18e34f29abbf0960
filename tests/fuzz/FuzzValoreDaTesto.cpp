// SPDX-License-Identifier: GPL-3.0-or-later
// The numeric control's reading of a text, under locales with different separators and digits:
// always a finite number, 0 for any text that is not one, and never a negative zero.

#include "ui/controls/QZInputNumerico.h"

#include <QLocale>
#include <QString>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

const std::array<QLocale, 6>& Locali() {
    static const std::array<QLocale, 6> locali = {QLocale(QLocale::C),
                                                  QLocale(QLocale::Italian, QLocale::Italy),
                                                  QLocale(QLocale::German, QLocale::Switzerland),
                                                  QLocale(QLocale::French, QLocale::France),
                                                  QLocale(QLocale::Arabic, QLocale::Egypt),
                                                  QLocale(QLocale::English, QLocale::India)};
    return locali;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    if (dimensione == 0) {
        return 0;
    }
    QLocale::setDefault(Locali().at(dati[0] % Locali().size()));
    const QString testo = QString::fromUtf8(reinterpret_cast<const char*>(dati) + 1,
                                            static_cast<qsizetype>(dimensione - 1));
    const double v = QZInputNumerico::ValoreDaTesto(testo);
    if (!std::isfinite(v) || (v == 0 && std::signbit(v))) {
        std::abort();
    }
    return 0;
}
