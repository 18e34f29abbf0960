// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/IconaProgramma.h"

// The resources live in a static library: nothing would pull them in without this call.
static void CaricaRisorse() {
    Q_INIT_RESOURCE(risorse);
}

QIcon IconaProgramma::Icona() {
    static const bool caricate = (CaricaRisorse(), true);
    Q_UNUSED(caricate);
    return QIcon(QStringLiteral(":/icone/qztessavo.svg"));
}
