// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Writes realistic RSS 2.0 feeds for the benchmarks: titles, links, HTML descriptions of a few
// hundred characters, authors, RFC 822 dates and guids, pretty-printed as feeds usually are.
class GeneratoreFeed {
public:
    // Writes a feed of n items to percorso; the same n always gives the same bytes.
    static void Scrivi(const QString& percorso, int n);
    // The file of n items in the folder, made on first use.
    static QString File(const QString& cartella, int n);
};
