// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FusoOrario.h"

#include <QByteArray>
#include <QtGlobal>

void FusoOrario::FissaPerIlProcesso() {
#ifdef __GLIBC__
    // The leading colon names a file; with the library's own default file the zone, and the
    // fall-back to UTC when the file is missing, are those it would use without TZ. The file is
    // read when a date first needs the local zone, not before.
    if (!qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
    }
#endif
}
