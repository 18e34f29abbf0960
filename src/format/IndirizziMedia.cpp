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
        ElementiItem elementi(items.RigaAt(riga).conservati);
        for (const Allegato& allegato : elementi.Allegati()) {
            aggiungi(allegato.url);
        }
        aggiungi(elementi.ValorePodcast(ElementiItem::ImmaginePodcast));
        for (const CampiTag::Riga& trascrizione : elementi.Tag().Tutti(TagPodcast::Trascrizione)) {
            aggiungi(trascrizione.valori.value(0));
        }
    }
    return indirizzi;
}
