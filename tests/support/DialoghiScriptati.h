// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Dialoghi.h"

#include <QList>
#include <QQueue>

// Records every box and file dialog and answers from queues. A box or dialog that nobody
// queued an answer for fails the running test. Installs itself while it lives.
class DialoghiScriptati : public Dialoghi {
public:
    struct Box {
        QString titolo;
        QString testo;
        IconaMessaggio icona;
        PulsantiMessaggio pulsanti;
        QString dettaglio;
    };
    struct DialogoFile {
        bool salva;
        RichiestaFile richiesta;
    };

    DialoghiScriptati();
    ~DialoghiScriptati() override;

    void AccodaRisposta(RispostaMessaggio risposta) { m_risposte.enqueue(risposta); }
    // A file name to choose, or nothing to cancel the dialog.
    void AccodaFile(std::optional<QString> file) { m_file.enqueue(std::move(file)); }
    // A number to choose, or nothing to cancel the question.
    void AccodaNumero(std::optional<int> numero) { m_numeri.enqueue(numero); }
    // A text to type, or nothing to cancel the question.
    void AccodaTesto(std::optional<QString> testo) { m_testi.enqueue(std::move(testo)); }
    const QList<RichiestaTesto>& Testi() const { return m_richiesteTesto; }
    // The answer of the next box with buttons of its own: a button's index, or nothing.
    void AccodaScelta(std::optional<int> scelta) { m_scelte.enqueue(scelta); }
    // The buttons of each such box, in the order asked, and its default; the box itself is in
    // Box_().
    const QList<QStringList>& Scelte() const { return m_pulsantiScelte; }
    const QList<int>& Predefiniti() const { return m_predefiniti; }

    const QList<Box>& Box_() const { return m_box; }
    const QList<DialogoFile>& DialoghiFile() const { return m_dialoghiFile; }
    const QList<RichiestaNumero>& Numeri() const { return m_richiesteNumero; }
    int RisposteInAttesa() const {
        return static_cast<int>(m_risposte.size() + m_file.size() + m_numeri.size() +
                                m_scelte.size() + m_testi.size());
    }
    void Azzera();

    RispostaMessaggio MessaggioDettagliato(const QString& testo, PulsantiMessaggio pulsanti,
                                           IconaMessaggio icona, const QString& titolo,
                                           const QString& dettaglio) override;
    std::optional<QString> ApriFile(const RichiestaFile& richiesta) override;
    std::optional<QString> SalvaFile(const RichiestaFile& richiesta) override;
    std::optional<int> ChiediNumero(const RichiestaNumero& richiesta) override;
    std::optional<QString> ChiediTesto(const RichiestaTesto& richiesta) override;
    std::optional<int> Scegli(const QString& testo, IconaMessaggio icona, const QString& titolo,
                              const QStringList& pulsanti, int predefinito = 0) override;

private:
    std::optional<QString> ProssimoFile(bool salva, const RichiestaFile& richiesta);

    QQueue<RispostaMessaggio> m_risposte;
    QQueue<std::optional<QString>> m_file;
    QList<Box> m_box;
    QList<DialogoFile> m_dialoghiFile;
    QQueue<std::optional<int>> m_numeri;
    QList<RichiestaNumero> m_richiesteNumero;
    QQueue<std::optional<QString>> m_testi;
    QList<RichiestaTesto> m_richiesteTesto;
    QQueue<std::optional<int>> m_scelte;
    QList<QStringList> m_pulsantiScelte;
    QList<int> m_predefiniti;
};
