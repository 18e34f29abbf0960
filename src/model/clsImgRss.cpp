// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/clsImgRss.h"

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
