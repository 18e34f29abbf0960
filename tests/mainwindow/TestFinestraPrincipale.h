// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// The main window as designed: its controls, toolbar, menus and status bar, the layout on
// resize, the caption, the modified flag and the background picture.
class TestFinestraPrincipale : public QObject {
    Q_OBJECT

private slots:
    void controlli_data();
    void controlli();
    void impostazioniCampi();
    void selettoriDataItaliani();
    void barraStrumenti();
    void menu_data();
    void menu();
    void barraStato();
    void colonnaImmagine();
    void grigliaEPulsanti();
    void finestraPiccola();
    void titolo_data();
    void titolo();
    void modificato_data();
    void modificato();
    void sfondo_data();
    void sfondo();
    void ctrlAApreAncheDaUnCampo();
    void segnoNelTitolo();
    void memoriaFinestra();
    void profiloSegueSalvaConNome();
};
