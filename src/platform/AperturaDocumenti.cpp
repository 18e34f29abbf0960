// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/AperturaDocumenti.h"

#include <QtGlobal>

namespace {
AperturaDocumenti* g_corrente = nullptr;
}

AperturaDocumenti& AperturaDocumenti::Corrente() {
    if (g_corrente == nullptr) {
        qFatal("Nessuna implementazione dell'apertura dei documenti installata");
    }
    return *g_corrente;
}

void AperturaDocumenti::Imposta(AperturaDocumenti* apertura) {
    g_corrente = apertura;
}
