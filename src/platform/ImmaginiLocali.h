// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where a picture of the feed is on this computer, found without fetching anything: the file a
// file: address names, or the copy kept in the user's cache folder when the picture of that
// address was taken from a local file.
class ImmaginiLocali {
public:
    // Empty when no local file is known.
    static QString File(const QString& indirizzo);
    // Keeps a copy of the file as the picture of that address; a copy that cannot be made is
    // left out, as a cache may be.
    static void Memorizza(const QString& indirizzo, const QString& file);

private:
    static QString Copia(const QString& indirizzo);
};
