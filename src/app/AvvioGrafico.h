// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Watches the making of the application object, where Qt connects to the screen. Without one
// Qt would print its English hint and abort; instead the program says so in one Italian line
// and exits with code 1, after Qt's own account when that was asked for (QT_DEBUG_PLUGINS,
// QT_LOGGING_RULES).
class AvvioGrafico {
public:
    AvvioGrafico();
    AvvioGrafico(const AvvioGrafico&) = delete;
    AvvioGrafico& operator=(const AvvioGrafico&) = delete;
    // The application object is made.
    ~AvvioGrafico();
};
