// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/FileLocale.h"

#include <QJsonObject>
#include <QString>
#include <optional>

// What the editor knows of a feed's media beyond the feed itself: for each address of an
// enclosure or image, the local file it was made from; for each server and folder, what went
// up there with the last publication that succeeded. One file per feed in the user's state
// folder, readable by the user only, found by the feed's path; nothing of it is written into
// the feed.
class ArchivioMedia {
public:
    // Reads what is kept for the feed; nothing when there is nothing or it cannot be read.
    explicit ArchivioMedia(const QString& feed);

    std::optional<FileLocale> File(const QString& indirizzo) const;
    void RegistraFile(const QString& indirizzo, const FileLocale& file);

    // What was published under the name in a destination (a server and folder); its path is
    // the local file it came from.
    std::optional<FileLocale> Pubblicato(const QString& destinazione, const QString& nome) const;
    void RegistraPubblicato(const QString& destinazione, const QString& nome,
                            const FileLocale& file);

    // Throws QzErrore when the file cannot be written.
    void Salva() const;

    // The kept file of a feed.
    static QString Percorso(const QString& feed);
    // A feed saved under another name keeps what was kept for the old one, as its profile
    // does. Throws QzErrore when the store cannot be written.
    static void Copia(const QString& prima, const QString& dopo);

private:
    QString m_feed;
    QJsonObject m_dati;
};
