// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TrasportoCaricato.h"

#include "app/IngressoTrasporto.h"
#include "app/LibreriaPrivata.h"

std::unique_ptr<Trasporto> TrasportoCaricato::Nuovo() {
    static LibreriaPrivata libreria(QStringLiteral(TESSAVO_LIBRERIA_TRASPORTO));
    return std::unique_ptr<Trasporto>(
        libreria.Funzione<decltype(qztessavo_trasporto)>("qztessavo_trasporto")());
}
