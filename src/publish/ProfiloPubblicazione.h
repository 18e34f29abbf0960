// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/ValoriProfilo.h"

#include <QString>

class QSettings;

// Where and how a feed is published: the keys of a profile file's [pubblicazione] section, and
// of the profile the editor keeps for each feed. The password is never part of it.
class ProfiloPubblicazione {
public:
    // Ftps starts TLS with AUTH TLS on the usual port; FtpsImplicito speaks TLS from the first
    // byte, on port 990. S3 is object storage reached over HTTP(S), its folder a key prefix.
    enum class Protocollo { Ftp, Ftps, FtpsImplicito, Sftp, Webdav, S3 };

    Protocollo protocollo = Protocollo::Ftp;
    QString host;
    // 0 means the protocol's usual port.
    int porta = 0;
    QString cartella;
    QString nomeFeed;
    QString nomePagina;
    QString utente;
    bool passivo = true;
    // The trusted certificate's SHA-256 or the host key's fingerprint; empty until trusted.
    QString impronta;
    // S3: the endpoint's host and port are `host` and `porta`; an http endpoint is allowed,
    // since the signed requests never carry the secret.
    bool endpointSicuro = true;
    QString regione;
    QString bucket;
    QString prefisso;
    // Where enclosures and pictures go on the server, as cartella is written (for S3, a key
    // prefix in the bucket); empty: the feed's folder.
    QString cartellaMedia;
    // The address the media folder is read from, which "Da file..." puts before a file's name.
    QString indirizzoMedia;
    // The local folder of media files that the document has not recorded.
    QString cartellaMediaLocale;

    // Reads a profile file, each value literally; throws ProfiloNonValido, naming the key,
    // when it cannot be read or used.
    static ProfiloPubblicazione DaFile(const QString& percorso);
    // Reads the keys of the settings' current group; throws when a value cannot be used.
    static ProfiloPubblicazione Leggi(QSettings& impostazioni);
    static ProfiloPubblicazione DaValori(const ValoriProfilo::Valori& valori);
    void Scrivi(QSettings& impostazioni) const;

    // Throws ProfiloNonValido, naming the key, when the profile cannot be used to publish: a
    // host that is not only a name or an address (an IPv6 address in brackets), no feed name,
    // a name that is not a plain file name, the page named as the feed, a control character
    // anywhere, a media address that is not an absolute http or https one.
    void Controlla() const;
    // Throws ProfiloNonValido for a password holding a control character, which would end the
    // command that carries it.
    static void ControllaPassword(const QString& password);

    // S3: "https://host:porta" from the key endpoint; throws ProfiloNonValido for anything but
    // an http or https address of a server, without a path.
    void ImpostaEndpoint(const QString& endpoint);
    QString Endpoint() const;
    // S3: the region the requests are signed for, us-east-1 when the profile names none.
    QString RegioneEffettiva() const;

    int PortaEffettiva() const;
    // "ftps://utente@host:porta": the entry of the password in the keyring.
    QString ChiavePortachiavi() const;
    // The server as messages name it, "host:porta" ("[::1]:porta").
    QString NomeServer() const;
    bool UsaTls() const {
        return protocollo == Protocollo::Ftps || protocollo == Protocollo::FtpsImplicito ||
               protocollo == Protocollo::Webdav || (protocollo == Protocollo::S3 && endpointSicuro);
    }
    bool Http() const { return protocollo == Protocollo::Webdav || protocollo == Protocollo::S3; }
    bool Ftp() const { return protocollo <= Protocollo::FtpsImplicito; }
    // The folder the feed goes to: for S3 the key prefix.
    QString CartellaRemota() const { return protocollo == Protocollo::S3 ? prefisso : cartella; }
    QString CartellaMediaEffettiva() const {
        return cartellaMedia.isEmpty() ? CartellaRemota() : cartellaMedia;
    }
    // The server and folder media go to, as the record of what went up names them.
    QString DestinazioneMedia() const;

    static QString NomeProtocollo(Protocollo protocollo);
    // Throws ProfiloNonValido for a name that is not one of ftp, ftps, ftps-implicito, sftp,
    // webdav, s3.
    static Protocollo ProtocolloDaNome(const QString& nome);
    static int PortaPredefinita(Protocollo protocollo);
};
