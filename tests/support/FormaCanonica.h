// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// A feed as canonical XML (exclusive C14N, comments kept), with what a save may change on purpose
// taken out of it, so that a file read and the file saved from it compare equal when the save
// kept everything else: the XML declaration and the encoding, the program's comment before
// rss, white space between elements, the order of the known elements of channel, image and item
// (put in the order the program writes them), known elements left empty, and, when
// senzaLastBuildDate, the channel's lastBuildDate, which the program adds to a feed without one.
// A description holding elements compares as the markup it holds, which is the text a save
// writes. Entities of HTML 4 in a file that names an external DTD read as the program reads them.
struct FormaCanonica {
    QByteArray xml;
    // Why the bytes are no XML to compare; empty when they are.
    QString errore;

    static FormaCanonica Di(const QByteArray& byte, bool senzaLastBuildDate);
    // Whether the channel of the feed has a lastBuildDate element.
    static bool ConLastBuildDate(const QByteArray& byte);
};
