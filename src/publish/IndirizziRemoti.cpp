// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/IndirizziRemoti.h"

#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QUrl>
#include <curl/curl.h>

#include <memory>

namespace {

using Protocollo = ProfiloPubblicazione::Protocollo;

QByteArray Schema(const ProfiloPubblicazione& profilo) {
    switch (profilo.protocollo) {
    case Protocollo::Ftp:
    case Protocollo::Ftps:
        return QByteArrayLiteral("ftp");
    case Protocollo::FtpsImplicito:
        return QByteArrayLiteral("ftps");
    case Protocollo::Sftp:
        return QByteArrayLiteral("sftp");
    case Protocollo::Webdav:
        return QByteArrayLiteral("https");
    case Protocollo::S3:
        return profilo.endpointSicuro ? QByteArrayLiteral("https") : QByteArrayLiteral("http");
    }
    return {};
}

[[noreturn]] void HostNonValido() {
    throw QzErrore(TabellaErrori::ProfiloNonValido,
                   QStringLiteral("Profilo di pubblicazione non valido: la chiave host non forma "
                                  "un indirizzo valido."));
}

} // namespace

IndirizziRemoti::IndirizziRemoti(const ProfiloPubblicazione& profilo)
    : IndirizziRemoti(profilo, profilo.CartellaRemota()) {}

IndirizziRemoti::IndirizziRemoti(const ProfiloPubblicazione& profilo, QString cartella)
    : m_profilo(profilo), m_cartella(std::move(cartella)) {}

QByteArray IndirizziRemoti::Indirizzo(const QByteArray& percorso, const QByteArray& query) const {
    if (m_profilo.protocollo == Protocollo::S3 && percorso != "/") {
        // libcurl's parser writes escapes in lower case, and signs the address as it sends it;
        // S3 signs them in upper case. The path and the query, encoded here to the last
        // character, follow the server's address as they are.
        QByteArray radice = Indirizzo(QByteArrayLiteral("/"));
        radice.chop(1);
        return radice + percorso + (query.isEmpty() ? QByteArray() : '?' + query);
    }
    // libcurl's own parser puts the address together, so that what it connects to is the host
    // and the port of the profile and nothing a value could smuggle in.
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    QByteArray host = QUrl::toAce(m_profilo.host);
    if (host.isEmpty()) {
        host = m_profilo.host.toUtf8();
    }
    const QByteArray porta = QByteArray::number(m_profilo.PortaEffettiva());
    if (!url || curl_url_set(url.get(), CURLUPART_SCHEME, Schema(m_profilo), 0) ||
        curl_url_set(url.get(), CURLUPART_HOST, host.constData(), 0) ||
        curl_url_set(url.get(), CURLUPART_PORT, porta.constData(), 0) ||
        curl_url_set(url.get(), CURLUPART_PATH, percorso.constData(), 0)) {
        HostNonValido();
    }
    char* testo = nullptr;
    if (curl_url_get(url.get(), CURLUPART_URL, &testo, 0) != CURLUE_OK) {
        HostNonValido();
    }
    const QByteArray risultato(testo);
    curl_free(testo);
    return risultato;
}

QByteArray IndirizziRemoti::Server() const {
    return Indirizzo(QByteArrayLiteral("/"));
}

QByteArray IndirizziRemoti::PercorsoCartella() const {
    if (m_profilo.protocollo == Protocollo::S3) {
        // Path style: the bucket is the first part of the path, the prefix the rest. Each part
        // is encoded as S3 signs it: all but letters, digits and "-._~".
        QByteArray percorso = '/' + QUrl::toPercentEncoding(m_profilo.bucket) + '/';
        for (const QString& parte : m_cartella.split(u'/', Qt::SkipEmptyParts)) {
            percorso += QUrl::toPercentEncoding(parte) + '/';
        }
        return percorso;
    }
    const bool assoluta = m_cartella.startsWith(u'/');
    QByteArray percorso = "/";
    if (m_profilo.protocollo == Protocollo::Sftp && !assoluta) {
        percorso += "~/";
    } else if (m_profilo.protocollo != Protocollo::Sftp &&
               m_profilo.protocollo != Protocollo::Webdav && assoluta) {
        // FTP addresses start in the login folder; an encoded slash starts at the root.
        percorso += "%2F";
    }
    for (const QString& parte : m_cartella.split(u'/', Qt::SkipEmptyParts)) {
        percorso += QUrl::toPercentEncoding(parte) + '/';
    }
    return percorso;
}

QByteArray IndirizziRemoti::Cartella() const {
    return Indirizzo(PercorsoCartella());
}

QByteArray IndirizziRemoti::File(const QString& nome) const {
    return Indirizzo(PercorsoFile(nome));
}

QByteArray IndirizziRemoti::PercorsoFile(const QString& nome) const {
    return PercorsoCartella() + QUrl::toPercentEncoding(nome);
}

QByteArray IndirizziRemoti::Bucket(const QByteArray& query) const {
    return Indirizzo('/' + QUrl::toPercentEncoding(m_profilo.bucket), query);
}

QString IndirizziRemoti::PrefissoS3() const {
    QString prefisso;
    for (const QString& parte : m_cartella.split(u'/', Qt::SkipEmptyParts)) {
        prefisso += parte + u'/';
    }
    return prefisso;
}

QString IndirizziRemoti::PercorsoComando(const QString& nome) const {
    QString percorso = m_cartella.startsWith(u'/') ? QStringLiteral("/") : QStringLiteral("/~/");
    for (const QString& parte : m_cartella.split(u'/', Qt::SkipEmptyParts)) {
        percorso += parte + u'/';
    }
    return u'"' + percorso + nome + u'"';
}

QString IndirizziRemoti::PercorsoSftp(const QString& nome) const {
    QString percorso = m_cartella.startsWith(u'/') ? QStringLiteral("/") : QString();
    for (const QString& parte : m_cartella.split(u'/', Qt::SkipEmptyParts)) {
        percorso += parte + u'/';
    }
    return percorso + nome;
}

QString IndirizziRemoti::NuovaSigla() {
    return QString::number(QRandomGenerator::system()->generate64(), 36);
}

QString IndirizziRemoti::NomeTemporaneo(const QString& nome, const QString& sigla) {
    return u'.' + nome + QStringLiteral(".qztessavo-") + sigla + QStringLiteral(".tmp");
}

QString IndirizziRemoti::NomePrecedente(const QString& nome, const QString& sigla) {
    return u'.' + nome + QStringLiteral(".qztessavo-") + sigla + QStringLiteral(".prec");
}
