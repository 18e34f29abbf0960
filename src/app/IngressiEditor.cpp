// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/IngressiEditor.h"

#include "app/AvvioEditor.h"
#include "app/AvvioGrafico.h"
#include "app/ComandoPubblica.h"
#include "app/OpzioniQt.h"
#include "app/TraduzioneQt.h"
#include "app/TrasportoCaricato.h"
#include "platform/SistemaFile.h"

#include <QApplication>

#include <optional>

int qztessavo_editor(int* argc, char** argv, bool soloApertura) {
    std::optional<AvvioGrafico> avvio(std::in_place);
    QApplication app(*argc, argv);
    avvio.reset();
    TraduzioneQt::Installa();
    // Names as the system gave them, Qt's own options already taken out of argv; those of another
    // platform (-display away from X11) are left there, and taken out here.
    QStringList argomenti = OpzioniQt::Togli(SistemaFile::Argomenti(*argc, argv)).mid(1);
    if (soloApertura) {
        return AvvioEditor::MisuraApertura(argomenti.value(1));
    }
    if (argomenti.value(0) == QStringLiteral("--")) {
        argomenti.removeFirst();
    }
    return AvvioEditor::Esegui(argomenti.value(0));
}

void qztessavo_pubblica(const QString& feed, bool pagina, bool media, const QString& fileProfilo) {
    ComandoPubblica::Esegui(feed, pagina, media, fileProfilo, &TrasportoCaricato::Nuovo);
}
