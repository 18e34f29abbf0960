// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AperturaRegistrata.h"
#include "DialoghiScriptati.h"
#include "ui/main/FrmMain.h"

#include <QTemporaryDir>
#include <memory>

// The scripted dialogs, also noting whether the hourglass was on when each box came up.
class DialoghiRegistrati : public DialoghiScriptati {
public:
    RispostaMessaggio MessaggioDettagliato(const QString& testo, PulsantiMessaggio pulsanti,
                                           IconaMessaggio icona, const QString& titolo,
                                           const QString& dettaglio) override;

    QList<bool> ClessidraAiBox;
};

// One test's world: scripted dialogs, an empty recent-files store, a folder for the files it
// writes and a fresh main window on screen.
class BancoFinestra {
public:
    BancoFinestra();
    ~BancoFinestra();

    FrmMain& Finestra() { return *m_finestra; }
    // Closes the running window (it must agree) and starts the program's window anew.
    void Riavvia();
    void Chiudi();

    template <typename T> T* Controllo(const QString& nome) const {
        return m_finestra->findChild<T*>(nome);
    }
    // The toolbar button with this key.
    QAction* Pulsante(const QString& chiave) const;
    QAction* Voce(const QString& nome) const { return Controllo<QAction>(nome); }

    // A file of tests/fixtures/mainwindow, or a copy of it in the test's folder.
    static QString Fixture(const QString& nome);
    QString Copia(const QString& nome) const;
    QString Percorso(const QString& nome) const { return m_cartella.filePath(nome); }

    // Opens a file as the Open command does, choosing it in the scripted dialog.
    void ApriConDialogo(const QString& percorso);
    // Adds an item through the real item dialog.
    void AggiungiItem(const QString& titolo, const QString& link);
    QStringList Titoli() const;

    // The captions of the recent-files entries shown, top first.
    QStringList Recenti() const;

    static void SvuotaArchivio();

    DialoghiRegistrati dialoghi;
    AperturaRegistrata apertura;

private:
    QTemporaryDir m_cartella;
    std::unique_ptr<FrmMain> m_finestra;
};
