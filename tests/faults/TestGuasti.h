// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// Saving and opening through the real main window while the file system fails under them.
class TestGuasti : public QObject {
    Q_OBJECT

public:
    enum class GuastoSalvataggio {
        CartellaSenzaScrittura,
        DiscoPieno,
        DiscoPienoAMeta,
        PercorsoCartella,
        PercorsoFifo,
        Interrotto
    };
    Q_ENUM(GuastoSalvataggio)
    enum class GuastoApertura {
        FileRimosso,
        SenzaLettura,
        FileCrescente,
        FileEnorme,
        Fifo,
        Socket,
        Dispositivo,
        AttributiRss,
        AttributiTitolo,
        AttributiConservato,
        AttributiEntita,
        AttributiPredefiniti
    };
    Q_ENUM(GuastoApertura)

    // The environment variable that makes this program the child whose save is killed.
    static const char* const VariabileFiglio;
    // The child's half: opens the file of the variable, edits it and saves it under a file
    // size limit that the kernel enforces by killing the process in the middle of the write.
    static int SalvaNelFiglio();

private slots:
    void salvataggioSottoGuasto_data();
    void salvataggioSottoGuasto();
    void discoPienoTraGliItem_data();
    void discoPienoTraGliItem();
    void aperturaSottoGuasto_data();
    void aperturaSottoGuasto();
    void limiteAttributi_data();
    void limiteAttributi();
    void limiteAttributiFeedVeri();
    void destinazioneNonRegolare_data();
    void destinazioneNonRegolare();
    void salvataggioSuCollegamento();
    void letteraNellaGrigliaGrande();
    void paginaConScript_data();
    void paginaConScript();
};
