// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/ProfiloPubblicazione.h"

#include <QByteArray>
#include <QString>

// The addresses of a profile's remote folder and files as libcurl takes them, and the paths
// that SFTP commands name. A folder without a leading slash is inside the login folder.
class IndirizziRemoti {
public:
    explicit IndirizziRemoti(const ProfiloPubblicazione& profilo);

    // "sftp://host:22"
    QByteArray Server() const;
    // The folder's address, ending in a slash.
    QByteArray Cartella() const;
    QByteArray File(const QString& nome) const;
    // A file of the folder as an SFTP command names it, in quotes.
    QString PercorsoComando(const QString& nome) const;

    // The name a file is uploaded under before it replaces the old one, and the name the old
    // one briefly takes on servers that rename over no existing file.
    static QString NomeTemporaneo(const QString& nome);
    static QString NomePrecedente(const QString& nome);

private:
    const ProfiloPubblicazione& m_profilo;
};
