// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/IngressoTrasporto.h"

#include "publish/TrasportoCurl.h"

Trasporto* qztessavo_trasporto() {
    return new TrasportoCurl();
}
