// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

// What an enclosure says of a local file: its length in bytes, its MIME type (from its name
// and content, in the form podcast directories accept), its address under a base address, and,
// for audio and video that TagLib reads, its duration.
class FileAllegato {
public:
    explicit FileAllegato(const QString& percorso);

    qint64 Lunghezza() const { return m_lunghezza; }
    const QString& Tipo() const { return m_tipo; }
    // The base address with the file name after it, escaped as an address needs.
    QString Indirizzo(const QString& base) const;
    // Whole seconds; nothing when the file's header does not tell.
    std::optional<qint64> Durata() const;

    // The type directories accept for a file of that name, given the desktop database's type
    // of it: "audio/ogg" for its "audio/x-vorbis+ogg", "audio/wav" for "audio/x-wav".
    static QString TipoPerDirectory(const QString& nome, const QString& tipo);

private:
    QString m_percorso;
    qint64 m_lunghezza;
    QString m_tipo;
};
