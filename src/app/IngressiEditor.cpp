// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/IngressiEditor.h"

#include "app/ArgomentiEditor.h"
#include "app/AvvioEditor.h"
#include "app/AvvioGrafico.h"
#include "app/ComandoPubblica.h"
#include "app/TraduzioneQt.h"
#include "app/TrasportoCaricato.h"
#include "platform/FineProcesso.h"

#include <QApplication>

#include <optional>

namespace {

int Editor(int* argc, char** argv, bool soloApertura, LetturaAnticipata* anticipata) {
    std::optional<AvvioGrafico> avvio(std::in_place);
    QApplication app(*argc, argv);
    avvio.reset();
    TraduzioneQt::Installa();
    const QString file = ArgomentiEditor::File(*argc, argv, soloApertura);
    return soloApertura ? AvvioEditor::MisuraApertura(file, anticipata)
                        : AvvioEditor::Esegui(file, anticipata);
}

} // namespace

int qztessavo_editor(int* argc, char** argv, bool soloApertura, LetturaAnticipata* anticipata) {
    // The window and the application are gone, with everything they write.
    FineProcesso::Esci(Editor(argc, argv, soloApertura, anticipata));
}

void qztessavo_pubblica(const QString& feed, bool pagina, bool media, const QString& fileProfilo) {
    ComandoPubblica::Esegui(feed, pagina, media, fileProfilo, &TrasportoCaricato::Nuovo);
}
