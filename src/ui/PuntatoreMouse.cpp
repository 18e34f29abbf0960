// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PuntatoreMouse.h"

#include <QApplication>

namespace {
bool g_clessidra = false;
}

void PuntatoreMouse::Clessidra() {
    if (!g_clessidra) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        g_clessidra = true;
    }
}

void PuntatoreMouse::Predefinito() {
    if (g_clessidra) {
        QApplication::restoreOverrideCursor();
        g_clessidra = false;
    }
}

bool PuntatoreMouse::InClessidra() {
    return g_clessidra;
}
