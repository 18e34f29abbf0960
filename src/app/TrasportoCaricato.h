// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/Trasporto.h"

#include <memory>

// libcurl's transfer from the transfer's library, loaded on the first publication, so that the
// window starts without libcurl and OpenSSL.
class TrasportoCaricato {
public:
    // Throws QzErrore when the transfer's library cannot be loaded.
    static std::unique_ptr<Trasporto> Nuovo();
};
