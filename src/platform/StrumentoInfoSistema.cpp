// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/StrumentoInfoSistema.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

bool StrumentoInfoSistema::Avvia() {
    // The hardware summaries first: they are the nearest to a system information window.
    static const QStringList strumenti = {
        QStringLiteral("hardinfo2"),           QStringLiteral("hardinfo"),
        QStringLiteral("kinfocenter"),         QStringLiteral("gnome-system-monitor"),
        QStringLiteral("mate-system-monitor"), QStringLiteral("xfce4-taskmanager")};
    for (const QString& nome : strumenti) {
        const QString programma = QStandardPaths::findExecutable(nome);
        if (!programma.isEmpty()) {
            return QProcess::startDetached(programma, {});
        }
    }
    return false;
}
