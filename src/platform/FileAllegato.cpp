// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileAllegato.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>

#include <taglib/audioproperties.h>
#include <taglib/fileref.h>

#include <array>
#include <utility>

namespace {

// The types of Apple Podcasts' and the other directories' lists, by the file's extension.
constexpr std::array<std::pair<const char*, const char*>, 15> PerEstensione = {{
    {"mp3", "audio/mpeg"},
    {"m4a", "audio/x-m4a"},
    {"aac", "audio/aac"},
    {"ogg", "audio/ogg"},
    {"oga", "audio/ogg"},
    {"opus", "audio/opus"},
    {"flac", "audio/flac"},
    {"wav", "audio/wav"},
    {"mp4", "video/mp4"},
    {"m4v", "video/x-m4v"},
    {"mov", "video/quicktime"},
    {"webm", "video/webm"},
    {"pdf", "application/pdf"},
    {"epub", "application/epub+zip"},
    {"mkv", "video/x-matroska"},
}};

// The desktop database's names for types the directories know under another.
constexpr std::array<std::pair<const char*, const char*>, 11> Alias = {{
    {"audio/x-vorbis+ogg", "audio/ogg"},
    {"audio/x-opus+ogg", "audio/ogg"},
    {"audio/x-flac+ogg", "audio/ogg"},
    {"audio/x-speex+ogg", "audio/ogg"},
    {"audio/x-wav", "audio/wav"},
    {"audio/vnd.wave", "audio/wav"},
    {"audio/x-flac", "audio/flac"},
    {"audio/x-aac", "audio/aac"},
    {"audio/mp3", "audio/mpeg"},
    {"audio/x-mp3", "audio/mpeg"},
    {"audio/x-mpeg", "audio/mpeg"},
}};

} // namespace

FileAllegato::FileAllegato(const QString& percorso)
    : m_percorso(percorso), m_lunghezza(QFileInfo(percorso).size()),
      m_tipo(TipoPerDirectory(QFileInfo(percorso).fileName(),
                              QMimeDatabase().mimeTypeForFile(percorso).name())) {}

QString FileAllegato::TipoPerDirectory(const QString& nome, const QString& tipo) {
    const QString estensione = QFileInfo(nome).suffix().toLower();
    for (const auto& [suffisso, scelto] : PerEstensione) {
        if (estensione == QLatin1String(suffisso)) {
            return QString::fromLatin1(scelto);
        }
    }
    for (const auto& [alias, scelto] : Alias) {
        if (tipo == QLatin1String(alias)) {
            return QString::fromLatin1(scelto);
        }
    }
    return tipo;
}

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
