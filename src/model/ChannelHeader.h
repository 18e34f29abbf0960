// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The seven channel texts, in the order of the file and of every reader and writer, and what
// the file holds around them that the editor does not edit.
struct ChannelHeader {
    QString title;
    QString link;
    QString description;
    QString language;
    QString copyright;
    QString lastBuildDate;
    QString webMaster;
    // The other children of the channel and the namespace declarations and attributes of rss,
    // as the reader keeps them for the writer (see ItemTable::Riga::conservati); empty when the
    // file had none.
    QString conservati = {};
    // Kept the same way: the namespace declarations and attributes of channel, and the children
    // of the image that the editor does not edit, written with the image while there is one.
    QString aperturaCanale = {};
    QString conservatiImmagine = {};

    bool operator==(const ChannelHeader&) const = default;
};
