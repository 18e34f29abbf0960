#include "format/TestoScritto.h"

#include <algorithm>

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
    return testo.size() <= MassimoCDATA && !testo.contains(QLatin1String("]]>")) &&
           std::all_of(testo.cbegin(), testo.cend(),
                       [](QChar c) { return c.unicode() <= 0xFF && c != u'\r'; });
}
