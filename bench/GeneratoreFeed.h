// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Writes realistic RSS 2.0 feeds for the benchmarks, pretty-printed as feeds usually are. A
// plain feed's items have titles, links, HTML descriptions of a few hundred characters,
// authors, RFC 822 dates and guids; a podcast's items have in addition an enclosure, eight
// iTunes tags, a media:content and the episode's notes as CDATA in content:encoded, under a
// channel with the iTunes tags of a podcast.
class GeneratoreFeed {
public:
    enum class Forma { Semplice, Podcast };

    // Writes a feed of n items to percorso; the same n and shape always give the same bytes.
    static void Scrivi(const QString& percorso, int n, Forma forma = Forma::Semplice);
    // The file of n items in the folder, "feed-n.xml" or "podcast-n.xml", made on first use.
    static QString File(const QString& cartella, int n, Forma forma = Forma::Semplice);
};
