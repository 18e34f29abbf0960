// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/PianoPubblicazione.h"

#include "publish/FilePubblicazione.h"

PianoPubblicazione::PianoPubblicazione(const QString& feed, const ProfiloPubblicazione& profilo,
                                       bool pagina, bool media) {
    QStringList indirizzi;
    m_file =
        FilePubblicazione::Prepara(feed, profilo, pagina, m_cartella, media ? &indirizzi : nullptr);
    if (media) {
        m_media.emplace(feed, profilo, indirizzi);
        for (FileDaPubblicare& uno : m_media->File()) {
            m_file.push_back(std::move(uno));
        }
    }
}

void PianoPubblicazione::Riuscito() {
    if (m_media) {
        m_media->Registra();
    }
}
