// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/clsImgRss.h"

#include "format/CampiRss.h"
#include "format/DocumentoXml.h"
#include "format/TestoScritto.h"

#include <array>

void clsImgRss::setSTitle(const QString& valore) {
    if (valore != m_sTitle) {
        m_sTitle = valore;
        setModificato(true);
    }
}

void clsImgRss::setSUrl(const QString& valore) {
    if (valore != m_sUrl) {
        m_sUrl = valore;
        setModificato(true);
    }
}

void clsImgRss::setSLink(const QString& valore) {
    if (valore != m_sLink) {
        m_sLink = valore;
        setModificato(true);
    }
}

void clsImgRss::setNWidth(qint32 valore) {
    if (valore != m_nWidth) {
        m_nWidth = valore;
        setModificato(true);
    }
}

void clsImgRss::setNHeight(qint32 valore) {
    if (valore != m_nHeight) {
        m_nHeight = valore;
        setModificato(true);
    }
}

NodoXml clsImgRss::getNodoImg(DocumentoXml& documento) const {
    NodoXml immagine = documento.CreaElemento(QStringLiteral("image"));
    const std::array<QString, CampiRss::NumeroImmagine> testi = {
        TestoScritto::ACapo(m_sTitle), TestoScritto::ACapo(m_sUrl), TestoScritto::ACapo(m_sLink),
        QString::number(m_nWidth), QString::number(m_nHeight)};
    for (std::size_t i = 0; i < testi.size(); ++i) {
        // A size of 0 is what a reader takes for a missing one; RSS gives it no meaning.
        if (i >= CampiRss::ImgLarghezza && testi.at(i) == QLatin1String("0")) {
            continue;
        }
        NodoXml figlio =
            documento.CreaElemento(QLatin1String(CampiRss::NomiImmagine.at(i)), testi.at(i));
        immagine.AggiungiFiglio(figlio);
    }
    return immagine;
}
