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

QByteArray Schema(Protocollo protocollo) {
    switch (protocollo) {
    case Protocollo::Ftp:
    case Protocollo::Ftps:
        return QByteArrayLiteral("ftp");
    case Protocollo::FtpsImplicito:
        return QByteArrayLiteral("ftps");
    case Protocollo::Sftp:
        return QByteArrayLiteral("sftp");
    case Protocollo::Webdav:
        return QByteArrayLiteral("https");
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
    : IndirizziRemoti(profilo, profilo.cartella) {}

IndirizziRemoti::IndirizziRemoti(const ProfiloPubblicazione& profilo, QString cartella)
    : m_profilo(profilo), m_cartella(std::move(cartella)) {}

QByteArray IndirizziRemoti::Indirizzo(const QByteArray& percorso) const {
    // libcurl's own parser puts the address together, so that what it connects to is the host
    // and the port of the profile and nothing a value could smuggle in.
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    QByteArray host = QUrl::toAce(m_profilo.host);
    if (host.isEmpty()) {
        host = m_profilo.host.toUtf8();
    }
    const QByteArray porta = QByteArray::number(m_profilo.PortaEffettiva());
    if (!url || curl_url_set(url.get(), CURLUPART_SCHEME, Schema(m_profilo.protocollo), 0) ||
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
    return Indirizzo(PercorsoCartella() + QUrl::toPercentEncoding(nome));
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
