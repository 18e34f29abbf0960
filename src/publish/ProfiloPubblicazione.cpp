// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/ProfiloPubblicazione.h"

#include "publish/Impronta.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const QString Sezione = QStringLiteral("pubblicazione");

[[noreturn]] void NonValido(const QString& descrizione) {
    throw QzErrore(TabellaErrori::ProfiloNonValido,
                   QStringLiteral("Profilo di pubblicazione non valido: ") + descrizione);
}

bool HaControllo(const QString& testo) {
    for (const QChar carattere : testo) {
        if (carattere.category() == QChar::Other_Control) {
            return true;
        }
    }
    return false;
}

// A remote name is one file in the remote folder: commands sent to the server carry it, so it
// can name no other place and hold nothing that would end a command.
void ControllaNome(const QString& chiave, const QString& nome) {
    if (nome.isEmpty() || nome == u'.' || nome == QStringLiteral("..") || nome.contains(u'/') ||
        nome.contains(u'\\') || nome.contains(u'"') || HaControllo(nome)) {
        NonValido(QStringLiteral("la chiave %1 deve essere il nome di un file, senza cartelle.")
                      .arg(chiave));
    }
}

bool LeggiBooleano(const QSettings& impostazioni, const QString& chiave, bool predefinito) {
    const QString testo = impostazioni.value(chiave).toString().trimmed().toLower();
    if (testo.isEmpty()) {
        return predefinito;
    }
    if (testo == QStringLiteral("true")) {
        return true;
    }
    if (testo == QStringLiteral("false")) {
        return false;
    }
    NonValido(QStringLiteral("la chiave %1 vale true o false.").arg(chiave));
}

} // namespace

ProfiloPubblicazione ProfiloPubblicazione::DaFile(const QString& percorso) {
    if (!QFileInfo(percorso).isFile()) {
        throw QzErrore(TabellaErrori::ProfiloNonValido,
                       percorso + QStringLiteral(": impossibile trovare il profilo di "
                                                 "pubblicazione."));
    }
    QSettings file(percorso, QSettings::IniFormat);
    if (file.status() != QSettings::NoError || !file.childGroups().contains(Sezione)) {
        NonValido(percorso + QStringLiteral(" non ha la sezione [pubblicazione]."));
    }
    file.beginGroup(Sezione);
    ProfiloPubblicazione profilo = Leggi(file);
    file.endGroup();
    return profilo;
}

ProfiloPubblicazione ProfiloPubblicazione::Leggi(QSettings& impostazioni) {
    ProfiloPubblicazione profilo;
    profilo.protocollo =
        ProtocolloDaNome(impostazioni.value(QStringLiteral("protocollo")).toString());
    profilo.host = impostazioni.value(QStringLiteral("host")).toString().trimmed();
    const QString porta = impostazioni.value(QStringLiteral("porta")).toString().trimmed();
    if (!porta.isEmpty()) {
        bool numero = false;
        profilo.porta = porta.toInt(&numero);
        if (!numero || profilo.porta < 0 || profilo.porta > 65535) {
            NonValido(QStringLiteral("la chiave porta vale un numero da 1 a 65535."));
        }
    }
    profilo.cartella = impostazioni.value(QStringLiteral("cartella")).toString().trimmed();
    profilo.nomeFeed = impostazioni.value(QStringLiteral("nomefeed")).toString().trimmed();
    profilo.nomePagina = impostazioni.value(QStringLiteral("nomepagina")).toString().trimmed();
    profilo.utente = impostazioni.value(QStringLiteral("utente")).toString().trimmed();
    profilo.passivo = LeggiBooleano(impostazioni, QStringLiteral("passivo"), true);
    const QString impronta = impostazioni.value(QStringLiteral("impronta")).toString();
    profilo.impronta = impronta.trimmed().isEmpty() ? QString() : Impronta::Normalizza(impronta);
    return profilo;
}

void ProfiloPubblicazione::Scrivi(QSettings& impostazioni) const {
    impostazioni.setValue(QStringLiteral("protocollo"), NomeProtocollo(protocollo));
    impostazioni.setValue(QStringLiteral("host"), host);
    impostazioni.setValue(QStringLiteral("porta"), porta == 0 ? QString() : QString::number(porta));
    impostazioni.setValue(QStringLiteral("cartella"), cartella);
    impostazioni.setValue(QStringLiteral("nomefeed"), nomeFeed);
    impostazioni.setValue(QStringLiteral("nomepagina"), nomePagina);
    impostazioni.setValue(QStringLiteral("utente"), utente);
    impostazioni.setValue(QStringLiteral("passivo"),
                          passivo ? QStringLiteral("true") : QStringLiteral("false"));
    impostazioni.setValue(QStringLiteral("impronta"), impronta);
}

void ProfiloPubblicazione::Controlla() const {
    if (host.isEmpty() || HaControllo(host) || host.contains(u'/') || host.contains(u'@') ||
        host.contains(u' ')) {
        NonValido(QStringLiteral("la chiave host deve indicare il server."));
    }
    if (HaControllo(cartella) || cartella.contains(u'"') || cartella.contains(u'\\')) {
        NonValido(QStringLiteral("la chiave cartella contiene caratteri non ammessi."));
    }
    for (const QString& parte : cartella.split(u'/', Qt::SkipEmptyParts)) {
        if (parte == u'.' || parte == QStringLiteral("..")) {
            NonValido(QStringLiteral("la chiave cartella non può contenere . o .."));
        }
    }
    ControllaNome(QStringLiteral("nomefeed"), nomeFeed);
    if (!nomePagina.isEmpty()) {
        ControllaNome(QStringLiteral("nomepagina"), nomePagina);
    }
    if (HaControllo(utente) || utente.contains(u':')) {
        NonValido(QStringLiteral("la chiave utente contiene caratteri non ammessi."));
    }
}

int ProfiloPubblicazione::PortaEffettiva() const {
    return porta > 0 ? porta : PortaPredefinita(protocollo);
}

QString ProfiloPubblicazione::ChiavePortachiavi() const {
    return QStringLiteral("%1://%2@%3").arg(NomeProtocollo(protocollo), utente, NomeServer());
}

QString ProfiloPubblicazione::NomeServer() const {
    const QString nome = host.contains(u':') ? u'[' + host + u']' : host;
    return nome + u':' + QString::number(PortaEffettiva());
}

QString ProfiloPubblicazione::NomeProtocollo(Protocollo protocollo) {
    switch (protocollo) {
    case Protocollo::Ftp:
        return QStringLiteral("ftp");
    case Protocollo::Ftps:
        return QStringLiteral("ftps");
    case Protocollo::Sftp:
        return QStringLiteral("sftp");
    case Protocollo::Webdav:
        return QStringLiteral("webdav");
    }
    return {};
}

ProfiloPubblicazione::Protocollo ProfiloPubblicazione::ProtocolloDaNome(const QString& nome) {
    const QString chiave = nome.trimmed().toLower();
    for (const Protocollo protocollo :
         {Protocollo::Ftp, Protocollo::Ftps, Protocollo::Sftp, Protocollo::Webdav}) {
        if (chiave == NomeProtocollo(protocollo)) {
            return protocollo;
        }
    }
    NonValido(QStringLiteral("la chiave protocollo vale ftp, ftps, sftp o webdav."));
}

int ProfiloPubblicazione::PortaPredefinita(Protocollo protocollo) {
    switch (protocollo) {
    case Protocollo::Ftp:
    case Protocollo::Ftps:
        return 21;
    case Protocollo::Sftp:
        return 22;
    case Protocollo::Webdav:
        return 443;
    }
    return 0;
}
