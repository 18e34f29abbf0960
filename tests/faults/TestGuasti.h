// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>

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
    // The environment variable of test_faults_radice: the rows that mount a small disk or make
    // a device, which run in a mount namespace of their own (SpazioDeiNomi), in the functions
    // that have them; the other rows run without it.
    static const char* const VariabileRadice;
    static const QStringList FunzioniDaRadice;
    static inline bool RigheDaRadice = false;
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
    void anteprimaSenzaInode();
    void fifoAlPostoDelFeed();
    void impostazioniSuFifo();
    void nomeNonUtf8();
};
