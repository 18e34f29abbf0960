// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/ProfiloPubblicazione.h"

#include <QByteArray>
#include <QString>

// The addresses of a profile's remote folder and files as libcurl takes them, built by
// libcurl's URL interface, and the paths that SFTP commands name. A folder without a leading
// slash is inside the login folder; S3's are path style, endpoint/bucket/prefisso/nome.
class IndirizziRemoti {
public:
    explicit IndirizziRemoti(const ProfiloPubblicazione& profilo);
    // Another folder of the same server, written as the key cartella is.
    IndirizziRemoti(const ProfiloPubblicazione& profilo, QString cartella);

    // "sftp://host:22/"; throws ProfiloNonValido when the host makes no address.
    QByteArray Server() const;
    // The folder's address, ending in a slash.
    QByteArray Cartella() const;
    QByteArray File(const QString& nome) const;
    // The path of a file's address, encoded: for S3 "/bucket/prefisso/nome", what a copy names
    // as its source.
    QByteArray PercorsoFile(const QString& nome) const;
    // S3: the bucket's address with a query already encoded, and the prefix of its keys ("" or
    // ending in a slash).
    QByteArray Bucket(const QByteArray& query) const;
    QString PrefissoS3() const;
    // A file of the folder as an SFTP command of libcurl names it, in quotes.
    QString PercorsoComando(const QString& nome) const;
    // A file of the folder as the SFTP protocol names it: relative to the login folder, or
    // absolute.
    QString PercorsoSftp(const QString& nome) const;

    // What tells one publication's files from another's running at the same time.
    static QString NuovaSigla();
    // The name a file is uploaded under before it replaces the old one, and the name the old
    // one briefly takes on servers that rename over no existing file.
    static QString NomeTemporaneo(const QString& nome, const QString& sigla);
    static QString NomePrecedente(const QString& nome, const QString& sigla);

private:
    QByteArray Indirizzo(const QByteArray& percorso, const QByteArray& query = {}) const;
    QByteArray PercorsoCartella() const;

    const ProfiloPubblicazione& m_profilo;
    QString m_cartella;
};
