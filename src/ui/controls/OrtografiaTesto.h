// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class ControlloOrtografico;
class EvidenziatoreOrtografico;
class QLineEdit;
class QMenu;
class QPlainTextEdit;

// Spell checking as the user types in the program's text boxes and one-line fields: misspelt
// words underlined, their suggestions and "Aggiungi al dizionario" first in the context menu.
// Markup (tags and entities) and addresses are not checked. One dictionary serves every field,
// Italian unless the feed's language has one installed, read without holding up the window.
class OrtografiaTesto : public QObject {
    Q_OBJECT

public:
    static void Installa(QPlainTextEdit* casella);
    static void Installa(QLineEdit* campo);
    // The dictionary for the feed's language, when installed; Italian otherwise. It is read
    // while the program goes on: the words are marked again once it is ready.
    static void ImpostaLingua(const QString& lingua);
    // The dictionary in use; null while none is ready or the language has none.
    static const ControlloOrtografico* Controllo();
    // Whether the dictionary asked for last is still being read.
    static bool InCarica();
    // Takes the word as right from now on, and in later runs, and checks every field again.
    static void AggiungiAlDizionario(const QString& parola);

    // The word of the box at a position of its text, and where it starts; empty when none.
    static QString ParolaIn(const QString& testo, int posizione, int* inizio = nullptr);
    // Before the first entry of menu, for a misspelt word: its suggestions, which sostituisci
    // puts in its place, and "Aggiungi al dizionario". Nothing for a word spelt right.
    static void AggiungiVoci(QMenu& menu, const QString& parola,
                             const std::function<void(const QString&)>& sostituisci);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    explicit OrtografiaTesto(QPlainTextEdit* casella);
    void MostraMenu(const QPoint& posizione, const QPoint& globale);

    QPlainTextEdit* m_casella;
    EvidenziatoreOrtografico* m_evidenziatore;
};
