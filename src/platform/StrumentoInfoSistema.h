// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The system's own information tool, whichever of the known ones is installed.
class StrumentoInfoSistema {
public:
    // Starts the first tool found on PATH, without waiting for it; false when none is
    // installed or it does not start.
    static bool Avvia();
};
