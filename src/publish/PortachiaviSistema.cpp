// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/PortachiaviSistema.h"

#include "util/IdentitaProgramma.h"

#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace {

// Runs a job to its end; true when it succeeded.
bool Esegui(QKeychain::Job& lavoro) {
    lavoro.setAutoDelete(false);
    lavoro.setInsecureFallback(false);
    QEventLoop attesa;
    bool finito = false;
    QObject::connect(&lavoro, &QKeychain::Job::finished, &attesa, [&finito, &attesa] {
        finito = true;
        attesa.quit();
    });
    lavoro.start();
    if (!finito) {
        attesa.exec();
    }
    return lavoro.error() == QKeychain::NoError;
}

} // namespace

std::optional<QString> PortachiaviSistema::Leggi(const QString& chiave) {
    QKeychain::ReadPasswordJob lavoro(IdentitaProgramma::Titolo());
    lavoro.setKey(chiave);
    if (!Esegui(lavoro)) {
        return std::nullopt;
    }
    return lavoro.textData();
}

bool PortachiaviSistema::Salva(const QString& chiave, const QString& password) {
    QKeychain::WritePasswordJob lavoro(IdentitaProgramma::Titolo());
    lavoro.setKey(chiave);
    lavoro.setTextData(password);
    return Esegui(lavoro);
}

void PortachiaviSistema::Elimina(const QString& chiave) {
    QKeychain::DeletePasswordJob lavoro(IdentitaProgramma::Titolo());
    lavoro.setKey(chiave);
    // A password that was not there is already gone.
    Esegui(lavoro);
}
