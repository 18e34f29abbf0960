// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The identifier a podcast takes once in its life (podcast:guid): a name-based UUID (version 5)
// in the podcast namespace's own UUID, of the feed's address without its scheme and without
// trailing slashes.
class GuidPodcast {
public:
    // Empty when nothing is left of the address.
    static QString DaIndirizzo(const QString& indirizzo);
};
