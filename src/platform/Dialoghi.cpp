#include "platform/Dialoghi.h"

#include <QtGlobal>

namespace {
Dialoghi* g_corrente = nullptr;
}

Dialoghi& Dialoghi::Corrente() {
    if (g_corrente == nullptr) {
        qFatal("Nessuna implementazione dei dialoghi installata");
    }
    return *g_corrente;
}

void Dialoghi::Imposta(Dialoghi* dialoghi) {
    g_corrente = dialoghi;
}
