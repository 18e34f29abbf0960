// SPDX-License-Identifier: GPL-3.0-or-later
// editor_da_uccidere FEED ATTESO: opens FEED in the main window, changes its title and
// deletes its first item, writes the document as a save would to ATTESO, and prints "pronto"
// once its recovery copy is written; then waits to be killed.
#include "DialoghiScriptati.h"
#include "format/clsFeedRss.h"
#include "model/DocumentoRss.h"
#include "ui/main/FrmMain.h"
#include "ui/main/RecuperoAutomatico.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication applicazione(argc, argv);
    const QStringList argomenti = QCoreApplication::arguments();
    if (argomenti.size() != 3) {
        return 2;
    }
    DialoghiScriptati dialoghi;
    FrmMain finestra;
    finestra.show();
    if (!finestra.ApriDocumento(argomenti.at(1))) {
        return 1;
    }
    DocumentoRss& documento = finestra.Documento();
    QObject::connect(&finestra.Recupero(), &RecuperoAutomatico::Scritta, &applicazione, [] {
        std::puts("pronto");
        std::fflush(stdout);
    });
    documento.ModificaCampo(DocumentoRss::Campo::Titolo, QStringLiteral("Titolo cambiato"));
    documento.EliminaItem(0);
    clsFeedRss().CreaDocumentoRSS(argomenti.at(2), documento.IntestazioneDaScrivere(),
                                  documento.ImmagineDaScrivere(), documento.Items());
    return QApplication::exec();
}
