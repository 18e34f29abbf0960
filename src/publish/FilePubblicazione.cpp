// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/FilePubblicazione.h"

#include "format/IndirizziMedia.h"
#include "format/clsFeedRss.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// The feed's type with the encoding its XML declaration names, UTF-8 when it names none.
QString TipoFeed(const QString& percorso) {
    QFile file(percorso);
    QString codifica;
    if (file.open(QIODevice::ReadOnly)) {
        QXmlStreamReader lettore(&file);
        if (lettore.readNext() == QXmlStreamReader::StartDocument) {
            codifica = lettore.documentEncoding().toString().trimmed();
        }
    }
    return QStringLiteral("application/rss+xml; charset=") +
           (codifica.isEmpty() ? QStringLiteral("UTF-8") : codifica);
}

} // namespace

std::vector<FileDaPubblicare> FilePubblicazione::Prepara(const QString& feed,
                                                         const ProfiloPubblicazione& profilo,
                                                         bool pagina, const QTemporaryDir& cartella,
                                                         QStringList* indirizziMedia) {
    if (!QFileInfo(feed).isFile()) {
        throw QzErrore(TabellaErrori::FileNonTrovato, TabellaErrori::TestoFileNonTrovato(feed));
    }
    if (pagina && profilo.nomePagina.isEmpty()) {
        throw QzErrore(TabellaErrori::ProfiloNonValido,
                       QStringLiteral("Profilo di pubblicazione non valido: la chiave nomepagina "
                                      "è vuota, la pagina non ha un nome."));
    }
    // What goes up is a copy, read as the editor opens a feed: a file the editor refuses is
    // never published, and a change to the file meanwhile does not reach the server.
    const QString copia = cartella.filePath(QStringLiteral("feed.xml"));
    if (!QFile::copy(feed, copia)) {
        QFile originale(feed);
        originale.open(QIODevice::ReadOnly);
        // The system's words go to the details.
        throw QzErrore(TabellaErrori::AccessoFile,
                       QStringLiteral("Impossibile leggere il feed %1 da pubblicare.").arg(feed),
                       originale.errorString());
    }
    ChannelHeader header;
    clsImgRss image;
    ItemTable items;
    const int letti = clsFeedRss().LeggiDocumentoRSS(copia, header, image, items);
    if (indirizziMedia != nullptr) {
        *indirizziMedia = IndirizziMedia::Di(header, image, items);
    }
    std::vector<FileDaPubblicare> file{{copia, profilo.nomeFeed, TipoFeed(copia)}};
    if (!pagina) {
        return file;
    }
    // As the export, a feed without items has no page: its placeholder row is no item.
    if (letti == 0) {
        throw QzErrore(TabellaErrori::SalvataggioNonConsentito);
    }
    const QString temporanea = cartella.filePath(QStringLiteral("pagina.htm"));
    clsFeedRss().CreaDocumentoHTML(temporanea, header, image, items);
    // As the page itself declares it.
    file.push_back(
        {temporanea, profilo.nomePagina, QStringLiteral("text/html; charset=ISO-8859-1")});
    return file;
}
