// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AvvioGrafico.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <unistd.h>

namespace {

QtMessageHandler precedente = nullptr;

void Gestore(QtMsgType tipo, const QMessageLogContext& contesto, const QString& testo) {
    if (tipo != QtFatalMsg) {
        precedente(tipo, contesto, testo);
        return;
    }
    // As RigaDiComando lets Qt's diagnostics through.
    if (qEnvironmentVariableIsSet("QT_DEBUG_PLUGINS") ||
        qEnvironmentVariableIsSet("QT_LOGGING_RULES")) {
        std::fprintf(stderr, "%s\n", testo.toLocal8Bit().constData());
    }
    std::fputs("qztessavo: nessuno schermo su cui aprire la finestra (DISPLAY o WAYLAND_DISPLAY; "
               "dettagli con QT_DEBUG_PLUGINS=1)\n",
               stderr);
    std::fflush(stderr);
    // Qt is half made: nothing of it may run again, not even the destructors at exit.
    _exit(1);
}

} // namespace

AvvioGrafico::AvvioGrafico() {
    precedente = qInstallMessageHandler(Gestore);
}

AvvioGrafico::~AvvioGrafico() {
    qInstallMessageHandler(precedente);
}
