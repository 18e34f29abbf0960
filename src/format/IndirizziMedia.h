// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ChannelHeader.h"
#include "model/ItemTable.h"
#include "model/clsImgRss.h"

#include <QStringList>

// The addresses of the files a feed points its readers to: the channel's image and
// itunes:image, and each item's enclosures, itunes:image and transcripts, each once, in the
// order they stand.
class IndirizziMedia {
public:
    static QStringList Di(const ChannelHeader& header, const clsImgRss& image,
                          const ItemTable& items);
};
