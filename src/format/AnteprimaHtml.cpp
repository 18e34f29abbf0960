// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/AnteprimaHtml.h"

#include "format/ClsCodaEliminazione.h"
#include "format/PaginaHtml.h"
#include "format/ScrittoreHtml.h"
#include "platform/qzUtilita.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QFileInfo>

QString AnteprimaHtml::Scrivi(const ItemTable& items) {
    ClsCodaEliminazione& coda = ClsCodaEliminazione::Programma();
    // A full list is found before anything is made that it could not take.
    if (coda.Conteggio() > ClsCodaEliminazione::MassimoFile - 3) {
        throw QzErrore(TabellaErrori::Overflow);
    }
    const QString unico = qzUtilita().GetFileTemporaneo();
    // The folder first: the list deletes newest first, and it goes when it is empty.
    coda.Push(QFileInfo(unico).path());
    coda.Push(unico);
    const QString pagina = unico + QStringLiteral(".htm");
    coda.Push(pagina);
    ScrittoreHtml::ScriviNuovo(pagina, PaginaHtml::Anteprima(items));
    return pagina;
}
