// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Dialoghi.h"

// The boxes of a benchmark run: the delete question is answered Yes, any other box or file
// dialog means the run measures something else, and ends it. Installs itself while it lives.
class DialoghiBench : public Dialoghi {
public:
    DialoghiBench();
    ~DialoghiBench() override;

    RispostaMessaggio MessaggioDettagliato(const QString& testo, PulsantiMessaggio pulsanti,
                                           IconaMessaggio icona, const QString& titolo,
                                           const QString& dettaglio) override;
    std::optional<QString> ApriFile(const RichiestaFile& richiesta) override;
    std::optional<QString> SalvaFile(const RichiestaFile& richiesta) override;
};
