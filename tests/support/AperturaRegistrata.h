// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/AperturaDocumenti.h"
#include "util/QzErrore.h"

#include <QList>
#include <QQueue>
#include <variant>

// Records every request to open a document or address and launches nothing. Answers from a
// queue of outcomes and errors, and with success when the queue is empty. Installs itself
// while it lives.
class AperturaRegistrata : public AperturaDocumenti {
public:
    struct Richiesta {
        QString documento;
        QString cartellaLavoro;
    };

    AperturaRegistrata();
    ~AperturaRegistrata() override;

    void AccodaEsito(EsitoApertura esito) { m_risposte.enqueue(esito); }
    // The next request throws this error.
    void AccodaErrore(const QzErrore& errore) { m_risposte.enqueue(errore); }

    const QList<Richiesta>& Richieste() const { return m_richieste; }

    EsitoApertura Apri(const QString& documento, const QString& cartellaLavoro) override;

private:
    QQueue<std::variant<EsitoApertura, QzErrore>> m_risposte;
    QList<Richiesta> m_richieste;
};
