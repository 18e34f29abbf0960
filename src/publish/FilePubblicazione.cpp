// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/FilePubblicazione.h"

#include "format/clsFeedRss.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QFileInfo>
#include <QTemporaryDir>

std::vector<FileDaPubblicare> FilePubblicazione::Prepara(const QString& feed,
                                                         const ProfiloPubblicazione& profilo,
                                                         bool pagina,
                                                         const QTemporaryDir& cartella) {
    if (!QFileInfo(feed).isFile()) {
        throw QzErrore(TabellaErrori::FileNonTrovato, TabellaErrori::TestoFileNonTrovato(feed));
    }
    std::vector<FileDaPubblicare> file{{feed, profilo.nomeFeed}};
    if (!pagina) {
        return file;
    }
    if (profilo.nomePagina.isEmpty()) {
        throw QzErrore(TabellaErrori::ProfiloNonValido,
                       QStringLiteral("Profilo di pubblicazione non valido: la chiave nomepagina "
                                      "è vuota, la pagina non ha un nome."));
    }
    ChannelHeader header;
    clsImgRss image;
    ItemTable items;
    // As the export, a feed without items has no page: its placeholder row is no item.
    if (clsFeedRss().LeggiDocumentoRSS(feed, header, image, items) == 0) {
        throw QzErrore(TabellaErrori::SalvataggioNonConsentito);
    }
    const QString temporanea = cartella.filePath(profilo.nomePagina);
    clsFeedRss().CreaDocumentoHTML(temporanea, header, image, items);
    file.push_back({temporanea, profilo.nomePagina});
    return file;
}
