#include "app/RigaDiComando.h"

#include "util/IdentitaProgramma.h"

#include <QCoreApplication>
#include <QTextStream>

int RigaDiComando::Esegui(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(IdentitaProgramma::Titolo());
    QCoreApplication::setApplicationVersion(IdentitaProgramma::Versione());
    QTextStream(stdout) << IdentitaProgramma::Titolo() << ' ' << IdentitaProgramma::Versione()
                        << '\n';
    return 0;
}
