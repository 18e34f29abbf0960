// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ChannelHeader.h"
#include "model/ItemTable.h"
#include "model/clsImgRss.h"

#include <QString>

// A feed as clsFeedRss reads it: its header, image and items, and the count the read returned.
struct FeedLetto {
    ChannelHeader header;
    clsImgRss image;
    ItemTable items;
    // -1 until a read returns.
    qint16 conteggio = -1;

    // A read feed; throws what LeggiDocumentoRSS throws.
    static FeedLetto Da(const QString& percorso);
    // Reads into this feed; when the read throws, what it had filled stays.
    void Leggi(const QString& percorso);

    bool operator==(const FeedLetto&) const = default;
};
