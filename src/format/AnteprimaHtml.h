// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ItemTable.h"

#include <QString>

// The item preview: a page in the user's temporary folder that lives until the program ends.
class AnteprimaHtml {
public:
    // Writes the rows as a preview page and returns its full name. The unique ".tmp" file, the
    // page beside it (the same name with ".htm" appended) and the private folder that holds
    // both go into the program-wide deletion list before the page is written. The page is
    // created new, readable by the user only.
    static QString Scrivi(const ItemTable& items);
};
