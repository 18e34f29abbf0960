// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/SessioneCurl.h"
#include "publish/Trasporto.h"

// The transfer on libcurl. FTP and FTPS rename with RNFR/RNTO, WebDAV with MOVE, SFTP with a
// rename that replaces the old file where the server does so; OpenSSH's refuses to rename over
// an existing file, so there the old file steps aside under another name for the instant of
// the rename and is deleted after it. S3, which cannot rename, copies the temporary object over
// the old one on the server and deletes it.
class TrasportoCurl : public Trasporto {
public:
    QStringList Pubblica(const ProfiloPubblicazione& profilo, const QString& password,
                         const std::vector<FileDaPubblicare>& file,
                         const Avanzamento& avanzamento) override;
    QStringList Elenca(const ProfiloPubblicazione& profilo, const QString& password,
                       const Avanzamento& avanzamento) override;

private:
    struct Corsa;

    // Makes sure the media folder is there before the first upload into it.
    static void PreparaCartella(SessioneCurl& sessione, Corsa& corsa, const QString& cartella,
                                SessioneCurl::Richiesta& invio);
    static void Sostituisci(SessioneCurl& sessione, Corsa& corsa, const FileDaPubblicare& file);
    static void Ripulisci(SessioneCurl& sessione, const Corsa& corsa);
    static void RipulisciCartella(SessioneCurl& sessione, const Corsa& corsa,
                                  const std::vector<const FileDaPubblicare*>& restanti);
    static QStringList NomiPropfind(const QByteArray& risposta);
    static QStringList NomiS3(const QByteArray& risposta, const QString& prefisso);
};
