// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ChannelHeader.h"
#include "model/ItemTable.h"
#include "model/clsImgRss.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <deque>
#include <functional>
#include <initializer_list>

// Composes the text of the HTML page of a feed and of the item preview, one CR LF line after
// another. The feed's texts go in as held: markup in a description takes effect, except the
// markup that would make the page navigate, frame, submit or fetch style sheets by itself,
// which is taken out (PuliziaHtml).
class PaginaHtml {
public:
    // Receives the page a piece at a time, each ending with a line, in order.
    using Blocco = std::function<void(const QString& testo)>;

    // The whole feed: picture, channel block, one block per row of the table, handed on in
    // pieces of some thousands of characters as it is made, so that a large feed's page is
    // never held whole.
    static void Esportazione(const ChannelHeader& header, const clsImgRss& image,
                             const ItemTable& items, const Blocco& blocco);
    // The same page already encoded as ScrittoreHtml encodes it, each line as it is made,
    // handed on in pieces of some hundred kilobytes: the file is written with no text between.
    using BloccoCodificato = std::function<void(const QByteArray& byte)>;
    static void EsportazioneCodificata(const ChannelHeader& header, const clsImgRss& image,
                                       const ItemTable& items, const BloccoCodificato& blocco);
    // Only the item blocks, under the fixed title "Feed RSS".
    static QString Anteprima(const ItemTable& items);

private:
    // Exactly one of the two receives the page; with neither it is held whole in m_testo.
    PaginaHtml(const QString& titolo, const Blocco* blocco, const BloccoCodificato* codificato);

    void Corpo(const ChannelHeader& header, const clsImgRss& image, const ItemTable& items);
    // The feed's text as the page may hold it; valid until the next line is written.
    const QString& Neutro(const QString& testo);
    // One line made of these pieces, with its CR LF.
    void Riga(std::initializer_list<QStringView> parti);
    void Immagine(const clsImgRss& image);
    void Canale(const ChannelHeader& header);
    void Titolo(const QString& link, const QString& titolo);
    // The row's texts, its date in the form the grid shows; the enclosures of its kept XML
    // show as links after the description.
    void BloccoItem(const ItemTable::Riga& riga, const QString& data);
    void Allegati(const NodoConservato& conservati);
    static QString DataDellaRiga(const ItemTable::Riga& riga);
    void Chiudi();

    const Blocco* m_blocco;
    const BloccoCodificato* m_codificato;
    QString m_testo;
    QByteArray m_byte;
    // Cleaned texts of the line being made; a deque keeps them in place as it grows.
    std::deque<QString> m_puliti;
};
