// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class Dialoghi;
class QImageReader;

// Measures a picture file: its width and height in pixels. It is given the dialog that asks for
// the file and the reader that loads it; it owns neither.
class ClsSizerImg {
public:
    void setObjDlg(Dialoghi* valore) { m_objDlg = valore; }
    void setObjImg(QImageReader* valore) { m_objImg = valore; }

    qint32 nLarghezza() const { return m_nLarghezza; }
    qint32 nAltezza() const { return m_nAltezza; }
    // The picture last measured.
    const QString& Percorso() const { return m_percorso; }

    // Measures the picture f; an empty name asks the user for one through objDlg.
    void LeggiImg(const QString& f);

private:
    Dialoghi* m_objDlg = nullptr;
    QImageReader* m_objImg = nullptr;
    qint32 m_nLarghezza = 0;
    qint32 m_nAltezza = 0;
    QString m_percorso;
};
