// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ChannelHeader.h"

#include <QDate>
#include <QString>
#include <QTime>

// What the editor edits of a feed besides its items, as its fields hold it: the texts untrimmed,
// the build date and time apart, the image sizes as numbers.
struct CampiDocumento {
    // The channel texts, and what the file holds around them; its lastBuildDate is made from
    // data and orario when the header is written.
    ChannelHeader canale;
    QDate data;
    QTime orario;
    QString titoloImmagine;
    QString urlImmagine;
    QString linkImmagine;
    double larghezza = 0;
    double altezza = 0;

    bool operator==(const CampiDocumento&) const = default;
};
