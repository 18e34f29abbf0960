// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/MediaPubblicazione.h"
#include "publish/ProfiloPubblicazione.h"
#include "publish/Trasporto.h"

#include <QTemporaryDir>
#include <optional>
#include <vector>

// Everything one publication uploads, in the order the transfer takes it: the feed, its page
// when asked, and the media new or changed on that server, which are put live before the
// feed that names them.
class PianoPubblicazione {
public:
    // Throws QzErrore as FilePubblicazione::Prepara and MediaPubblicazione do.
    PianoPubblicazione(const QString& feed, const ProfiloPubblicazione& profilo, bool pagina,
                       bool media);

    const std::vector<FileDaPubblicare>& File() const { return m_file; }
    // After the transfer succeeded: what went up is recorded for the next publication.
    // Throws QzErrore when the record cannot be written.
    void Riuscito();

private:
    QTemporaryDir m_cartella;
    std::vector<FileDaPubblicare> m_file;
    std::optional<MediaPubblicazione> m_media;
};
