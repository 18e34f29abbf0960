// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ComandoPubblica.h"

#include "publish/ArchivioProfili.h"
#include "publish/ErroreImpronta.h"
#include "publish/PasswordProtetta.h"
#include "publish/PianoPubblicazione.h"
#include "publish/Portachiavi.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QTextStream>

#include <cstdio>

namespace {

ProfiloPubblicazione Profilo(const QString& feed, const QString& fileProfilo) {
    if (!fileProfilo.isEmpty()) {
        return ProfiloPubblicazione::DaFile(fileProfilo);
    }
    const std::optional<ProfiloPubblicazione> tenuto = ArchivioProfili::Leggi(feed);
    if (!tenuto) {
        throw QzErrore(TabellaErrori::ProfiloNonValido,
                       feed + QStringLiteral(": nessun profilo di pubblicazione. Impostarlo "
                                             "nell'editor (File, Impostazioni di pubblicazione) "
                                             "o indicarlo con --profile."));
    }
    return *tenuto;
}

QString Password(const ProfiloPubblicazione& profilo) {
    const QByteArray ambiente = qgetenv("QZTESSAVO_PASSWORD");
    if (!ambiente.isEmpty()) {
        return QString::fromLocal8Bit(ambiente);
    }
    if (const std::optional<QString> tenuta =
            Portachiavi::Corrente().Leggi(profilo.ChiavePortachiavi())) {
        return *tenuta;
    }
    if (profilo.protocollo == ProfiloPubblicazione::Protocollo::Sftp) {
        // The SSH keys of the user may let them in.
        return {};
    }
    throw QzErrore(TabellaErrori::PasswordMancante,
                   QStringLiteral("Nessuna password per %1: salvarla nel portachiavi dalle "
                                  "impostazioni di pubblicazione dell'editor o indicarla nella "
                                  "variabile d'ambiente QZTESSAVO_PASSWORD.")
                       .arg(profilo.ChiavePortachiavi()));
}

} // namespace

void ComandoPubblica::Esegui(const QString& feed, bool pagina, bool media,
                             const QString& fileProfilo, const FabbricaTrasporto& trasporto) {
    const ProfiloPubblicazione profilo = Profilo(feed, fileProfilo);
    profilo.Controlla();
    PianoPubblicazione piano(feed, profilo, pagina, media);
    const std::unique_ptr<Trasporto> invio = trasporto();
    if (profilo.protocollo == ProfiloPubblicazione::Protocollo::Ftp) {
        QTextStream(stderr) << QStringLiteral(
            "Attenzione: FTP invia il nome utente, la password e i file in chiaro; usare FTPS o "
            "SFTP se il server li offre.\n");
    }
    QStringList pubblicati;
    try {
        PasswordProtetta password;
        password.Imposta(Password(profilo));
        pubblicati = invio->Pubblica(profilo, password.Testo(), piano.File(), {});
    } catch (const ErroreImpronta& errore) {
        if (errore.ECambiata()) {
            throw;
        }
        throw QzErrore(errore.Numero(), errore.Descrizione(),
                       QStringLiteral("Per considerarlo attendibile, dopo averla verificata, "
                                      "indicare l'impronta nella chiave impronta del profilo."));
    }
    QTextStream uscita(stdout);
    for (const QString& indirizzo : pubblicati) {
        uscita << QStringLiteral("Pubblicato: ") << indirizzo << u'\n';
    }
    uscita.flush();
    // The files are on the server; a record that cannot be written only means that the next
    // publication uploads them again.
    try {
        piano.Riuscito();
    } catch (const QzErrore& errore) {
        QTextStream(stderr) << QStringLiteral("Attenzione: ") << errore.Descrizione() << u'\n';
    }
}
