// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestCicloDocumento.h"
#include "TestConvenzioniFinestra.h"
#include "TestFinestraPrincipale.h"
#include "TestSalvataggioCorpus.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

// Both test classes, or only the one named first ("TestCicloDocumento rispostaNo..."). The
// recent-files store lives in a folder of their own, set before anything reads the settings.
int main(int argc, char* argv[]) {
    QTemporaryDir configurazione;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configurazione.path()));
    QApplication app(argc, argv);

    TestFinestraPrincipale finestra;
    TestCicloDocumento ciclo;
    TestConvenzioniFinestra convenzioni;
    TestSalvataggioCorpus corpus;
    QList<QObject*> classi = {&finestra, &ciclo, &convenzioni, &corpus};
    if (argc > 1) {
        for (QObject* classe : std::as_const(classi)) {
            if (std::strcmp(argv[1], classe->metaObject()->className()) == 0) {
                classi = {classe};
                argv[1] = argv[0];
                ++argv;
                --argc;
                break;
            }
        }
    }
    int esito = 0;
    for (QObject* classe : std::as_const(classi)) {
        esito |= QTest::qExec(classe, argc, argv);
    }
    return esito;
}
