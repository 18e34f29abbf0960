// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/Trasporto.h"

class IndirizziRemoti;
class SessioneCurl;

// The transfer on libcurl. FTP and FTPS rename with RNFR/RNTO, WebDAV with MOVE; SFTP servers
// (OpenSSH's among them) refuse to rename over an existing file, so there the old file steps
// aside under another name for the instant of the rename and is deleted after it.
class TrasportoCurl : public Trasporto {
public:
    void Pubblica(const ProfiloPubblicazione& profilo, const QString& password,
                  const std::vector<FileDaPubblicare>& file,
                  const Avanzamento& avanzamento) override;
    QStringList Elenca(const ProfiloPubblicazione& profilo, const QString& password) override;

private:
    static void Sostituisci(SessioneCurl& sessione, const IndirizziRemoti& indirizzi,
                            const ProfiloPubblicazione& profilo,
                            const std::vector<FileDaPubblicare>& file);
    static void Ripulisci(SessioneCurl& sessione, const IndirizziRemoti& indirizzi,
                          const ProfiloPubblicazione& profilo,
                          const std::vector<FileDaPubblicare>& file);
    static QStringList NomiPropfind(const QByteArray& risposta);
};
