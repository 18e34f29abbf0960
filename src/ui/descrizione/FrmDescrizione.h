// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/descrizione/FormattazioneHtml.h"

#include <QDialog>

class AnteprimaDescrizione;
class QAction;
class QPlainTextEdit;
class QTimer;
class QToolBar;

// "Modifica descrizione": a description's HTML source, the formatting bar that edits it
// around the selection, and its rendered look beside it, following each change. The source is
// the description: what the bar does not touch stays as the user wrote it.
class FrmDescrizione : public QDialog {
    Q_OBJECT

public:
    // descrizione with the document's CR LF line breaks.
    explicit FrmDescrizione(const QString& descrizione, QWidget* parent = nullptr);

    // The description given, to the character, until the user changes it; CR LF line breaks.
    QString Descrizione() const;
    bool Modificata() const;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QAction* Comando(const char* nome, const QString& testo, const QKeySequence& tasto,
                     const std::function<void()>& azione);
    QString Sorgente() const;
    // The bar's change, as one step the source's own undo takes back.
    void Esegui(const std::function<ModificaSorgente(const QString&, qsizetype, qsizetype)>& fai);
    void Collegamento();
    void Immagine();

    QString m_originale;
    QString m_mostrata;
    QToolBar* barraFormattazione = nullptr;
    QPlainTextEdit* txtSorgente = nullptr;
    AnteprimaDescrizione* txtAnteprima = nullptr;
    QTimer* m_aggiorna = nullptr;
};
