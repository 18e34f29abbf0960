// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/OpzioniQt.h"

namespace {
// The X11 ones are taken only on X11; elsewhere Qt leaves them, and so does the program.
const QStringList ConValore = {QStringLiteral("platform"),
                               QStringLiteral("platformpluginpath"),
                               QStringLiteral("platformtheme"),
                               QStringLiteral("plugin"),
                               QStringLiteral("qwindowgeometry"),
                               QStringLiteral("qwindowicon"),
                               QStringLiteral("qwindowtitle"),
                               QStringLiteral("session"),
                               QStringLiteral("style"),
                               QStringLiteral("stylesheet"),
                               QStringLiteral("display"),
                               QStringLiteral("geometry"),
                               QStringLiteral("title"),
                               QStringLiteral("icon"),
                               QStringLiteral("name"),
                               QStringLiteral("visual")};
const QStringList SenzaValore = {QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                 QStringLiteral("nograb"), QStringLiteral("dograb")};
// Taken only in the form "-nome=valore".
const QStringList ConUguale = {QStringLiteral("style"), QStringLiteral("stylesheet"),
                               QStringLiteral("qmljsdebugger")};
} // namespace

int OpzioniQt::Lunghezza(const QStringList& argomenti, qsizetype posizione) {
    const QString& argomento = argomenti.at(posizione);
    if (!argomento.startsWith(u'-') || argomento == QLatin1String("-") ||
        argomento == QLatin1String("--")) {
        return 0;
    }
    const QString nome = argomento.mid(argomento.startsWith(QLatin1String("--")) ? 2 : 1);
    if (SenzaValore.contains(nome)) {
        return 1;
    }
    if (ConValore.contains(nome) && posizione + 1 < argomenti.size()) {
        return 2;
    }
    const qsizetype uguale = nome.indexOf(u'=');
    return uguale > 0 && ConUguale.contains(nome.first(uguale)) ? 1 : 0;
}

QStringList OpzioniQt::Togli(const QStringList& argomenti) {
    QStringList restanti = argomenti.mid(0, 1);
    for (qsizetype i = 1; i < argomenti.size();) {
        if (argomenti.at(i) == QLatin1String("--")) {
            restanti += argomenti.mid(i);
            break;
        }
        const int lunghezza = Lunghezza(argomenti, i);
        if (lunghezza == 0) {
            restanti += argomenti.at(i);
            ++i;
        } else {
            i += lunghezza;
        }
    }
    return restanti;
}
