// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ChannelHeader.h"
#include "model/ItemTable.h"
#include "model/clsImgRss.h"

// The feed a batch command reads, kept until the process ends: the system takes its memory back
// at once then, where freeing a large feed node by node costs the command a fifth of its time.
// It stays reachable to the end, so a leak checker counts it as in use.
struct FeedBatch {
    ChannelHeader header;
    clsImgRss image;
    ItemTable items;

    static FeedBatch& Nuovo();
};
