// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/LavoroPubblicazione.h"

#include <QThread>

namespace {
// Progress is passed on at this step, so a fast transfer does not flood the window with events.
constexpr qint64 Passo = 64 * 1024;
} // namespace

LavoroPubblicazione::LavoroPubblicazione(Compito compito, QObject* parent)
    : QObject(parent), m_compito(std::move(compito)) {}

LavoroPubblicazione::~LavoroPubblicazione() {
    if (m_filo != nullptr) {
        m_annullato = true;
        m_filo->wait();
        delete m_filo;
    }
}

void LavoroPubblicazione::Avvia() {
    m_filo = QThread::create([this] {
        try {
            m_compito([this](const QString& nome, qint64 inviati, qint64 totale) {
                return Riferisci(nome, inviati, totale);
            });
        } catch (...) {
            m_errore = std::current_exception();
        }
    });
    connect(m_filo, &QThread::finished, this, &LavoroPubblicazione::Terminato);
    m_filo->start();
}

void LavoroPubblicazione::Attendi() {
    if (m_filo != nullptr) {
        m_filo->wait();
    }
}

void LavoroPubblicazione::Rilancia() const {
    if (m_errore) {
        std::rethrow_exception(m_errore);
    }
}

bool LavoroPubblicazione::Riferisci(const QString& nome, qint64 inviati, qint64 totale) {
    if (nome != m_ultimoNome || inviati - m_ultimoInviato >= Passo ||
        (inviati == totale && inviati != m_ultimoInviato)) {
        m_ultimoNome = nome;
        m_ultimoInviato = inviati;
        emit Avanzamento(nome, inviati, totale);
    }
    return !m_annullato;
}
