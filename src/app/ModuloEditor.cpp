// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ModuloEditor.h"

#include "app/IngressiEditor.h"
#include "app/LibreriaPrivata.h"

namespace {

LibreriaPrivata& Libreria() {
    static LibreriaPrivata libreria(QStringLiteral(TESSAVO_LIBRERIA_EDITOR));
    return libreria;
}

} // namespace

int ModuloEditor::Editor(int& argc, char* argv[], bool soloApertura) {
    return Libreria().Funzione<decltype(qztessavo_editor)>("qztessavo_editor")(&argc, argv,
                                                                               soloApertura);
}

void ModuloEditor::Pubblica(const QString& feed, bool pagina, bool media,
                            const QString& fileProfilo) {
    Libreria().Funzione<decltype(qztessavo_pubblica)>("qztessavo_pubblica")(feed, pagina, media,
                                                                            fileProfilo);
}
