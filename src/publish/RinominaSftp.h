// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/ProfiloPubblicazione.h"
#include "publish/SessioneCurl.h"
#include "publish/Trasporto.h"

#include <QString>

// The rename that replaces the old file in one step over SFTP: OpenSSH's extension
// posix-rename@openssh.com, which libcurl (with libssh2 1.10) does not offer. A connection of
// its own (libssh2): the host key checked against the trusted fingerprint before the login,
// the login as libcurl's (agent, the user's key files, password, keyboard-interactive), every
// wait bounded and cancellable, then the request on the server's SFTP subsystem.
class RinominaSftp {
public:
    RinominaSftp(const ProfiloPubblicazione& profilo, const QString& password,
                 Trasporto::Avanzamento avanzamento, const SessioneCurl::Limiti& limiti);

    // False when the server has no such extension, or this connection cannot be made or let in
    // (libcurl's own rename is then tried). Paths as the server's SFTP takes them (relative to
    // the login folder, or absolute). Throws QzErrore: the server refused the rename or the
    // connection broke during it, the key is not the trusted one, Annullato.
    bool Rinomina(const QString& da, const QString& a);

private:
    ProfiloPubblicazione m_profilo;
    const QString& m_password;
    Trasporto::Avanzamento m_avanzamento;
    SessioneCurl::Limiti m_limiti;
};
