// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/TestoScritto.h"

QString TestoScritto::ACapo(const QString& testo) {
    if (!testo.contains(u'\r')) {
        return testo;
    }
    QString scritto;
    scritto.reserve(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar carattere = testo.at(i);
        const bool coppia = carattere == u'\r' && i + 1 < testo.size() && testo.at(i + 1) == u'\n';
        if (!coppia || (i > 0 && testo.at(i - 1) == u'\r')) {
            scritto += carattere;
        }
    }
    return scritto;
}

bool TestoScritto::InCDATA(const QString& testo) {
    if (testo.size() > MassimoCDATA) {
        return false;
    }
    // One pass over the text, which is most of the file.
    const auto* const unita = testo.utf16();
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const char16_t c = unita[i];
        if (c > 0xFF || c == u'\r' ||
            (c == u'>' && i >= 2 && unita[i - 1] == u']' && unita[i - 2] == u']')) {
            return false;
        }
    }
    return true;
}
