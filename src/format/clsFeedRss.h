// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ChannelHeader.h"
#include "model/ItemTable.h"
#include "model/clsImgRss.h"
#include "platform/VersioneFile.h"

#include <QString>
#include <array>

// The feed document: reads and writes RSS files and writes the HTML page and the item preview.
// It holds no state; each command makes its own instance.
class clsFeedRss {
public:
    // Reads the file into the header, a new image record and the item table; returns the count.
    // versione, when given, becomes the file as it was read; assenti tells which of the seven
    // header fields the file did not have.
    qint16 LeggiDocumentoRSS(const QString& percorso, ChannelHeader& header, clsImgRss& image,
                             ItemTable& items, VersioneFile* versione = nullptr,
                             std::array<bool, 7>* assenti = nullptr);
    // Writes the feed as RSS 2.0; every row of the table becomes an item. The document replaces
    // the file only once it reads back through LeggiDocumentoRSS: otherwise the reader's error
    // is thrown, with its number, and any earlier file stays whole. Gives the file as written,
    // with the hash of its bytes when asked, for a later check that no other program changed it.
    VersioneFile CreaDocumentoRSS(const QString& percorso, const ChannelHeader& header,
                                  const clsImgRss& image, const ItemTable& items,
                                  VersioneFile::Impronta impronta = VersioneFile::Impronta::Senza);
    // Writes the feed as an HTML page.
    void CreaDocumentoHTML(const QString& percorso, const ChannelHeader& header,
                           const clsImgRss& image, const ItemTable& items);
    // Writes a temporary preview page of the rows and returns its full name.
    QString VisualizzaItemHTML(const ItemTable& items);

private:
    // Every line break, CR LF or LF, becomes CR LF; a lone CR stays.
    static QString NormalizzaACapo(const QString& testo);
};
