// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/IndirizziMedia.h"

#include "format/ElementiCanale.h"
#include "format/ElementiItem.h"

QStringList IndirizziMedia::Di(const ChannelHeader& header, const clsImgRss& image,
                               const ItemTable& items) {
    QStringList indirizzi;
    const auto aggiungi = [&indirizzi](const QString& indirizzo) {
        const QString pulito = indirizzo.trimmed();
        if (!pulito.isEmpty() && !indirizzi.contains(pulito)) {
            indirizzi << pulito;
        }
    };
    aggiungi(image.sUrl());
    aggiungi(ElementiCanale(header.conservati).Valore(ElementiCanale::ImmaginePodcast));
    for (int riga = 0; riga < items.Conteggio(); ++riga) {
        const NodoConservato& conservati = items.RigaAt(riga).conservati;
        for (const Allegato& allegato : ElementiItem::AllegatiDi(conservati)) {
            aggiungi(allegato.url);
        }
        aggiungi(ElementiItem(conservati).ValorePodcast(ElementiItem::ImmaginePodcast));
    }
    return indirizzi;
}
