// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLineEdit;

// The search field over the items grid: hidden until asked for, it tells each change of its
// text as the user types; Esc empties and hides it.
class BarraRicerca : public QWidget {
    Q_OBJECT

public:
    explicit BarraRicerca(QWidget* parent = nullptr);

    QLineEdit* Campo() const { return m_campo; }
    // Shows the field with its text chosen and the focus in it.
    void Apri();
    // Empties and hides the field.
    void Chiudi();

signals:
    void RicercaCambiata(const QString& testo);
    // The field was closed with Esc: the focus goes back to the grid.
    void Chiusa();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QLineEdit* m_campo;
};
