// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/Portachiavi.h"

#include "publish/PortachiaviSistema.h"

namespace {
Portachiavi* installato = nullptr;
}

Portachiavi& Portachiavi::Corrente() {
    static PortachiaviSistema sistema;
    return installato != nullptr ? *installato : sistema;
}

void Portachiavi::Imposta(Portachiavi* portachiavi) {
    installato = portachiavi;
}
