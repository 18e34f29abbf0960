#include "platform/SistemaFile.h"

#include <QtGlobal>

Qt::CaseSensitivity SistemaFile::ConfrontoNomi() {
    // Qt has no public query for this; the platforms' default file systems decide it.
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    return Qt::CaseInsensitive;
#else
    return Qt::CaseSensitive;
#endif
}
