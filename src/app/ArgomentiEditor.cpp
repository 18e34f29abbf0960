// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ArgomentiEditor.h"

#include "app/OpzioniQt.h"
#include "platform/SistemaFile.h"

QString ArgomentiEditor::File(int argc, char* argv[], bool soloApertura) {
    // Names as the system gave them; Qt's options, also those of another platform (-display away
    // from X11), are not files.
    QStringList argomenti = OpzioniQt::Togli(SistemaFile::Argomenti(argc, argv)).mid(1);
    if (soloApertura) {
        return argomenti.value(1);
    }
    if (argomenti.value(0) == QStringLiteral("--")) {
        argomenti.removeFirst();
    }
    return argomenti.value(0);
}
