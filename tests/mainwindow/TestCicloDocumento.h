// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// The document's life in the main window: start, New, Open, Save, the prompt to save, the
// error boxes, closing, and the recent-files menu, through the real window.
class TestCicloDocumento : public QObject {
    Q_OBJECT

private slots:
    void chiusuraSenzaDomanda();
    void modificaAnnullataAMano_data();
    void modificaAnnullataAMano();
    void soloDateDiUnNuovoDocumento();
    void siPoiSalvataggioAnnullato_data();
    void siPoiSalvataggioAnnullato();
    void rispostaNoAllaDomanda();
    void salvataggioDiUnNuovoDocumento();
    void salvataggioSenzaItem_data();
    void salvataggioSenzaItem();
    void spaziDiTitoloEDescrizione();
    void fusoConNome_data();
    void fusoConNome();
    void oraSaltata_data();
    void oraSaltata();
    void immagineSalvata();
    void aperturaCompila();
    void dataCostruzioneIllegibile();
    void immagine_data();
    void immagine();
    void erroreDiLettura_data();
    void erroreDiLettura();
    void scritturaImpossibile();
    void dialogoDiApertura();
    void barraStrumenti();
    void comandiCollegati();
    void recentiAlPrimoAvvio();
    void ordineDeiRecenti();
    void undiciFileNeTengonoDieci();
    void aperturaNonToccaIRecenti();
    void maiuscoleDistinte();
    void recenteMancante();
    void recenteConSalvataggioPrima();
    void chiusuraScaricaLeAltreFinestre();
    void fineSessione();
    void daCapoAFine();
};
