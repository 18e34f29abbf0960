// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Dialoghi.h"

// Dialogs for a run that nobody watches: each message goes to stderr and is answered as if
// closed (OK, else Annulla, else No); file dialogs are cancelled.
class DialoghiSuStderr : public Dialoghi {
public:
    RispostaMessaggio MessaggioDettagliato(const QString& testo, PulsantiMessaggio pulsanti,
                                           IconaMessaggio icona, const QString& titolo,
                                           const QString& dettaglio) override;
    std::optional<QString> ApriFile(const RichiestaFile& richiesta) override;
    std::optional<QString> SalvaFile(const RichiestaFile& richiesta) override;
};
