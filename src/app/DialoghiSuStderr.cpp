// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DialoghiSuStderr.h"

#include <QTextStream>

#include <cstdio>

// Prints title, text and any detail to stderr, then picks an answer from the buttons alone, so
// callers never block and a question is never taken as agreed to.
RispostaMessaggio DialoghiSuStderr::MessaggioDettagliato(const QString& testo,
                                                         PulsantiMessaggio pulsanti, IconaMessaggio,
                                                         const QString& titolo,
                                                         const QString& dettaglio) {
    // Local, so its buffer is flushed when the method returns.
    QTextStream errori(stderr);
    errori << titolo << u'\n' << testo << u'\n';
    if (!dettaglio.isEmpty()) {
        errori << dettaglio << u'\n';
    }
    switch (pulsanti) {
    case PulsantiMessaggio::Ok:
        return RispostaMessaggio::Ok;
    case PulsantiMessaggio::SiNo:
        return RispostaMessaggio::No;
    // Both sets have a cancel button, so they share the answer after the switch.
    case PulsantiMessaggio::OkAnnulla:
    case PulsantiMessaggio::SiNoAnnulla:
        break;
    }
    return RispostaMessaggio::Annulla;
}

std::optional<QString> DialoghiSuStderr::ApriFile(const RichiestaFile&) {
    // No value means that no file was chosen.
    return std::nullopt;
}

std::optional<QString> DialoghiSuStderr::SalvaFile(const RichiestaFile&) {
    return std::nullopt;
}
