// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <functional>
#include <initializer_list>

// Writes a page text as the ISO-8859-1 bytes its header declares.
class ScrittoreHtml {
public:
    // Characters outside ISO-8859-1 become "&#NNNN;", so the browser shows what was typed.
    static QByteArray Codifica(const QString& testo);
    // The same for the texts one after the other, appended to byte, and then the bytes dopo as
    // they are. Each text is encoded alone: one that ends inside a surrogate pair is encoded as
    // if nothing followed it.
    static void Accoda(QByteArray& byte, std::initializer_list<QStringView> testi,
                       QByteArrayView dopo = {});
    // Writes the text and one more CR LF in one go; a failed write leaves any old file whole.
    // Throws QzErrore 75 when the file cannot be written.
    static void Scrivi(const QString& percorso, const QString& testo);
    // The same for a page that must be a new file (no other file, and no symbolic link, stands
    // at the path), readable by the user only.
    static void ScriviNuovo(const QString& percorso, const QString& testo);
    // The same for a page made in pieces already encoded: componi is called once with the
    // function that takes each piece, in order, each written as it comes.
    using Pezzo = std::function<void(const QByteArray& byte)>;
    static void Scrivi(const QString& percorso, const std::function<void(const Pezzo&)>& componi);
};
