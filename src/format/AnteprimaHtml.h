// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ItemTable.h"

#include <QString>

// The item preview: a page in the user's temporary folder that lives until the program ends.
class AnteprimaHtml {
public:
    // Writes the rows as a preview page and returns its full name. The unique ".tmp" file and
    // the page beside it (the same name with ".htm" appended) go into the program-wide
    // deletion list before the page is written.
    static QString Scrivi(const ItemTable& items);
};
