// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestGuasti.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

// The recent-files store lives in a folder of the run, set before anything reads the settings;
// the child of a killed save uses its parent's.
int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsSet(TestGuasti::VariabileFiglio)) {
        QApplication app(argc, argv);
        return TestGuasti::SalvaNelFiglio();
    }
    QTemporaryDir configurazione;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configurazione.path()));
    QApplication app(argc, argv);
    TestGuasti test;
    return QTest::qExec(&test, argc, argv);
}
