// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QSettings;

// Where and how a feed is published: the keys of a profile file's [pubblicazione] section, and
// of the profile the editor keeps for each feed. The password is never part of it.
class ProfiloPubblicazione {
public:
    enum class Protocollo { Ftp, Ftps, Sftp, Webdav };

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

    // Reads a profile file; throws ProfiloNonValido when it cannot be read or used.
    static ProfiloPubblicazione DaFile(const QString& percorso);
    // Reads the keys of the settings' current group; throws when a value cannot be used.
    static ProfiloPubblicazione Leggi(QSettings& impostazioni);
    void Scrivi(QSettings& impostazioni) const;

    // Throws ProfiloNonValido, naming the key, when the profile cannot be used to publish: no
    // host or feed name, a name that is not a plain file name, a control character anywhere.
    void Controlla() const;

    int PortaEffettiva() const;
    // "ftps://utente@host:porta": the entry of the password in the keyring.
    QString ChiavePortachiavi() const;
    // The server as messages name it, "host:porta".
    QString NomeServer() const;
    bool UsaTls() const {
        return protocollo == Protocollo::Ftps || protocollo == Protocollo::Webdav;
    }

    static QString NomeProtocollo(Protocollo protocollo);
    // Throws ProfiloNonValido for a name that is not one of ftp, ftps, sftp, webdav.
    static Protocollo ProtocolloDaNome(const QString& nome);
    static int PortaPredefinita(Protocollo protocollo);
};
