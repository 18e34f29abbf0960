// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// The program's own icon, for its windows.
class IconaProgramma {
public:
    static QIcon Icona();
};
