// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserHeadless.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

struct Uscita {
    std::optional<QByteArray> uscita;
    QString motivo;
    bool senzaSandbox = false;
};

Uscita Avvia(const QStringList& argomenti, bool sandbox) {
    Uscita esito;
    QTemporaryDir profilo;
    if (!profilo.isValid()) {
        esito.motivo = QStringLiteral("cartella temporanea non creata: ") + profilo.errorString();
        return esito;
    }
    QStringList tutti = {QStringLiteral("--headless"),
                         QStringLiteral("--disable-gpu"),
                         QStringLiteral("--disable-quic"),
                         QStringLiteral("--no-first-run"),
                         QStringLiteral("--disable-background-networking"),
                         QStringLiteral("--disable-component-update"),
                         QStringLiteral("--disable-sync"),
                         QStringLiteral("--user-data-dir=") +
                             profilo.filePath(QStringLiteral("profilo"))};
    if (!sandbox) {
        tutti << QStringLiteral("--no-sandbox");
    }
    tutti << argomenti;
    // Chromium also writes below the home folder (crash reports, caches): a throwaway one.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("HOME"), profilo.path());
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), profilo.filePath(QStringLiteral("config")));
    ambiente.insert(QStringLiteral("XDG_CACHE_HOME"), profilo.filePath(QStringLiteral("cache")));
    ambiente.insert(QStringLiteral("XDG_DATA_HOME"), profilo.filePath(QStringLiteral("dati")));
    QProcess browser;
    browser.setProcessEnvironment(ambiente);
    browser.start(BrowserHeadless::Programma(), tutti);
    if (!browser.waitForStarted()) {
        esito.motivo = QStringLiteral("Chromium non si avvia: ") + browser.errorString();
        return esito;
    }
    const bool finito = browser.waitForFinished(60000);
    if (!finito) {
        browser.kill();
        browser.waitForFinished();
    }
    const QByteArray errori = browser.readAllStandardError();
    if (!finito) {
        esito.motivo =
            QStringLiteral("Chromium non è terminato da sé entro un minuto (uno script della "
                           "pagina può averlo fermato)");
    } else if (browser.exitStatus() != QProcess::NormalExit) {
        esito.motivo = QStringLiteral("Chromium si è interrotto");
    } else if (browser.exitCode() != 0) {
        esito.motivo = QStringLiteral("Chromium è uscito con il codice %1").arg(browser.exitCode());
        esito.senzaSandbox = sandbox && errori.contains("No usable sandbox!");
    } else {
        esito.uscita = browser.readAllStandardOutput();
        return esito;
    }
    esito.motivo += QStringLiteral("; il suo errore standard:\n") + QString::fromLocal8Bit(errori);
    return esito;
}

} // namespace

QString BrowserHeadless::Programma() {
    return QStandardPaths::findExecutable(QStringLiteral("chromium"));
}

std::optional<QByteArray> BrowserHeadless::Esegui(const QStringList& argomenti, QString* motivo) {
    static bool sandbox = geteuid() != 0;
    Uscita esito = Avvia(argomenti, sandbox);
    if (esito.senzaSandbox) {
        sandbox = false;
        esito = Avvia(argomenti, sandbox);
    }
    if (motivo) {
        *motivo = esito.motivo;
    }
    return esito.uscita;
}
