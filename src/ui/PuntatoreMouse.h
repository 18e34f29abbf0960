// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The mouse pointer of the whole program: the hourglass while a command works, the default
// otherwise. Setting the hourglass twice and the default once leaves the default.
class PuntatoreMouse {
public:
    static void Clessidra();
    static void Predefinito();
    static bool InClessidra();
};
