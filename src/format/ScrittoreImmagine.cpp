// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/ScrittoreImmagine.h"

#include "format/CampiRss.h"
#include "format/DocumentoXml.h"
#include "format/TestoScritto.h"
#include "model/clsImgRss.h"

#include <array>

NodoXml ScrittoreImmagine::getNodoImg(const clsImgRss& immagine, DocumentoXml& documento) {
    NodoXml nodo = documento.CreaElemento(QStringLiteral("image"));
    // The order must match CampiRss::NomiImmagine, because one index picks both name and text, and
    // the two sizes must come last, from ImgLarghezza on.
    const std::array<QString, CampiRss::NumeroImmagine> testi = {
        TestoScritto::ACapo(immagine.sTitle()), TestoScritto::ACapo(immagine.sUrl()),
        TestoScritto::ACapo(immagine.sLink()), QString::number(immagine.nWidth()),
        QString::number(immagine.nHeight())};
    // Only the sizes are ever left out: an empty title, address or link still gets its element. A
    // width of 88 with a height of 0 gives four children.
    for (std::size_t i = 0; i < testi.size(); ++i) {
        // A size of 0 is what a reader takes for a missing one; RSS gives it no meaning.
        if (i >= CampiRss::ImgLarghezza && testi.at(i) == QLatin1String("0")) {
            continue;
        }
        NodoXml figlio =
            documento.CreaElemento(QLatin1String(CampiRss::NomiImmagine.at(i)), testi.at(i));
        nodo.AggiungiFiglio(figlio);
    }
    return nodo;
}
