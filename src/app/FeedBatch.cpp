// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FeedBatch.h"

#include <memory>
#include <vector>

FeedBatch& FeedBatch::Nuovo() {
    static auto* const tenuti = new std::vector<std::unique_ptr<FeedBatch>>;
    tenuti->push_back(std::make_unique<FeedBatch>());
    return *tenuti->back();
}
