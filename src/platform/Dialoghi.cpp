// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Dialoghi.h"

#include "platform/CartellaDialoghi.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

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

namespace {
QString SceltaOAnnullamento(const std::optional<QString>& scelto) {
    if (!scelto) {
        throw QzErrore(TabellaErrori::Annullato);
    }
    return *scelto;
}
} // namespace

QString Dialoghi::ScegliFileDaAprire(const RichiestaFile& richiesta) {
    const QString scelto = SceltaOAnnullamento(ApriFile(richiesta));
    CartellaDialoghi::Ricorda(scelto);
    return scelto;
}

QString Dialoghi::ScegliFileDaSalvare(const RichiestaFile& richiesta) {
    const QString scelto = SceltaOAnnullamento(SalvaFile(richiesta));
    CartellaDialoghi::Ricorda(scelto);
    return scelto;
}
