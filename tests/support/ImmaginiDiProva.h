// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// Picture files made of the header of their kind and nothing more: what the feed check reads
// of a cover art.
struct ImmaginiDiProva {
    static QByteArray Png(quint32 larghezza, quint32 altezza);
    static QByteArray Jpeg(quint16 larghezza, quint16 altezza);
};
