// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/ClsSizerImg.h"

#include "platform/Dialoghi.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

namespace {

// Every format the picture reader measures, by the extension that names it.
QString FiltroImmagini() {
    QStringList modelli;
    for (const QByteArray& formato : QImageReader::supportedImageFormats()) {
        modelli << QStringLiteral("*.") + QString::fromLatin1(formato);
    }
    const QString elenco = modelli.join(u';');
    return QStringLiteral("File immagine (%1)|%1|Tutti i file (*.*)|*.*").arg(elenco);
}

} // namespace

void ClsSizerImg::LeggiImg(const QString& f) {
    QString percorso;
    if (!f.isEmpty()) {
        percorso = f;
        if (!QFileInfo(percorso).isFile()) {
            throw QzErrore(TabellaErrori::ImmagineFileNonTrovato,
                           TabellaErrori::TestoImmagineFileNonTrovato(percorso));
        }
    } else {
        if (m_objDlg == nullptr) {
            throw QzErrore(TabellaErrori::ImmagineObjDlgMancante);
        }
        RichiestaFile richiesta;
        richiesta.filtro = FiltroImmagini();
        richiesta.fileDeveEsistere = true;
        richiesta.nascondiSolaLettura = true;
        percorso = m_objDlg->ScegliFileDaAprire(richiesta);
    }
    if (m_objImg == nullptr) {
        throw QzErrore(TabellaErrori::ImmagineObjImgMancante);
    }

    // Only the header is read: a picture far too large for the fields is measured, not decoded.
    m_objImg->setFileName(percorso);
    const QSize dimensioni = m_objImg->size();
    m_objImg->setFileName(QString());
    if (dimensioni.isEmpty()) {
        throw QzErrore(TabellaErrori::ImmagineNonValida);
    }
    m_nAltezza = dimensioni.height();
    m_nLarghezza = dimensioni.width();
    m_percorso = percorso;
}
