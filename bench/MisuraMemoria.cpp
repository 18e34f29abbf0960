// SPDX-License-Identifier: GPL-3.0-or-later
#include "MisuraMemoria.h"

#include <QFile>

namespace {
// Scans the process status afresh at each call for the line starting with the given label, so the
// label must include its colon.
qint64 Campo(const QByteArray& nome) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& riga : status.readAll().split('\n')) {
        if (riga.startsWith(nome)) {
            // The figure is in kB: "VmRSS:   1234 kB" leaves "1234", returned as 1263616 bytes.
            return riga.mid(nome.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
    }
    return 0;
}
} // namespace

qint64 MisuraMemoria::Residente() {
    return Campo("VmRSS:");
}

qint64 MisuraMemoria::Picco() {
    return Campo("VmHWM:");
}

void MisuraMemoria::AzzeraPicco() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    // If this cannot be opened, the old peak stays.
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
}
