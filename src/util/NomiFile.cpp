// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/NomiFile.h"

#include <QtGlobal>

Qt::CaseSensitivity NomiFile::Confronto() {
    // Qt has no public query for this; the platforms' default file systems decide it.
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    return Qt::CaseInsensitive;
#else
    return Qt::CaseSensitive;
#endif
}
