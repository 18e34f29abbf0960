// SPDX-License-Identifier: GPL-3.0-or-later
#include "AperturaRegistrata.h"

// Takes over document opening while it exists; Apri records each request before it reads the
// queue, so a request answered by a thrown error still shows in Richieste.
AperturaRegistrata::AperturaRegistrata() {
    AperturaDocumenti::Imposta(this);
}

AperturaRegistrata::~AperturaRegistrata() {
    AperturaDocumenti::Imposta(nullptr);
}

EsitoApertura AperturaRegistrata::Apri(const QString& documento, const QString& cartellaLavoro) {
    m_richieste.append({documento, cartellaLavoro});
    if (m_risposte.isEmpty()) {
        return EsitoApertura::Riuscita;
    }
    const auto risposta = m_risposte.dequeue();
    if (const auto* errore = std::get_if<QzErrore>(&risposta)) {
        throw *errore;
    }
    return std::get<EsitoApertura>(risposta);
}
