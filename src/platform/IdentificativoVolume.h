// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

// The serial number of a volume, stable for as long as the file system lives.
class IdentificativoVolume {
public:
    // The volume holding the system's root folder (QDir::rootPath()).
    static std::optional<quint32> SerialeSistema();
    // The volume holding the given folder; nothing when it cannot be read.
    static std::optional<quint32> Seriale(const QString& cartella);
};
