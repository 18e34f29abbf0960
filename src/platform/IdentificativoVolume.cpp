// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/IdentificativoVolume.h"

#include <QDir>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/statvfs.h>
#endif

std::optional<quint32> IdentificativoVolume::SerialeSistema() {
    return Seriale(QDir::rootPath());
}

std::optional<quint32> IdentificativoVolume::Seriale(const QString& cartella) {
#ifdef Q_OS_WIN
    const std::wstring radice = QDir::toNativeSeparators(cartella).toStdWString();
    DWORD seriale = 0;
    if (GetVolumeInformationW(radice.c_str(), nullptr, 0, &seriale, nullptr, nullptr, nullptr, 0) ==
        0) {
        return std::nullopt;
    }
    return static_cast<quint32>(seriale);
#else
    struct statvfs volume {};
    if (statvfs(QFile::encodeName(cartella).constData(), &volume) != 0) {
        return std::nullopt;
    }
    // Linux builds the id from the file system's own (the UUID on ext4); the low word is kept.
    return static_cast<quint32>(volume.f_fsid & 0xFFFFFFFFu);
#endif
}
