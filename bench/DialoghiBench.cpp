// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialoghiBench.h"

DialoghiBench::DialoghiBench() {
    Dialoghi::Imposta(this);
}

DialoghiBench::~DialoghiBench() {
    Dialoghi::Imposta(nullptr);
}

RispostaMessaggio DialoghiBench::MessaggioDettagliato(const QString& testo,
                                                      PulsantiMessaggio pulsanti, IconaMessaggio,
                                                      const QString& titolo, const QString&) {
    if (pulsanti != PulsantiMessaggio::SiNo) {
        qFatal("Messaggio inatteso durante la misura: %s: %s", qPrintable(titolo),
               qPrintable(testo));
    }
    return RispostaMessaggio::Si;
}

std::optional<QString> DialoghiBench::ApriFile(const RichiestaFile& richiesta) {
    qFatal("Finestra di apertura inattesa durante la misura: %s", qPrintable(richiesta.titolo));
}

std::optional<QString> DialoghiBench::SalvaFile(const RichiestaFile& richiesta) {
    qFatal("Finestra di salvataggio inattesa durante la misura: %s", qPrintable(richiesta.titolo));
}
