// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QLineEdit;
class QMenu;

// Spell checking in a one-line field: misspelt words underlined as the user types, and the
// same context menu as the text boxes. QLineEdit draws only the formats an input method gives
// for the text being composed; an empty composition carrying them underlines the field's own
// text, with its own layout, scrolling and accessibility untouched.
class OrtografiaRiga : public QObject {
    Q_OBJECT

public:
    explicit OrtografiaRiga(QLineEdit* campo);

    // Underlines the field's words again, after the text or the dictionary changed.
    void Riguarda();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void MostraMenu(const QPoint& posizione, const QPoint& globale);

    QLineEdit* m_campo;
    // An input method composing a word: its own formats stay until it commits.
    bool m_componendo = false;
    bool m_inviando = false;
    bool m_attesa = false;
    bool m_sottolineata = false;
};
