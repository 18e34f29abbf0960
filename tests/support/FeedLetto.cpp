// SPDX-License-Identifier: GPL-3.0-or-later
#include "FeedLetto.h"

#include "format/clsFeedRss.h"

FeedLetto FeedLetto::Da(const QString& percorso) {
    FeedLetto feed;
    feed.Leggi(percorso);
    return feed;
}

void FeedLetto::Leggi(const QString& percorso) {
    conteggio = clsFeedRss().LeggiDocumentoRSS(percorso, header, image, items);
}
