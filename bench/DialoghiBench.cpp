// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialoghiBench.h"

DialoghiBench::DialoghiBench() {
    Dialoghi::Imposta(this);
}

DialoghiBench::~DialoghiBench() {
    Dialoghi::Imposta(nullptr);
}

DialoghiBench& DialoghiBench::Corrente() {
    return static_cast<DialoghiBench&>(Dialoghi::Corrente());
}

RispostaMessaggio DialoghiBench::MessaggioDettagliato(const QString& testo,
                                                      PulsantiMessaggio pulsanti, IconaMessaggio,
                                                      const QString& titolo, const QString&) {
    if (pulsanti != PulsantiMessaggio::SiNo) {
        qFatal("Messaggio inatteso durante la misura: %s: %s", qPrintable(titolo),
               qPrintable(testo));
    }
    return m_risposta;
}

std::optional<QString> DialoghiBench::ApriFile(const RichiestaFile& richiesta) {
    qFatal("Finestra di apertura inattesa durante la misura: %s", qPrintable(richiesta.titolo));
}

std::optional<QString> DialoghiBench::SalvaFile(const RichiestaFile& richiesta) {
    if (!m_salvaIn.isEmpty()) {
        return m_salvaIn;
    }
    qFatal("Finestra di salvataggio inattesa durante la misura: %s", qPrintable(richiesta.titolo));
}
