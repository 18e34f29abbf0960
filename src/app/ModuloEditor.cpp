// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ModuloEditor.h"

#include "app/ArgomentiEditor.h"
#include "app/IngressiEditor.h"
#include "app/LibreriaPrivata.h"
#include "format/LetturaAnticipata.h"
#include "platform/CrescitaMemoria.h"
#include "platform/SistemaFile.h"

#include <optional>

namespace {

LibreriaPrivata& Libreria() {
    static LibreriaPrivata libreria(QStringLiteral(TESSAVO_LIBRERIA_EDITOR));
    return libreria;
}

} // namespace

int ModuloEditor::Editor(int& argc, char* argv[], bool soloApertura) {
    // The feed is read from now, on a thread of its own, while the library loads and the window
    // is made; that thread's memory grows in large steps.
    CrescitaMemoria::APassiAmpi();
    const QString file = ArgomentiEditor::File(argc, argv, soloApertura);
    std::optional<LetturaAnticipata> anticipata;
    if (!file.isEmpty()) {
        anticipata.emplace(SistemaFile::Assoluto(file));
    }
    return Libreria().Funzione<decltype(qztessavo_editor)>("qztessavo_editor")(
        &argc, argv, soloApertura, anticipata ? &*anticipata : nullptr);
}

void ModuloEditor::Pubblica(const QString& feed, bool pagina, bool media,
                            const QString& fileProfilo) {
    Libreria().Funzione<decltype(qztessavo_pubblica)>("qztessavo_pubblica")(feed, pagina, media,
                                                                            fileProfilo);
}
