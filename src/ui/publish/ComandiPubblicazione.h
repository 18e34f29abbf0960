// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/FabbricaTrasporto.h"
#include "publish/ProfiloPubblicazione.h"
#include "publish/Trasporto.h"

#include <QString>
#include <functional>
#include <optional>

class FrmImpostazioniPubblicazione;
class FrmMain;

// The window's two publishing commands: "Pubblica..." uploads the saved feed, its page when
// the profile names one and first the media files new or changed on that server, with a
// progress dialog while the window keeps answering;
// "Impostazioni di pubblicazione..." edits the profile kept for the feed file. A server seen
// for the first time is trusted only when the user says so, after seeing its fingerprint.
class ComandiPubblicazione {
public:
    // How a password is asked when the keyring has none: nothing when the user cancels.
    using RichiestaPassword = std::function<std::optional<QString>(const QString& server)>;

    ComandiPubblicazione(FrmMain& finestra, FabbricaTrasporto trasporto);

    void mnPubblica_Click() { Pubblica(); }
    void mnImpostazioniPubblicazione_Click() { ImpostaProfilo(); }

    // Whether it was given a transfer.
    bool Disponibile() const { return static_cast<bool>(m_trasporto); }

    // True when the files are on the server.
    bool Pubblica();
    // True when a profile was saved.
    bool ImpostaProfilo();

    // The feed was saved under another name: the profile and the record of media files kept
    // for the old file are kept for the new one too, which the document now is.
    static void SalvatoConNome(const QString& prima, const QString& dopo);

    // Tests answer the password prompt; nullptr-like empty function restores the real one.
    static void ImpostaRichiestaPassword(RichiestaPassword richiesta);

private:
    using Compito = std::function<void(const ProfiloPubblicazione& profilo,
                                       const Trasporto::Avanzamento& avanzamento)>;

    std::optional<QString> Password(const ProfiloPubblicazione& profilo, const QString& digitata);
    // Runs the task off the window's thread and waits for it while events go on, with a
    // dialog that cancels it (over the window, or over the settings for a test of the
    // connection), as does closing the window, which closes the dialog. A server not yet
    // trusted is offered to the user, and trusted through `fidati`.
    // `file` are those a publication uploads, for the progress in total.
    void Esegui(ProfiloPubblicazione& profilo, const Compito& compito, bool prova,
                const std::function<void(const ProfiloPubblicazione&)>& fidati,
                const std::vector<FileDaPubblicare>& file = {});
    void EseguiUnaVolta(const ProfiloPubblicazione& profilo, const Compito& compito, bool prova,
                        const std::vector<FileDaPubblicare>& file);
    void ProvaConnessione(FrmImpostazioniPubblicazione& dialogo);

    FrmMain& m_finestra;
    FabbricaTrasporto m_trasporto;
};
