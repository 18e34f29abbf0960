// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/CaricamentoDizionario.h"

#include "platform/ControlloOrtografico.h"

#include <QFuture>
#include <QPromise>

// Reads dictionaries on a pool thread and swaps each in on this object's thread. Richiedi numbers
// the request and queues a job; the job fulfils a promise, whose continuation calls Pronto. The
// counter is shared with the jobs, so an outdated request is dropped either before its reading or
// on arrival.
CaricamentoDizionario::CaricamentoDizionario() {
    // One reading at a time, in the order asked.
    m_lettura.setMaxThreadCount(1);
}

CaricamentoDizionario::~CaricamentoDizionario() = default;

void CaricamentoDizionario::Prepara() {
    if (!m_richiesto) {
        Richiedi(QString());
    }
}

void CaricamentoDizionario::Richiedi(const QString& lingua) {
    const QString dizionario = ControlloOrtografico::DizionarioDaUsare(lingua);
    // Before the first request m_richiesto is empty and equals no string, not even an empty one.
    if (m_richiesto == dizionario) {
        return;
    }
    m_richiesto = dizionario;
    m_inCarica = true;
    m_aggiunte.clear();
    const quint64 richiesta = ++*m_ultima;
    auto promessa = std::make_shared<QPromise<std::shared_ptr<ControlloOrtografico>>>();
    promessa->future().then(this, [this, richiesta](std::shared_ptr<ControlloOrtografico> nuovo) {
        Pronto(richiesta, std::move(nuovo));
    });
    // Where the user's words are is the application's to say, on its own thread.
    const QString personale = ControlloOrtografico::PercorsoPersonale();
    // The job captures copies and the shared counter, never this.
    m_lettura.start([promessa, ultima = m_ultima, richiesta, lingua, personale] {
        promessa->start();
        promessa->addResult(*ultima == richiesta
                                ? std::make_shared<ControlloOrtografico>(lingua, personale)
                                : nullptr);
        promessa->finish();
    });
}

void CaricamentoDizionario::Pronto(quint64 richiesta, std::shared_ptr<ControlloOrtografico> nuovo) {
    // A skipped job delivers null, but its number is no longer the last, so nuovo is not used
    // below.
    if (richiesta != *m_ultima) {
        return;
    }
    for (const QString& parola : std::as_const(m_aggiunte)) {
        nuovo->Accetta(parola);
    }
    m_aggiunte.clear();
    m_inCarica = false;
    m_corrente = nuovo->Dizionario().isEmpty() ? nullptr : std::move(nuovo);
    emit Cambiato();
}

void CaricamentoDizionario::AggiungiAlDizionario(const QString& parola) {
    if (m_corrente) {
        m_corrente->AggiungiAlDizionario(parola);
    }
    if (m_inCarica) {
        m_aggiunte.append(parola);
    }
}
