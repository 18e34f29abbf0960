// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/ProfiloPubblicazione.h"

#include "publish/Impronta.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>
#include <array>

#include <arpa/inet.h>

namespace {

const QString Sezione = QStringLiteral("pubblicazione");
// A profile is a few lines; anything larger is not one.
constexpr qint64 DimensioneMassimaFile = 64 * 1024;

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

bool LeggiBooleano(const ValoriProfilo::Valori& valori, const QString& chiave, bool predefinito) {
    const QString testo = valori.value(chiave).trimmed().toLower();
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

bool IndirizzoIp(const QString& testo, int famiglia) {
    std::array<unsigned char, sizeof(in6_addr)> indirizzo{};
    return inet_pton(famiglia, testo.toLatin1().constData(), indirizzo.data()) == 1 &&
           !HaControllo(testo) && testo.toLatin1() == testo.toUtf8();
}

// A host is a name or an address and nothing else: what follows it in an address (a port, a
// path, a fragment) would send the login elsewhere.
void ControllaHost(const QString& host) {
    if (host.isEmpty()) {
        NonValido(QStringLiteral("la chiave host deve indicare il server."));
    }
    if (host.startsWith(u'[') && host.endsWith(u']')) {
        if (IndirizzoIp(host.mid(1, host.size() - 2), AF_INET6)) {
            return;
        }
        NonValido(QStringLiteral("la chiave host non contiene un indirizzo IPv6 valido."));
    }
    if (IndirizzoIp(host, AF_INET)) {
        return;
    }
    if (IndirizzoIp(host, AF_INET6)) {
        NonValido(QStringLiteral("nella chiave host un indirizzo IPv6 va scritto tra parentesi "
                                 "quadre, per esempio [%1].")
                      .arg(host));
    }
    static const QRegularExpression etichetta(
        QStringLiteral("^[A-Za-z0-9_](?:[A-Za-z0-9_-]{0,61}[A-Za-z0-9_])?$"));
    const QByteArray ace = HaControllo(host) ? QByteArray() : QUrl::toAce(host);
    bool valido = !ace.isEmpty() && ace.size() <= 253;
    for (const QByteArray& parte : ace.split('.')) {
        valido = valido && etichetta.match(QString::fromLatin1(parte)).hasMatch();
    }
    if (!valido) {
        NonValido(QStringLiteral("la chiave host deve essere soltanto il nome o l'indirizzo del "
                                 "server, senza porta, cartella o altro (la porta va nella "
                                 "chiave porta)."));
    }
}

// A folder, or an S3 key prefix, names no place above it and holds nothing a command would end at.
void ControllaCartella(const QString& chiave, const QString& cartella) {
    if (HaControllo(cartella) || cartella.contains(u'"') || cartella.contains(u'\\')) {
        NonValido(QStringLiteral("la chiave %1 contiene caratteri non ammessi.").arg(chiave));
    }
    for (const QString& parte : cartella.split(u'/', Qt::SkipEmptyParts)) {
        if (parte == u'.' || parte == QStringLiteral("..")) {
            NonValido(QStringLiteral("la chiave %1 non può contenere . o ..").arg(chiave));
        }
    }
}

// The names every S3 service accepts for a bucket addressed in the path.
void ControllaS3(const ProfiloPubblicazione& profilo) {
    static const QRegularExpression bucket(QStringLiteral("^[a-z0-9][a-z0-9.-]{1,61}[a-z0-9]$"));
    if (!bucket.match(profilo.bucket).hasMatch() || profilo.bucket.contains(QStringLiteral(".."))) {
        NonValido(QStringLiteral("la chiave bucket deve essere il nome di un bucket: da 3 a 63 "
                                 "lettere minuscole, cifre, punti o trattini."));
    }
    // The region is part of what the requests are signed with.
    static const QRegularExpression regione(QStringLiteral("^[A-Za-z0-9_-]{0,64}$"));
    if (!regione.match(profilo.regione).hasMatch()) {
        NonValido(QStringLiteral("la chiave regione deve essere il nome di una regione, come "
                                 "eu-south-1."));
    }
    ControllaCartella(QStringLiteral("prefisso"), profilo.prefisso);
    if (profilo.utente.isEmpty()) {
        NonValido(QStringLiteral("la chiave utente deve indicare l'ID della chiave di accesso."));
    }
}

} // namespace

ProfiloPubblicazione ProfiloPubblicazione::DaFile(const QString& percorso) {
    QFile file(percorso);
    if (!QFileInfo(percorso).isFile() || !file.open(QIODevice::ReadOnly)) {
        throw QzErrore(TabellaErrori::ProfiloNonValido,
                       percorso + QStringLiteral(": impossibile trovare il profilo di "
                                                 "pubblicazione."));
    }
    const QByteArray testo = file.read(DimensioneMassimaFile + 1);
    if (testo.size() > DimensioneMassimaFile) {
        NonValido(percorso + QStringLiteral(" è troppo grande per un profilo."));
    }
    return DaValori(ValoriProfilo::DaTesto(testo, Sezione));
}

ProfiloPubblicazione ProfiloPubblicazione::Leggi(QSettings& impostazioni) {
    return DaValori(ValoriProfilo::DaImpostazioni(impostazioni));
}

ProfiloPubblicazione ProfiloPubblicazione::DaValori(const ValoriProfilo::Valori& valori) {
    for (auto voce = valori.begin(); voce != valori.end(); ++voce) {
        if (HaControllo(voce.value())) {
            NonValido(
                QStringLiteral("la chiave %1 contiene un carattere di controllo.").arg(voce.key()));
        }
    }
    ProfiloPubblicazione profilo;
    profilo.protocollo = ProtocolloDaNome(valori.value(QStringLiteral("protocollo")));
    profilo.host = valori.value(QStringLiteral("host")).trimmed();
    const QString porta = valori.value(QStringLiteral("porta")).trimmed();
    if (profilo.protocollo == Protocollo::S3) {
        // One address says it all: a host or a port besides it would leave one of them unused.
        if (!profilo.host.isEmpty() || !porta.isEmpty()) {
            NonValido(QStringLiteral("con il protocollo s3 il server si indica nella chiave "
                                     "endpoint, non nelle chiavi host e porta."));
        }
        profilo.ImpostaEndpoint(valori.value(QStringLiteral("endpoint")));
    } else if (!porta.isEmpty()) {
        bool numero = false;
        profilo.porta = porta.toInt(&numero);
        if (!numero || profilo.porta < 1 || profilo.porta > 65535) {
            NonValido(QStringLiteral("la chiave porta vale un numero da 1 a 65535."));
        }
    }
    profilo.cartella = valori.value(QStringLiteral("cartella")).trimmed();
    profilo.nomeFeed = valori.value(QStringLiteral("nomefeed")).trimmed();
    profilo.nomePagina = valori.value(QStringLiteral("nomepagina")).trimmed();
    profilo.utente = valori.value(QStringLiteral("utente")).trimmed();
    profilo.passivo = LeggiBooleano(valori, QStringLiteral("passivo"), true);
    profilo.cartellaMedia = valori.value(QStringLiteral("cartellamedia")).trimmed();
    profilo.indirizzoMedia = valori.value(QStringLiteral("indirizzomedia")).trimmed();
    profilo.cartellaMediaLocale = valori.value(QStringLiteral("cartellamedialocale")).trimmed();
    const QString impronta = valori.value(QStringLiteral("impronta"));
    profilo.impronta = impronta.trimmed().isEmpty() ? QString() : Impronta::Normalizza(impronta);
    profilo.regione = valori.value(QStringLiteral("regione")).trimmed();
    profilo.bucket = valori.value(QStringLiteral("bucket")).trimmed();
    profilo.prefisso = valori.value(QStringLiteral("prefisso")).trimmed();
    return profilo;
}

void ProfiloPubblicazione::Scrivi(QSettings& impostazioni) const {
    impostazioni.setValue(QStringLiteral("protocollo"), NomeProtocollo(protocollo));
    const bool s3 = protocollo == Protocollo::S3;
    impostazioni.setValue(QStringLiteral("endpoint"), s3 ? Endpoint() : QString());
    impostazioni.setValue(QStringLiteral("host"), s3 ? QString() : host);
    impostazioni.setValue(QStringLiteral("porta"),
                          porta == 0 || s3 ? QString() : QString::number(porta));
    impostazioni.setValue(QStringLiteral("cartella"), cartella);
    impostazioni.setValue(QStringLiteral("nomefeed"), nomeFeed);
    impostazioni.setValue(QStringLiteral("nomepagina"), nomePagina);
    impostazioni.setValue(QStringLiteral("utente"), utente);
    impostazioni.setValue(QStringLiteral("passivo"),
                          passivo ? QStringLiteral("true") : QStringLiteral("false"));
    impostazioni.setValue(QStringLiteral("impronta"), impronta);
    impostazioni.setValue(QStringLiteral("regione"), regione);
    impostazioni.setValue(QStringLiteral("bucket"), bucket);
    impostazioni.setValue(QStringLiteral("prefisso"), prefisso);
    impostazioni.setValue(QStringLiteral("cartellamedia"), cartellaMedia);
    impostazioni.setValue(QStringLiteral("indirizzomedia"), indirizzoMedia);
    impostazioni.setValue(QStringLiteral("cartellamedialocale"), cartellaMediaLocale);
}

void ProfiloPubblicazione::Controlla() const {
    ControllaHost(host);
    if (porta < 0 || porta > 65535) {
        NonValido(QStringLiteral("la chiave porta vale un numero da 1 a 65535."));
    }
    ControllaCartella(QStringLiteral("cartella"), cartella);
    ControllaCartella(QStringLiteral("cartellamedia"), cartellaMedia);
    if (!indirizzoMedia.isEmpty()) {
        const QUrl indirizzo(indirizzoMedia, QUrl::StrictMode);
        if (HaControllo(indirizzoMedia) || !indirizzo.isValid() || indirizzo.host().isEmpty() ||
            (indirizzo.scheme() != QStringLiteral("http") &&
             indirizzo.scheme() != QStringLiteral("https"))) {
            NonValido(QStringLiteral("la chiave indirizzomedia deve essere un indirizzo http o "
                                     "https completo, per esempio https://www.esempio.it/audio/."));
        }
    }
    ControllaNome(QStringLiteral("nomefeed"), nomeFeed);
    if (!nomePagina.isEmpty()) {
        ControllaNome(QStringLiteral("nomepagina"), nomePagina);
        // Many servers ignore letter case: the page would take the feed's place there.
        if (nomePagina.compare(nomeFeed, Qt::CaseInsensitive) == 0) {
            NonValido(QStringLiteral("le chiavi nomefeed e nomepagina indicano lo stesso file "
                                     "(%1): la pagina prenderebbe il posto del feed.")
                          .arg(nomeFeed));
        }
    }
    if (HaControllo(utente) || utente.contains(u':')) {
        NonValido(QStringLiteral("la chiave utente contiene caratteri non ammessi."));
    }
    if (protocollo == Protocollo::S3) {
        ControllaS3(*this);
    }
}

void ProfiloPubblicazione::ImpostaEndpoint(const QString& endpoint) {
    const QUrl indirizzo(endpoint.trimmed(), QUrl::StrictMode);
    const QString schema = indirizzo.scheme().toLower();
    const QString percorso = indirizzo.path();
    if (!indirizzo.isValid() ||
        (schema != QStringLiteral("https") && schema != QStringLiteral("http")) ||
        indirizzo.host().isEmpty() || !indirizzo.userInfo().isEmpty() || indirizzo.hasQuery() ||
        indirizzo.hasFragment() || (!percorso.isEmpty() && percorso != u'/')) {
        NonValido(QStringLiteral("la chiave endpoint deve essere l'indirizzo del servizio S3, "
                                 "come https://s3.example.com o https://s3.example.com:9000, "
                                 "senza bucket, cartella o altro."));
    }
    endpointSicuro = schema == QStringLiteral("https");
    const QString nome = indirizzo.host(QUrl::FullyDecoded);
    host = nome.contains(u':') ? u'[' + nome + u']' : nome;
    porta = indirizzo.port(0);
}

QString ProfiloPubblicazione::Endpoint() const {
    if (host.isEmpty()) {
        return {};
    }
    return (endpointSicuro ? QStringLiteral("https://") : QStringLiteral("http://")) + host +
           (porta == 0 ? QString() : u':' + QString::number(porta));
}

QString ProfiloPubblicazione::RegioneEffettiva() const {
    return regione.isEmpty() ? QStringLiteral("us-east-1") : regione;
}

void ProfiloPubblicazione::ControllaPassword(const QString& password) {
    if (HaControllo(password)) {
        throw QzErrore(TabellaErrori::ProfiloNonValido,
                       QStringLiteral("La password contiene un carattere di controllo (come un a "
                                      "capo o una tabulazione), che il server prenderebbe per la "
                                      "fine di un comando: non è stata inviata."));
    }
}

int ProfiloPubblicazione::PortaEffettiva() const {
    if (porta > 0) {
        return porta;
    }
    return protocollo == Protocollo::S3 && !endpointSicuro ? 80 : PortaPredefinita(protocollo);
}

QString ProfiloPubblicazione::ChiavePortachiavi() const {
    return QStringLiteral("%1://%2@%3").arg(NomeProtocollo(protocollo), utente, NomeServer());
}

QString ProfiloPubblicazione::DestinazioneMedia() const {
    QString cartellaDestinazione = CartellaMediaEffettiva();
    while (cartellaDestinazione.endsWith(u'/') && cartellaDestinazione.size() > 1) {
        cartellaDestinazione.chop(1);
    }
    return ChiavePortachiavi() + QStringLiteral(" ") + cartellaDestinazione;
}

QString ProfiloPubblicazione::NomeServer() const {
    return host + u':' + QString::number(PortaEffettiva());
}

QString ProfiloPubblicazione::NomeProtocollo(Protocollo protocollo) {
    switch (protocollo) {
    case Protocollo::Ftp:
        return QStringLiteral("ftp");
    case Protocollo::Ftps:
        return QStringLiteral("ftps");
    case Protocollo::FtpsImplicito:
        return QStringLiteral("ftps-implicito");
    case Protocollo::Sftp:
        return QStringLiteral("sftp");
    case Protocollo::Webdav:
        return QStringLiteral("webdav");
    case Protocollo::S3:
        return QStringLiteral("s3");
    }
    return {};
}

ProfiloPubblicazione::Protocollo ProfiloPubblicazione::ProtocolloDaNome(const QString& nome) {
    const QString chiave = nome.trimmed().toLower();
    for (const Protocollo protocollo :
         {Protocollo::Ftp, Protocollo::Ftps, Protocollo::FtpsImplicito, Protocollo::Sftp,
          Protocollo::Webdav, Protocollo::S3}) {
        if (chiave == NomeProtocollo(protocollo)) {
            return protocollo;
        }
    }
    NonValido(QStringLiteral("la chiave protocollo vale ftp, ftps, ftps-implicito, sftp, webdav "
                             "o s3."));
}

int ProfiloPubblicazione::PortaPredefinita(Protocollo protocollo) {
    switch (protocollo) {
    case Protocollo::Ftp:
    case Protocollo::Ftps:
        return 21;
    case Protocollo::FtpsImplicito:
        return 990;
    case Protocollo::Sftp:
        return 22;
    case Protocollo::Webdav:
    case Protocollo::S3:
        return 443;
    }
    return 0;
}
