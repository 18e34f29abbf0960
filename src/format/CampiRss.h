// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ChannelHeader.h"
#include "model/ItemTable.h"

#include <QString>
#include <array>

// The element names of an RSS file, in the order the reader and the writer handle them.
struct CampiRss {
    static constexpr int NumeroCanale = 7;
    static constexpr std::array<const char*, NumeroCanale> NomiCanale = {
        "title", "link", "description", "language", "copyright", "lastBuildDate", "webMaster"};
    static constexpr std::array<QString ChannelHeader::*, NumeroCanale> MembriCanale = {
        &ChannelHeader::title,    &ChannelHeader::link,      &ChannelHeader::description,
        &ChannelHeader::language, &ChannelHeader::copyright, &ChannelHeader::lastBuildDate,
        &ChannelHeader::webMaster};
    static constexpr int IndiceLastBuildDate = 5;
    // Left out of the file when empty: RSS gives these a form that an empty text does not
    // have, and every reader takes a missing one as empty. The others are always written.
    static constexpr std::array<bool, NumeroCanale> CanaleFacoltativo = {false, false, false, true,
                                                                         true,  false, true};

    enum CampoImmagine { ImgTitolo = 0, ImgUrl, ImgLink, ImgLarghezza, ImgAltezza, NumeroImmagine };
    static constexpr std::array<const char*, NumeroImmagine> NomiImmagine = {"title", "url", "link",
                                                                             "width", "height"};

    // By column of the item table.
    static constexpr std::array<const char*, ItemTable::NumeroColonne> NomiItem = {
        "title", "link", "description", "author", "pubDate", "guid"};
};
