// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Dialoghi.h"

// The boxes of a benchmark run: a Yes/No question gets the answer given (Yes, for the delete
// question, unless told), a save dialog the file given; any other box, or a save dialog with
// no file given, means the run measures something else, and ends it. Installs itself while it
// lives.
class DialoghiBench : public Dialoghi {
public:
    DialoghiBench();
    ~DialoghiBench() override;

    static DialoghiBench& Corrente();
    void Rispondi(RispostaMessaggio risposta) { m_risposta = risposta; }
    void SalvaIn(const QString& percorso) { m_salvaIn = percorso; }

    RispostaMessaggio MessaggioDettagliato(const QString& testo, PulsantiMessaggio pulsanti,
                                           IconaMessaggio icona, const QString& titolo,
                                           const QString& dettaglio) override;
    std::optional<QString> ApriFile(const RichiestaFile& richiesta) override;
    std::optional<QString> SalvaFile(const RichiestaFile& richiesta) override;

private:
    RispostaMessaggio m_risposta = RispostaMessaggio::Si;
    QString m_salvaIn;
};
