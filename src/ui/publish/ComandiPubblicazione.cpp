// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/publish/ComandiPubblicazione.h"

#include "platform/Dialoghi.h"
#include "publish/ArchivioMedia.h"
#include "publish/ArchivioProfili.h"
#include "publish/ErroreImpronta.h"
#include "publish/LavoroPubblicazione.h"
#include "publish/PasswordProtetta.h"
#include "publish/PianoPubblicazione.h"
#include "publish/Portachiavi.h"
#include "ui/PuntatoreMouse.h"
#include "ui/main/FrmMain.h"
#include "ui/publish/FrmImpostazioniPubblicazione.h"
#include "ui/publish/FrmProgressoPubblicazione.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QInputDialog>

namespace {

ComandiPubblicazione::RichiestaPassword& RichiestaInstallata() {
    static ComandiPubblicazione::RichiestaPassword richiesta;
    return richiesta;
}

constexpr qsizetype NomiMostrati = 20;

} // namespace

ComandiPubblicazione::ComandiPubblicazione(FrmMain& finestra, FabbricaTrasporto trasporto)
    : m_finestra(finestra), m_trasporto(std::move(trasporto)) {}

void ComandiPubblicazione::ImpostaRichiestaPassword(RichiestaPassword richiesta) {
    RichiestaInstallata() = std::move(richiesta);
}

bool ComandiPubblicazione::Pubblica() {
    if (!m_finestra.ChiediSalvataggio()) {
        return false;
    }
    const QString feed = m_finestra.PercorsoCorrente();
    if (feed.isEmpty()) {
        Dialoghi::Corrente().Messaggio(QStringLiteral("Salvare il feed prima di pubblicarlo."),
                                       PulsantiMessaggio::Ok, IconaMessaggio::Informazione,
                                       QStringLiteral("Attenzione"));
        return false;
    }
    try {
        std::optional<ProfiloPubblicazione> profilo = ArchivioProfili::Leggi(feed);
        if (!profilo) {
            if (!ImpostaProfilo()) {
                return false;
            }
            profilo = ArchivioProfili::Leggi(feed);
        }
        profilo->Controlla();
        // Reading the media files through for their hashes takes a moment for large ones.
        PuntatoreMouse::Clessidra();
        PianoPubblicazione piano(feed, *profilo, !profilo->nomePagina.isEmpty(), true);
        PuntatoreMouse::Predefinito();
        const std::vector<FileDaPubblicare>& file = piano.File();
        PasswordProtetta password;
        password.Imposta(Password(*profilo, QString()));
        if (!password.Data()) {
            return false;
        }
        Esegui(
            *profilo,
            [this, &file, &password](const ProfiloPubblicazione& attuale,
                                     const Trasporto::Avanzamento& avanzamento) {
                m_trasporto()->Pubblica(attuale, password.Testo(), file, avanzamento);
            },
            false,
            [&feed](const ProfiloPubblicazione& fidato) { ArchivioProfili::Salva(feed, fidato); },
            file);
        QStringList nomi;
        QStringList media;
        for (const FileDaPubblicare& uno : file) {
            (uno.cartella ? media : nomi) << uno.remoto;
        }
        QString testo = QStringLiteral("Pubblicazione completata: %1 sul server %2.")
                            .arg(nomi.join(QStringLiteral(" e ")), profilo->NomeServer());
        if (!media.isEmpty()) {
            testo += QStringLiteral(" Caricati anche, prima del feed, i file nuovi o cambiati: %1.")
                         .arg(media.mid(0, NomiMostrati).join(QStringLiteral(", ")) +
                              (media.size() > NomiMostrati ? QStringLiteral("...") : QString()));
        }
        try {
            piano.Riuscito();
        } catch (const QzErrore& errore) {
            testo += QStringLiteral("\n\nNon è stato possibile annotare i file caricati, che la "
                                    "prossima pubblicazione caricherà di nuovo: ") +
                     errore.Descrizione();
        }
        Dialoghi::Corrente().Messaggio(testo, PulsantiMessaggio::Ok, IconaMessaggio::Informazione,
                                       QStringLiteral("Pubblica"));
        return true;
    } catch (const QzErrore& errore) {
        if (!errore.EAnnullamento()) {
            m_finestra.MostraErrore(errore);
        }
        return false;
    }
}

