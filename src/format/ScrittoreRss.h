// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ChannelHeader.h"
#include "model/ItemTable.h"
#include "model/clsImgRss.h"
#include "platform/VersioneFile.h"

#include <QString>

#include <functional>
#include <memory>

class ScritturaXml;

// Writes the feed as RSS 2.0, straight from the model: the editor's own elements from the
// fields and the kept nodes where they stood, all in one pass, nothing built. The file is
// ISO-8859-1 unless a kept name, comment or instruction needs UTF-8.
class ScrittoreRss {
public:
    ScrittoreRss(const ChannelHeader& header, const clsImgRss& image, const ItemTable& items);

    // What checks the bytes as they are written, before they replace the file: made afresh for
    // each attempt, handed every block, then told the end. What it throws leaves the old file
    // whole.
    class Controllo {
    public:
        virtual ~Controllo() = default;
        virtual void Blocco(const char* byte, qsizetype lunghezza) = 0;
        virtual void Fine() = 0;
    };
    using FabbricaControllo = std::function<std::unique_ptr<Controllo>()>;

    // Writes the file atomically and gives it as written, with its hash when asked; throws
    // QzErrore 75 and leaves any earlier file whole.
    VersioneFile Salva(const QString& percorso, const FabbricaControllo& controllo = {},
                       VersioneFile::Impronta impronta = VersioneFile::Impronta::Senza) const;

    // The item element of a row, from its columns as they are.
    static void ScriviItem(ScritturaXml& xml, const ItemTable::Riga& riga,
                           const QByteArray& spazioRss);
    // The image element.
    static void ScriviImmagine(ScritturaXml& xml, const clsImgRss& image,
                               const ChannelHeader& header);

private:
    void Scrivi(ScritturaXml& xml, bool utf8) const;
    void ScriviRss(ScritturaXml& xml, const NodoConservato& segno) const;
    void ScriviCanale(ScritturaXml& xml) const;

    const ChannelHeader& m_header;
    const clsImgRss& m_image;
    const ItemTable& m_items;
};
