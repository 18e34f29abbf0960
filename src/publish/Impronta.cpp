// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/Impronta.h"

#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace {

constexpr int LunghezzaSha256 = 32;

QString CoppieEsadecimali(const QByteArray& hash) {
    return QString::fromLatin1(hash.toHex(':').toUpper());
}

} // namespace

QString Impronta::DaChiaveSsh(const QByteArray& chiave) {
    const QByteArray hash = QCryptographicHash::hash(chiave, QCryptographicHash::Sha256);
    return QStringLiteral("SHA256:") +
           QString::fromLatin1(hash.toBase64(QByteArray::OmitTrailingEquals));
}

QString Impronta::DaCertificato(const QByteArray& der) {
    return CoppieEsadecimali(QCryptographicHash::hash(der, QCryptographicHash::Sha256));
}

QString Impronta::Normalizza(const QString& testo) {
    static const QRegularExpression ssh(
        QStringLiteral("SHA256:([A-Za-z0-9+/]{43})=?(?![A-Za-z0-9+/])"));
    static const QRegularExpression esadecimale(QStringLiteral(
        "(?:^|[=\\s])((?:[0-9A-Fa-f]{2}:){31}[0-9A-Fa-f]{2}|[0-9A-Fa-f]{64})(?:$|\\s)"));
    const QRegularExpressionMatch chiave = ssh.match(testo);
    if (chiave.hasMatch()) {
        const QByteArray hash = QByteArray::fromBase64(chiave.captured(1).toLatin1());
        if (hash.size() == LunghezzaSha256) {
            return QStringLiteral("SHA256:") + chiave.captured(1);
        }
    }
    const QRegularExpressionMatch certificato = esadecimale.match(testo.trimmed());
    if (certificato.hasMatch()) {
        QString cifre = certificato.captured(1);
        cifre.remove(u':');
        return CoppieEsadecimali(QByteArray::fromHex(cifre.toLatin1()));
    }
    throw QzErrore(TabellaErrori::ProfiloNonValido,
                   QStringLiteral("Profilo di pubblicazione non valido: la chiave impronta non è "
                                  "un'impronta SHA-256 (come la stampano ssh-keygen -l o openssl "
                                  "x509 -fingerprint -sha256)."));
}

QByteArray Impronta::HashSsh(const QString& impronta) {
    return impronta.mid(7).toLatin1();
}
