// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

class QZInputNumerico;
class qzUtilita;

// The "Determina dimensioni" button: asks for a picture and puts its width and height into the
// two image size fields.
class ComandoDimensioniImmagine {
public:
    ComandoDimensioniImmagine(QZInputNumerico& txtLarghezza, QZInputNumerico& txtAltezza,
                              qzUtilita& utilita);

    void cmdGetSize_Click();

    // Told the picture file measured.
    std::function<void(const QString& percorso)> misurata;

private:
    QZInputNumerico& m_txtLarghezza;
    QZInputNumerico& m_txtAltezza;
    qzUtilita& m_utilita;
};
