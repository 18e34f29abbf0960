// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/IngressiEditor.h"

#include "app/AvvioEditor.h"
#include "app/AvvioGrafico.h"
#include "app/ComandoPubblica.h"
#include "app/OpzioniQt.h"
#include "app/TraduzioneQt.h"
#include "app/TrasportoCaricato.h"
#include "platform/CrescitaMemoria.h"
#include "platform/FineProcesso.h"
#include "platform/SistemaFile.h"

#include <QApplication>

#include <optional>

namespace {

int Editor(int* argc, char** argv, bool soloApertura) {
    // Before the thread that reads the feed starts.
    CrescitaMemoria::APassiAmpi();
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

} // namespace

int qztessavo_editor(int* argc, char** argv, bool soloApertura) {
    // The window and the application are gone, with everything they write.
    FineProcesso::Esci(Editor(argc, argv, soloApertura));
}

void qztessavo_pubblica(const QString& feed, bool pagina, const QString& fileProfilo) {
    ComandoPubblica::Esegui(feed, pagina, fileProfilo, &TrasportoCaricato::Nuovo);
}
