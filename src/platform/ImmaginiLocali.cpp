// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ImmaginiLocali.h"

#include "platform/SistemaFile.h"
#include "util/IdentitaProgramma.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

QString ImmaginiLocali::Copia(const QString& indirizzo) {
    const QByteArray chiave =
        QCryptographicHash::hash(indirizzo.trimmed().toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + u'/' +
           IdentitaProgramma::Titolo() + QStringLiteral("/immagini/") + QString::fromLatin1(chiave);
}

QString ImmaginiLocali::File(const QString& indirizzo) {
    const QString testo = indirizzo.trimmed();
    if (testo.isEmpty()) {
        return QString();
    }
    const QUrl url(testo);
    if (url.isLocalFile()) {
        const QString percorso = url.toLocalFile();
        return QFileInfo(percorso).isFile() ? percorso : QString();
    }
    const QString copia = Copia(testo);
    return QFileInfo(copia).isFile() ? copia : QString();
}

void ImmaginiLocali::Memorizza(const QString& indirizzo, const QString& file) {
    if (indirizzo.trimmed().isEmpty() || QUrl(indirizzo.trimmed()).isLocalFile() ||
        !SistemaFile::TipoNonRegolare(file).isEmpty()) {
        return;
    }
    const QString copia = Copia(indirizzo);
    QDir().mkpath(QFileInfo(copia).path());
    QFile::remove(copia);
    QFile::copy(file, copia);
}
