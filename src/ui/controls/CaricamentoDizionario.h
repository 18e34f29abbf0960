// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <atomic>
#include <memory>
#include <optional>

class ControlloOrtografico;

// The dictionary that the spelling uses, read by Hunspell on a thread of its own, so that a
// window shows and takes what the user types while its files are read. The dictionary in use
// changes only on the program's own thread, when the last one asked for is ready; until then the
// one before stays, or none: a word is marked only by a dictionary that is there.
class CaricamentoDizionario : public QObject {
    Q_OBJECT

public:
    CaricamentoDizionario();
    ~CaricamentoDizionario() override;

    // The dictionary for the language of a feed (Italian for none), unless it is the one in use
    // or already asked for.
    void Richiedi(const QString& lingua);
    // Italian, unless a dictionary was asked for already.
    void Prepara();
    // The dictionary in use; null while none is ready, or when the language has none installed.
    const ControlloOrtografico* Corrente() const { return m_corrente.get(); }
    // Whether the dictionary asked for last is still being read.
    bool InCarica() const { return m_inCarica; }
    // Into the dictionary in use and the user's file, and into the one being read, which may
    // have read the file before.
    void AggiungiAlDizionario(const QString& parola);

signals:
    // Another dictionary is in use: the words are to be checked again.
    void Cambiato();

private:
    void Pronto(quint64 richiesta, std::shared_ptr<ControlloOrtografico> nuovo);

    std::shared_ptr<ControlloOrtografico> m_corrente;
    std::optional<QString> m_richiesto;
    // The last request; one still waiting to be read when another comes is skipped.
    std::shared_ptr<std::atomic<quint64>> m_ultima = std::make_shared<std::atomic<quint64>>(0);
    bool m_inCarica = false;
    QStringList m_aggiunte;
    // Last, so that it goes first: a reading under way ends before the rest is freed.
    QThreadPool m_lettura;
};
