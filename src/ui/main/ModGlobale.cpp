// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/ModGlobale.h"

#include <QRandomGenerator>
#include <cmath>

namespace {
QDateTime& DataUltimo() {
    static QDateTime valore = QDateTime::currentDateTime();
    return valore;
}
} // namespace

QString ModGlobale::NuovoIdentificativo() {
    static const QString caratteri = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    QString risultato;
    risultato.reserve(41);
    risultato.append(u'{');
    for (int k = 1; k <= 32; ++k) {
        risultato.append(caratteri.at(NumeroCasuale(0, 35)));
        if (k % 4 == 0 && k != 32) {
            risultato.append(u'-');
        }
    }
    risultato.append(u'}');
    return risultato;
}

int ModGlobale::NumeroCasuale(qint16 min, qint16 max) {
    // The generator is seeded by Qt from the system; double precision keeps r below 1, so the
    // result never passes max.
    const double r = QRandomGenerator::global()->generateDouble();
    return static_cast<int>(std::floor((max - min + 1) * r + min));
}

QDateTime ModGlobale::DataUltimoItem() {
    return DataUltimo();
}

void ModGlobale::ImpostaDataUltimoItem(const QDateTime& valore) {
    DataUltimo() = valore;
}
