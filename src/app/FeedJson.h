// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ChannelHeader.h"
#include "model/ItemTable.h"
#include "model/clsImgRss.h"

#include <QByteArray>

class QIODevice;

// The feed as the reader holds it, as UTF-8 JSON with the keys in the order of the file:
// title, link, description, language, copyright, lastBuildDate, webMaster, image (null without
// an image), categories (name and domain), items; each item with its six texts, then its
// enclosures (url, length, type) and categories.
class FeedJson {
public:
    // Writes the JSON to the device in blocks as it goes, so that a large feed is never held a
    // second time as text; throws QzErrore 75 when the device takes no more.
    static void Scrivi(QIODevice& uscita, const ChannelHeader& header, const clsImgRss& image,
                       const ItemTable& items, qint16 conteggio);
};
