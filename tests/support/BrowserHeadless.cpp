// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserHeadless.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

QString BrowserHeadless::Programma() {
    return QStandardPaths::findExecutable(QStringLiteral("chromium"));
}

std::optional<QByteArray> BrowserHeadless::Esegui(const QStringList& argomenti) {
    QTemporaryDir profilo;
    if (!profilo.isValid()) {
        return std::nullopt;
    }
    QStringList tutti = {QStringLiteral("--headless"),
                         QStringLiteral("--disable-gpu"),
                         QStringLiteral("--disable-quic"),
                         QStringLiteral("--no-first-run"),
                         QStringLiteral("--disable-background-networking"),
                         QStringLiteral("--disable-component-update"),
                         QStringLiteral("--disable-sync"),
                         QStringLiteral("--user-data-dir=") + profilo.path()};
    if (geteuid() == 0) {
        tutti << QStringLiteral("--no-sandbox");
    }
    tutti << argomenti;
    QProcess browser;
    browser.start(Programma(), tutti);
    if (!browser.waitForFinished(60000)) {
        browser.kill();
        browser.waitForFinished();
        return std::nullopt;
    }
    if (browser.exitStatus() != QProcess::NormalExit || browser.exitCode() != 0) {
        return std::nullopt;
    }
    return browser.readAllStandardOutput();
}
