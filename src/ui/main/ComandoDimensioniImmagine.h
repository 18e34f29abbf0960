// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLineEdit;
class QZInputNumerico;
class qzUtilita;

// The "Determina dimensioni" button: asks for a picture and puts its width and height into the
// two image size fields. The picture is kept as the local copy of the image's address, which
// the feed check measures.
class ComandoDimensioniImmagine {
public:
    ComandoDimensioniImmagine(QZInputNumerico& txtLarghezza, QZInputNumerico& txtAltezza,
                              const QLineEdit& txtUrl, qzUtilita& utilita);

    void cmdGetSize_Click();

private:
    QZInputNumerico& m_txtLarghezza;
    QZInputNumerico& m_txtAltezza;
    const QLineEdit& m_txtUrl;
    qzUtilita& m_utilita;
};
