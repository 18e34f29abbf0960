#pragma once

#include "model/ChannelHeader.h"
#include "model/ItemTable.h"
#include "model/clsImgRss.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>

class clsItemRss;

// Composes the text of the HTML page of a feed and of the item preview, one CR LF line after
// another. The feed's texts go in exactly as held: markup in a description takes effect.
class PaginaHtml {
public:
    // The whole feed: picture, channel block, one block per row of the table.
    static QString Esportazione(const ChannelHeader& header, const clsImgRss& image,
                                const ItemTable& items);
    // Only the item blocks, under the fixed title "Feed RSS".
    static QString Anteprima(const ItemTable& items);

private:
    explicit PaginaHtml(const QString& titolo);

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

    QString m_testo;
};
