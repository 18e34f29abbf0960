// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

// The length of an episode as itunes:duration writes it: hh:mm:ss, mm:ss or whole seconds.
class DurataPodcast {
public:
    // The seconds a duration text stands for; nothing when it is none of the three forms.
    static std::optional<qint64> Secondi(const QString& testo);
    // hh:mm:ss, the form the editor writes.
    static QString Testo(qint64 secondi);
    // As the grid shows it: m:ss, or h:mm:ss from an hour on.
    static QString Breve(qint64 secondi);
};
