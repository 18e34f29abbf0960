// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/TipiTrascrizione.h"

#include <QFileInfo>

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<const char*, const char*>, 5> Tipi = {{
    {"vtt", "text/vtt"},
    {"srt", "application/x-subrip"},
    {"json", "application/json"},
    {"html", "text/html"},
    {"htm", "text/html"},
}};

} // namespace

QString TipiTrascrizione::DaNome(const QString& nome) {
    const QString estensione = QFileInfo(nome).suffix().toLower();
    for (const auto& [suffisso, tipo] : Tipi) {
        if (estensione == QLatin1String(suffisso)) {
            return QString::fromLatin1(tipo);
        }
    }
    return QString();
}

QString TipiTrascrizione::Filtro() {
    return QStringLiteral("Trascrizioni (*.vtt; *.srt; *.json; *.html; *.htm)|*.vtt; *.srt; "
                          "*.json; *.html; *.htm|Tutti i File (*.*)|*.*");
}
