// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class ControlloOrtografico;
class EvidenziatoreOrtografico;
class QMenu;
class QPlainTextEdit;

// Spell checking as the user types in the program's text boxes: misspelt words underlined,
// their suggestions and "Aggiungi al dizionario" first in the box's context menu. Markup (tags
// and entities) is not checked. One dictionary serves every box, Italian unless the feed's
// language has one installed.
class OrtografiaTesto : public QObject {
    Q_OBJECT

public:
    static void Installa(QPlainTextEdit* casella);
    // The dictionary for the feed's language, when installed; Italian otherwise.
    static void ImpostaLingua(const QString& lingua);
    static ControlloOrtografico& Controllo();

    // The word of the box at a position of its text, and where it starts; empty when none.
    static QString ParolaIn(const QString& testo, int posizione, int* inizio = nullptr);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    explicit OrtografiaTesto(QPlainTextEdit* casella);
    void AggiungiVoci(QMenu& menu, const QPoint& posizione);

    QPlainTextEdit* m_casella;
    EvidenziatoreOrtografico* m_evidenziatore;
};
