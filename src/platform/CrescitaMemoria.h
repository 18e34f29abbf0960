// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the editor's process takes memory from the system while it reads a feed on a thread of
// its own (LetturaAnticipata).
class CrescitaMemoria {
public:
    // In large steps; called before any other thread starts.
    static void APassiAmpi();
};
