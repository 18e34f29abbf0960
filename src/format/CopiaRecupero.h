// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ChannelHeader.h"
#include "model/ItemTable.h"
#include "model/clsImgRss.h"

#include <QDateTime>
#include <QString>

#include <vector>

// The copy of a modified document that a crash or a kill cannot take: written by the feed's own
// writer into the user's state folder ("qztessavo" in XDG_STATE_HOME, else ~/.local/state),
// readable by the user only, one per running editor, named after its process. A copy whose
// editor no longer runs is offered back at the next start.
class CopiaRecupero {
public:
    // What a save would write, and the file it belongs to (empty for a new document).
    struct Istantanea {
        QString percorso;
        ChannelHeader header;
        clsImgRss image;
        ItemTable items;
    };
    // A copy left behind: its file, the document's file and when it was written.
    struct Trovata {
        QString copia;
        QString percorso;
        QDateTime quando;
    };

    static QString Cartella();
    // Writes or replaces this process's copy; throws QzErrore when it cannot.
    static void Scrivi(const Istantanea& documento);
    // Removes this process's copy, if any.
    static void Elimina();
    // The copies of editors that no longer run, the latest first.
    static std::vector<Trovata> Orfane();
    static void Elimina(const Trovata& trovata);
    // Makes a left copy this process's own, so that it goes when the restored document is
    // saved or dropped; false when it cannot be taken.
    static bool Adotta(const Trovata& trovata);

private:
    static QString Copia(qint64 processo);
    static QString Note(const QString& copia);
};
