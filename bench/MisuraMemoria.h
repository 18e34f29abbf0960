// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// Resident memory of this process, from /proc/self/status.
class MisuraMemoria {
public:
    // Current resident set, in bytes; 0 where the figure cannot be read.
    static qint64 Residente();
    // Peak resident set since start or since the last AzzeraPicco, in bytes.
    static qint64 Picco();
    // Starts a new peak from the current resident set (Linux clear_refs).
    static void AzzeraPicco();
};
