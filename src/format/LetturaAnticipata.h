// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ChannelHeader.h"
#include "model/ItemTable.h"
#include "model/clsImgRss.h"
#include "platform/VersioneFile.h"

#include <QString>

#include <future>

// A feed read on a thread of its own, started as the editor starts with a file to open: the
// window is made meanwhile, and takes what was read instead of reading the file itself.
class LetturaAnticipata {
public:
    explicit LetturaAnticipata(const QString& percorso);
    // Waits for a reading not taken.
    ~LetturaAnticipata();

    const QString& Percorso() const { return m_percorso; }
    // What clsFeedRss::LeggiDocumentoRSS gives of the file, once; throws what it threw.
    void Prendi(ChannelHeader& header, clsImgRss& image, ItemTable& items, VersioneFile& versione);

private:
    struct Letto {
        ChannelHeader header;
        clsImgRss image;
        ItemTable items;
        VersioneFile versione;
    };

    QString m_percorso;
    std::future<Letto> m_lettura;
};
