// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ChannelHeader.h"
#include "model/ItemTable.h"
#include "model/clsImgRss.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <initializer_list>

class clsItemRss;

// Composes the text of the HTML page of a feed and of the item preview, one CR LF line after
// another. The feed's texts go in exactly as held: markup in a description takes effect.
class PaginaHtml {
public:
    // Receives the page a piece at a time, each ending with a line, in order.
    using Blocco = std::function<void(const QString& testo)>;

    // The whole feed: picture, channel block, one block per row of the table, handed on in
    // pieces of some thousands of characters as it is made, so that a large feed's page is
    // never held whole.
    static void Esportazione(const ChannelHeader& header, const clsImgRss& image,
                             const ItemTable& items, const Blocco& blocco);
    // Only the item blocks, under the fixed title "Feed RSS".
    static QString Anteprima(const ItemTable& items);

private:
    PaginaHtml(const QString& titolo, const Blocco& blocco);

    // One line made of these pieces, with its CR LF.
    void Riga(std::initializer_list<QStringView> parti);
    void Immagine(const clsImgRss& image);
    void Canale(const ChannelHeader& header);
    void Titolo(const QString& link, const QString& titolo);
    // conservati: the row's kept XML, whose enclosures show as links after the description.
    void BloccoItem(const clsItemRss& item, const QString& conservati);
    void Allegati(const QString& conservati);
    static void CaricaItem(clsItemRss& item, const ItemTable& items, int riga);
    QString Chiudi();

    const Blocco& m_blocco;
    QString m_testo;
};
