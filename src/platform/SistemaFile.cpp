// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SistemaFile.h"

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

QString SistemaFile::TipoNonRegolare(const QString& percorso) {
    const QFileInfo info(percorso);
    if (!info.exists() || info.isFile()) {
        return {};
    }
    if (info.isDir()) {
        return QStringLiteral("una cartella");
    }
#ifdef Q_OS_UNIX
    // Qt tells only files and folders apart; the kind of a special file is the system's.
    struct stat stato = {};
    if (::stat(QFile::encodeName(percorso).constData(), &stato) == 0) {
        if (S_ISFIFO(stato.st_mode)) {
            return QStringLiteral("una pipe con nome (FIFO)");
        }
        if (S_ISCHR(stato.st_mode)) {
            return QStringLiteral("un dispositivo a caratteri");
        }
        if (S_ISBLK(stato.st_mode)) {
            return QStringLiteral("un dispositivo a blocchi");
        }
        if (S_ISSOCK(stato.st_mode)) {
            return QStringLiteral("un socket");
        }
    }
#endif
    return QStringLiteral("un file speciale");
}
