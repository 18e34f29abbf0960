// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/IndirizzoWeb.h"

#include <QUrl>

bool IndirizzoWeb::Assoluto(const QString& testo) {
    const QUrl indirizzo(testo, QUrl::StrictMode);
    return indirizzo.isValid() && !indirizzo.host().isEmpty() &&
           (indirizzo.scheme() == QLatin1String("http") ||
            indirizzo.scheme() == QLatin1String("https"));
}
