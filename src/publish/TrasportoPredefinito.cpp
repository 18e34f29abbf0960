// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/TrasportoPredefinito.h"

#include "publish/TrasportoCurl.h"

std::unique_ptr<Trasporto> TrasportoPredefinito::Nuovo() {
    return std::make_unique<TrasportoCurl>();
}
