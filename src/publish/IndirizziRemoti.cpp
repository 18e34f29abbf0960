// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/IndirizziRemoti.h"

#include <QStringList>
#include <QUrl>

namespace {

using Protocollo = ProfiloPubblicazione::Protocollo;

QByteArray Schema(Protocollo protocollo) {
    switch (protocollo) {
    case Protocollo::Ftp:
    case Protocollo::Ftps:
        return QByteArrayLiteral("ftp");
    case Protocollo::Sftp:
        return QByteArrayLiteral("sftp");
    case Protocollo::Webdav:
        return QByteArrayLiteral("https");
    }
    return {};
}

} // namespace

IndirizziRemoti::IndirizziRemoti(const ProfiloPubblicazione& profilo) : m_profilo(profilo) {}

QByteArray IndirizziRemoti::Server() const {
    QByteArray host = QUrl::toAce(m_profilo.host);
    if (host.isEmpty()) {
        host = m_profilo.host.toUtf8();
    }
    if (host.contains(':')) {
        host = '[' + host + ']';
    }
    return Schema(m_profilo.protocollo) + "://" + host + ':' +
           QByteArray::number(m_profilo.PortaEffettiva());
}

QByteArray IndirizziRemoti::Cartella() const {
    const bool assoluta = m_profilo.cartella.startsWith(u'/');
    QByteArray percorso = "/";
    if (m_profilo.protocollo == Protocollo::Sftp && !assoluta) {
        percorso += "~/";
    } else if ((m_profilo.protocollo == Protocollo::Ftp ||
                m_profilo.protocollo == Protocollo::Ftps) &&
               assoluta) {
        // FTP addresses start in the login folder; an encoded slash starts at the root.
        percorso += "%2F";
    }
    for (const QString& parte : m_profilo.cartella.split(u'/', Qt::SkipEmptyParts)) {
        percorso += QUrl::toPercentEncoding(parte) + '/';
    }
    return Server() + percorso;
}

QByteArray IndirizziRemoti::File(const QString& nome) const {
    return Cartella() + QUrl::toPercentEncoding(nome);
}

QString IndirizziRemoti::PercorsoComando(const QString& nome) const {
    QString percorso =
        m_profilo.cartella.startsWith(u'/') ? QStringLiteral("/") : QStringLiteral("/~/");
    for (const QString& parte : m_profilo.cartella.split(u'/', Qt::SkipEmptyParts)) {
        percorso += parte + u'/';
    }
    return u'"' + percorso + nome + u'"';
}

QString IndirizziRemoti::NomeTemporaneo(const QString& nome) {
    return u'.' + nome + QStringLiteral(".qztessavo-tmp");
}

QString IndirizziRemoti::NomePrecedente(const QString& nome) {
    return u'.' + nome + QStringLiteral(".qztessavo-prec");
}
