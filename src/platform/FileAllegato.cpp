// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileAllegato.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>

#include <taglib/audioproperties.h>
#include <taglib/fileref.h>

FileAllegato::FileAllegato(const QString& percorso)
    : m_percorso(percorso), m_lunghezza(QFileInfo(percorso).size()),
      m_tipo(QMimeDatabase().mimeTypeForFile(percorso).name()) {}

QString FileAllegato::Indirizzo(const QString& base) const {
    QString indirizzo = base.trimmed();
    if (!indirizzo.isEmpty() && !indirizzo.endsWith(u'/')) {
        indirizzo += u'/';
    }
    return indirizzo +
           QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(m_percorso).fileName()));
}

std::optional<qint64> FileAllegato::Durata() const {
    const QByteArray nome = QFile::encodeName(m_percorso);
    const TagLib::FileRef file(nome.constData(), true, TagLib::AudioProperties::Accurate);
    if (file.isNull() || file.audioProperties() == nullptr) {
        return std::nullopt;
    }
    const int millisecondi = file.audioProperties()->lengthInMilliseconds();
    if (millisecondi <= 0) {
        return std::nullopt;
    }
    return (millisecondi + 500) / 1000;
}