bool ComandiPubblicazione::ImpostaProfilo() {
    const QString feed = m_finestra.PercorsoCorrente();
    if (feed.isEmpty()) {
        Dialoghi::Corrente().Messaggio(
            QStringLiteral("Salvare il feed prima di impostarne la pubblicazione."),
            PulsantiMessaggio::Ok, IconaMessaggio::Informazione, QStringLiteral("Attenzione"));
        return false;
    }
    try {
        ProfiloPubblicazione profilo;
        profilo.nomeFeed = QFileInfo(feed).fileName();
        try {
            profilo = ArchivioProfili::Leggi(feed).value_or(profilo);
        } catch (const QzErrore& errore) {
            // A kept profile that cannot be read is shown, then edited from the defaults.
            m_finestra.MostraErrore(errore);
        }
        const bool tenuta = !profilo.host.isEmpty() &&
                            Portachiavi::Corrente().Leggi(profilo.ChiavePortachiavi()).has_value();
        FrmImpostazioniPubblicazione dialogo(profilo, tenuta, &m_finestra);
        dialogo.prova = [this](FrmImpostazioniPubblicazione& aperto) { ProvaConnessione(aperto); };
        if (dialogo.exec() != QDialog::Accepted) {
            return false;
        }
        const ProfiloPubblicazione nuovo = dialogo.Profilo();
        ArchivioProfili::Salva(feed, nuovo);
        if (!dialogo.Password().isEmpty() && dialogo.RicordaPassword() &&
            !Portachiavi::Corrente().Salva(nuovo.ChiavePortachiavi(), dialogo.Password())) {
            Dialoghi::Corrente().Messaggio(
                QStringLiteral("Nessun portachiavi disponibile: la password non è stata salvata "
                               "e verrà chiesta a ogni pubblicazione."),
                PulsantiMessaggio::Ok, IconaMessaggio::Informazione,
                QStringLiteral("Impostazioni di pubblicazione"));
        }
        return true;
    } catch (const QzErrore& errore) {
        m_finestra.MostraErrore(errore);
        return false;
    }
}

void ComandiPubblicazione::ProvaConnessione(FrmImpostazioniPubblicazione& dialogo) {
    try {
        ProfiloPubblicazione profilo = dialogo.Profilo();
        profilo.Controlla();
        PasswordProtetta password;
        password.Imposta(Password(profilo, dialogo.Password()));
        if (!password.Data()) {
            return;
        }
        QStringList nomi;
        Esegui(
            profilo,
            [this, &nomi, &password](const ProfiloPubblicazione& attuale,
                                     const Trasporto::Avanzamento& avanzamento) {
                nomi = m_trasporto()->Elenca(attuale, password.Testo(), avanzamento);
            },
            true,
            [&dialogo](const ProfiloPubblicazione& fidato) {
                dialogo.ImpostaImpronta(fidato.impronta);
            });
        QString testo = nomi.isEmpty()
                            ? QStringLiteral("Connessione riuscita. La cartella remota è vuota.")
                            : QStringLiteral("Connessione riuscita. La cartella remota contiene "
                                             "%1 elementi:\n")
                                      .arg(nomi.size()) +
                                  nomi.mid(0, NomiMostrati).join(u'\n');
        if (nomi.size() > NomiMostrati) {
            testo += QStringLiteral("\n...");
        }
        Dialoghi::Corrente().Messaggio(testo, PulsantiMessaggio::Ok, IconaMessaggio::Informazione,
                                       QStringLiteral("Prova connessione"));
    } catch (const QzErrore& errore) {
        if (!errore.EAnnullamento()) {
            m_finestra.MostraErrore(errore);
        }
    }
}

