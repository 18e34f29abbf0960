// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Dialoghi.h"

// Message boxes and file dialogs of Qt, parented to the active window.
class DialoghiQt : public Dialoghi {
public:
    RispostaMessaggio MessaggioDettagliato(const QString& testo, PulsantiMessaggio pulsanti,
                                           IconaMessaggio icona, const QString& titolo,
                                           const QString& dettaglio) override;
    std::optional<QString> ApriFile(const RichiestaFile& richiesta) override;
    std::optional<QString> SalvaFile(const RichiestaFile& richiesta) override;
    std::optional<int> ChiediNumero(const RichiestaNumero& richiesta) override;
    std::optional<QString> ChiediTesto(const RichiestaTesto& richiesta) override;
    std::optional<int> Scegli(const QString& testo, IconaMessaggio icona, const QString& titolo,
                              const QStringList& pulsanti, int predefinito = 0) override;

    // "File RSS (*.rss; *.xml)|*.rss; *.xml|Tutti i File (*.*)|*.*" in Qt's form.
    static QStringList FiltriQt(const QString& filtro);

private:
    static std::optional<QString> MostraDialogoFile(const RichiestaFile& richiesta, bool salva);
};
