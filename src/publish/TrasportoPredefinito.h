// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/Trasporto.h"

#include <memory>

// The transfer that the publishing commands use: libcurl's. Here TrasportoCurl itself; in the
// editor's library the definition is TrasportoCaricato's instead, which loads it from a library
// of its own on the first publication, so that the window starts without libcurl and OpenSSL.
class TrasportoPredefinito {
public:
    // Throws QzErrore when the transfer's library cannot be loaded.
    static std::unique_ptr<Trasporto> Nuovo();
};
