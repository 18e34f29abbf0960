// SPDX-License-Identifier: GPL-3.0-or-later
// The editor library's own TrasportoPredefinito: libcurl's transfer from the transfer's library,
// loaded on the first publication. Being in the library's own objects, this definition keeps
// TrasportoPredefinito.cpp, and with it libcurl and OpenSSL, out of the editor's library.
#include "publish/TrasportoPredefinito.h"

#include "app/IngressoTrasporto.h"
#include "app/LibreriaPrivata.h"

std::unique_ptr<Trasporto> TrasportoPredefinito::Nuovo() {
    static LibreriaPrivata libreria(QStringLiteral(TESSAVO_LIBRERIA_TRASPORTO));
    return std::unique_ptr<Trasporto>(
        libreria.Funzione<decltype(qztessavo_trasporto)>("qztessavo_trasporto")());
}
