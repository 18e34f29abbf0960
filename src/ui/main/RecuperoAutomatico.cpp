// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/RecuperoAutomatico.h"

#include "format/CopiaRecupero.h"
#include "model/DocumentoRss.h"
#include "util/QzErrore.h"

#include <memory>

namespace {
CopiaRecupero::Istantanea Fotografa(const DocumentoRss& documento, const QString& percorso) {
    return {percorso, documento.IntestazioneDaScrivere(), documento.ImmagineDaScrivere(),
            documento.Items()};
}
} // namespace

RecuperoAutomatico::RecuperoAutomatico(DocumentoRss& documento, std::function<QString()> percorso,
                                       QObject* parent)
    : QObject(parent), m_documento(documento), m_percorso(std::move(percorso)) {
    m_lavoratore.setMaxThreadCount(1);
    m_attesa.setSingleShot(true);
    m_attesa.setInterval(AttesaMs);
    connect(&m_attesa, &QTimer::timeout, this, &RecuperoAutomatico::Scrivi);
    connect(&m_documento, &DocumentoRss::Cambiato, this, &RecuperoAutomatico::Pianifica);
    connect(&m_documento, &DocumentoRss::ModificatoCambiato, this, [this](bool modificato) {
        if (modificato) {
            Pianifica();
        } else {
            Scarta();
        }
    });
}

RecuperoAutomatico::~RecuperoAutomatico() {
    m_lavoratore.waitForDone();
}

void RecuperoAutomatico::Pianifica() {
    if (m_documento.Modificato()) {
        m_attesa.start();
    }
}

void RecuperoAutomatico::Scrivi() {
    if (!m_documento.Modificato()) {
        return;
    }
    auto istantanea =
        std::make_shared<const CopiaRecupero::Istantanea>(Fotografa(m_documento, m_percorso()));
    m_lavoratore.start([this, istantanea] {
        try {
            CopiaRecupero::Scrivi(*istantanea);
            emit Scritta();
        } catch (const QzErrore&) {
            // A copy that cannot be written is tried again at the next change; nothing to say.
        }
    });
}

void RecuperoAutomatico::ScriviOra() {
    m_attesa.stop();
    m_lavoratore.waitForDone();
    if (m_documento.Modificato()) {
        try {
            CopiaRecupero::Scrivi(Fotografa(m_documento, m_percorso()));
        } catch (const QzErrore&) {
            // The program ends all the same: the last copy written, if any, stays.
        }
    }
}

void RecuperoAutomatico::Scarta() {
    m_attesa.stop();
    m_lavoratore.start([] { CopiaRecupero::Elimina(); });
}

void RecuperoAutomatico::Attendi() {
    m_lavoratore.waitForDone();
}