std::optional<QString> ComandiPubblicazione::Password(const ProfiloPubblicazione& profilo,
                                                      const QString& digitata) {
    if (!digitata.isEmpty()) {
        return digitata;
    }
    if (std::optional<QString> tenuta =
            Portachiavi::Corrente().Leggi(profilo.ChiavePortachiavi())) {
        return tenuta;
    }
    // No keyring, or nothing kept in it: asked each time.
    const QString server = profilo.utente + u'@' + profilo.NomeServer();
    if (RichiestaInstallata()) {
        return RichiestaInstallata()(server);
    }
    bool confermata = false;
    const bool s3 = profilo.protocollo == ProfiloPubblicazione::Protocollo::S3;
    const QString titolo = s3 ? QStringLiteral("Chiave segreta") : QStringLiteral("Password");
    const QString password =
        QInputDialog::getText(&m_finestra, titolo, titolo + QStringLiteral(" per ") + server + u':',
                              QLineEdit::Password, QString(), &confermata);
    if (!confermata) {
        return std::nullopt;
    }
    return password;
}

void ComandiPubblicazione::Esegui(ProfiloPubblicazione& profilo, const Compito& compito, bool prova,
                                  const std::function<void(const ProfiloPubblicazione&)>& fidati,
                                  const std::vector<FileDaPubblicare>& file) {
    for (;;) {
        try {
            EseguiUnaVolta(profilo, compito, prova, file);
            return;
        } catch (const ErroreImpronta& errore) {
            if (errore.ECambiata()) {
                throw;
            }
            const RispostaMessaggio risposta = Dialoghi::Corrente().Messaggio(
                errore.Descrizione() +
                    QStringLiteral("\n\nConsiderare attendibile questo server? Rispondere Sì solo "
                                   "se l'impronta è quella comunicata dal gestore del server."),
                PulsantiMessaggio::SiNo, IconaMessaggio::Domanda,
                QStringLiteral("Server non verificato"));
            if (risposta != RispostaMessaggio::Si) {
                throw QzErrore(TabellaErrori::Annullato);
            }
            profilo.impronta = errore.Impronta();
            fidati(profilo);
        }
    }
}

void ComandiPubblicazione::EseguiUnaVolta(const ProfiloPubblicazione& profilo,
                                          const Compito& compito, bool prova,
                                          const std::vector<FileDaPubblicare>& file) {
    LavoroPubblicazione lavoro([&profilo, &compito](const Trasporto::Avanzamento& avanzamento) {
        compito(profilo, avanzamento);
    });
    // The end may arrive while the dialog is being shown: a flag, not the order, decides.
    QEventLoop attesa;
    bool finito = false;
    QObject::connect(&lavoro, &LavoroPubblicazione::Terminato, &attesa, [&finito, &attesa] {
        finito = true;
        attesa.quit();
    });
    // The test of a connection runs over the settings dialog, and is cancelled there.
    QWidget* genitore = prova ? QApplication::activeModalWidget() : &m_finestra;
    FrmProgressoPubblicazione dialogo(genitore != nullptr ? genitore : &m_finestra);
    if (prova) {
        dialogo.SoloAttesa(QStringLiteral("Prova connessione"));
    }
    dialogo.ImpostaFile(file);
    QObject::connect(&lavoro, &LavoroPubblicazione::Avanzamento, &dialogo,
                     &FrmProgressoPubblicazione::Aggiorna);
    QObject::connect(&dialogo, &FrmProgressoPubblicazione::Annullato, &lavoro,
                     &LavoroPubblicazione::Annulla);
    lavoro.Avvia();
    dialogo.open();
    if (!finito) {
        attesa.exec();
    }
    if (!finito) {
        // The program is quitting, which ends every event loop: the transfer ends with it.
        lavoro.Annulla();
        lavoro.Attendi();
        throw QzErrore(TabellaErrori::Annullato);
    }
    lavoro.Rilancia();
}

void ComandiPubblicazione::SalvatoConNome(const QString& prima, const QString& dopo) {
    if (prima.isEmpty() || prima == dopo) {
        return;
    }
    try {
        if (const std::optional<ProfiloPubblicazione> profilo = ArchivioProfili::Leggi(prima)) {
            ArchivioProfili::Salva(dopo, *profilo);
        }
        ArchivioMedia::Copia(prima, dopo);
    } catch (const QzErrore& errore) {
        // The feed is saved; that its profile or media record did not follow is told, once.
        qzUtilita().PrintErrore(errore);
    }
}
