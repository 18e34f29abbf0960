// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// What a user of a Linux desktop expects of the window: where the file dialogs start and which
// name Save as proposes, Ctrl+Q, the grid's context menu from the keyboard, and F1 without a
// browser.
class TestConvenzioniFinestra : public QObject {
    Q_OBJECT

private slots:
    void cartelleDeiDialoghi();
    void salvaConNomeProponeIlFile();
    void esportazioneAccantoAlFeed();
    void ctrlQChiudeChiedendo();
    void menuDellaGrigliaDaTastiera_data();
    void menuDellaGrigliaDaTastiera();
    void guidaSenzaBrowser();
};
