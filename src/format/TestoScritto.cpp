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
    // A few quick looks over the text, which is most of the file.
    if (testo.size() > MassimoCDATA || !QtPrivate::isLatin1(testo) || testo.contains(u'\r')) {
        return false;
    }
    for (qsizetype i = testo.indexOf(u']'); i >= 0; i = testo.indexOf(u']', i + 1)) {
        if (QStringView(testo).sliced(i).startsWith(u"]]>")) {
            return false;
        }
    }
    return true;
}
