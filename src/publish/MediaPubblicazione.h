// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/ArchivioMedia.h"
#include "publish/ProfiloPubblicazione.h"
#include "publish/Trasporto.h"

#include <QStringList>
#include <optional>
#include <vector>

// The media a publication uploads beside the feed: for each address the feed points to, the
// local file it came from (recorded by the document, else found by name in the profile's
// local media folder), uploaded under the last part of the address into the media folder
// when it is new there or changed since the last publication that succeeded.
class MediaPubblicazione {
public:
    struct Media {
        QString indirizzo;
        QString nome;
        FileLocale file;
    };

    // Throws QzErrore: an address whose last part names another folder, a file recorded but
    // gone and never published, a file that cannot be read, two files under one name, a name
    // that would take the feed's or the page's place.
    MediaPubblicazione(const QString& feed, const ProfiloPubblicazione& profilo,
                       const QStringList& indirizzi);

    const std::vector<Media>& DaCaricare() const { return m_daCaricare; }
    std::vector<FileDaPubblicare> File() const;
    // After a publication that succeeded: what went up is recorded, and what the document
    // knew of its files made current. Throws QzErrore when the record cannot be written.
    void Registra();

    // The file name an address ends with, decoded; nothing for an address that names a
    // folder. Throws QzErrore for a name that would lead out of the folder ("..", a slash).
    static std::optional<QString> NomeFile(const QString& indirizzo);

private:
    std::optional<FileLocale> FileDi(const QString& indirizzo, const QString& nome) const;

    ProfiloPubblicazione m_profilo;
    ArchivioMedia m_archivio;
    std::vector<Media> m_daCaricare;
    // Every file found, for the document's record.
    std::vector<Media> m_trovati;
};
