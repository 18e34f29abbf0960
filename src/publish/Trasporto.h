// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/ProfiloPubblicazione.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// A local file and the name it gets in a remote folder: the profile's, or the one given here
// (a media folder), written as the profile's key cartella is (for S3, the key prefix prefisso).
// A folder that is not there yet is made. With the type it is served with where the server
// keeps one (S3); without one, its name's.
struct FileDaPubblicare {
    QString locale;
    QString remoto;
    QString tipo = {};
    std::optional<QString> cartella = std::nullopt;
};

// Puts files on a publishing server. Every file goes up under a temporary name of its own
// publication and replaces the old one only when all of them are complete, from the last to
// the first (the feed), so that the feed names nothing that is not there yet; a failed or
// cancelled transfer removes what it left, and says which files, if any, it had already
// replaced.
class Trasporto {
public:
    // Called on the thread that runs the transfer, also while it waits for the server; false
    // cancels it. A call with no total is no upload.
    using Avanzamento = std::function<bool(const QString& remoto, qint64 inviati, qint64 totale)>;

    virtual ~Trasporto() = default;

    // The addresses of the files published. Throws QzErrore (ErroreImpronta for an untrusted
    // server, Annullato when cancelled).
    virtual QStringList Pubblica(const ProfiloPubblicazione& profilo, const QString& password,
                                 const std::vector<FileDaPubblicare>& file,
                                 const Avanzamento& avanzamento) = 0;
    // Logs in and lists the remote folder.
    virtual QStringList Elenca(const ProfiloPubblicazione& profilo, const QString& password,
                               const Avanzamento& avanzamento) = 0;
};
