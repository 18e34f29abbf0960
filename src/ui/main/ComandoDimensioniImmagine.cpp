// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/ComandoDimensioniImmagine.h"

#include "platform/Dialoghi.h"
#include "platform/qzUtilita.h"
#include "ui/controls/QZInputNumerico.h"
#include "ui/main/ClsSizerImg.h"

#include <QImageReader>

ComandoDimensioniImmagine::ComandoDimensioniImmagine(QZInputNumerico& txtLarghezza,
                                                     QZInputNumerico& txtAltezza,
                                                     qzUtilita& utilita)
    : m_txtLarghezza(txtLarghezza), m_txtAltezza(txtAltezza), m_utilita(utilita) {}

void ComandoDimensioniImmagine::cmdGetSize_Click() {
    try {
        QImageReader ImgDim;
        ClsSizerImg sizer;
        sizer.setObjDlg(&Dialoghi::Corrente());
        sizer.setObjImg(&ImgDim);
        sizer.LeggiImg(QString());
        m_txtLarghezza.ImpostaValore(sizer.nLarghezza());
        m_txtAltezza.ImpostaValore(sizer.nAltezza());
        if (misurata) {
            misurata(sizer.Percorso());
        }
    } catch (const QzErrore& errore) {
        if (!errore.EAnnullamento()) {
            m_utilita.PrintErrore(errore);
        }
    }
}
