// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/Trasporto.h"

#include <QObject>
#include <atomic>
#include <exception>
#include <functional>

class QThread;

// A transfer run on a thread of its own, so the window keeps answering: its progress and its
// end arrive as signals on the thread that made it, a cancel is a flag the transfer reads.
class LavoroPubblicazione : public QObject {
    Q_OBJECT

public:
    using Compito = std::function<void(const Trasporto::Avanzamento& avanzamento)>;

    explicit LavoroPubblicazione(Compito compito, QObject* parent = nullptr);
    // Waits for the thread.
    ~LavoroPubblicazione() override;

    void Avvia();
    void Annulla() { m_annullato = true; }
    // Blocks until the task has ended.
    void Attendi();
    // After Terminato: throws what the task threw, if anything.
    void Rilancia() const;

signals:
    void Avanzamento(const QString& nome, qint64 inviati, qint64 totale);
    void Terminato();

private:
    bool Riferisci(const QString& nome, qint64 inviati, qint64 totale);

    Compito m_compito;
    std::atomic<bool> m_annullato = false;
    std::exception_ptr m_errore;
    QThread* m_filo = nullptr;
    // Read and written on the transfer's thread only.
    QString m_ultimoNome;
    qint64 m_ultimoInviato = -1;
};
