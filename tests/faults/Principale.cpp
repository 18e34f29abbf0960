// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiscoPiccolo.h"
#include "SpazioDeiNomi.h"
#include "TestGuasti.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <vector>

namespace {

// ctest's SKIP_RETURN_CODE of test_faults_radice.
constexpr int CodiceSaltato = 77;

// Why the rows of test_faults_radice cannot run here; empty when they can.
QString SenzaSpazioDeiNomi() {
    const SpazioDeiNomi spazio;
    if (!spazio.Entrato()) {
        return spazio.Errore();
    }
    QTemporaryDir prova;
    const DiscoPiccolo disco(prova.path(), 64);
    return disco.Errore();
}

} // namespace

// The recent-files store lives in a folder of the run, set before anything reads the settings;
// the child of a killed save uses its parent's.
int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsSet(TestGuasti::VariabileFiglio)) {
        QApplication app(argc, argv);
        return TestGuasti::SalvaNelFiglio();
    }
    std::vector<char*> argomenti(argv, argv + argc);
    QList<QByteArray> funzioni;
    // The namespace is entered while the process has one thread, before Qt starts any. Where
    // none can be had the run says so and counts as skipped, except in CI, where it fails.
    if (qEnvironmentVariableIsSet(TestGuasti::VariabileRadice)) {
        if (const QString motivo = SenzaSpazioDeiNomi(); !motivo.isEmpty()) {
            const bool ci = qgetenv("CI") == "true";
            std::fprintf(stderr, "%s: nessun disco piccolo né dispositivo si può montare qui: %s\n",
                         ci ? "FAIL" : "SKIP", qPrintable(motivo));
            return ci ? 1 : CodiceSaltato;
        }
        TestGuasti::RigheDaRadice = true;
        if (argc == 1) {
            for (const QString& funzione : TestGuasti::FunzioniDaRadice) {
                funzioni << funzione.toLatin1();
            }
            for (QByteArray& funzione : funzioni) {
                argomenti.push_back(funzione.data());
            }
        }
    }
    int numero = static_cast<int>(argomenti.size());
    argomenti.push_back(nullptr);
    QTemporaryDir configurazione;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configurazione.path()));
    QApplication app(numero, argomenti.data());
    TestGuasti test;
    return QTest::qExec(&test, numero, argomenti.data());
}
