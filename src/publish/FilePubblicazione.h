// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/ProfiloPubblicazione.h"
#include "publish/Trasporto.h"

#include <vector>

class QTemporaryDir;

// What a publication uploads: a copy of the saved feed, read first as the editor opens a feed,
// under the profile's feed name and, when asked, the web page made afresh from that same copy,
// both in a temporary folder, so feed and page always agree.
class FilePubblicazione {
public:
    // Throws QzErrore: no feed file, a file the editor would not open, a page without a name, a
    // feed without items for the page. With indirizziMedia, the addresses of the media the
    // copy points to go there.
    static std::vector<FileDaPubblicare> Prepara(const QString& feed,
                                                 const ProfiloPubblicazione& profilo, bool pagina,
                                                 const QTemporaryDir& cartella,
                                                 QStringList* indirizziMedia = nullptr);
};
