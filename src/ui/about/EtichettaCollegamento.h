// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

// A label drawn as a link: underlined, in the link colour, with the hand pointer. A click with
// the left button raises Cliccato.
class EtichettaCollegamento : public QLabel {
    Q_OBJECT

public:
    explicit EtichettaCollegamento(const QString& testo, QWidget* parent = nullptr);

signals:
    void Cliccato();

protected:
    void mouseReleaseEvent(QMouseEvent* evento) override;
};
