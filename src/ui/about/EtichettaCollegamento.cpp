// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about/EtichettaCollegamento.h"

#include <QMouseEvent>

EtichettaCollegamento::EtichettaCollegamento(const QString& testo, QWidget* parent)
    : QLabel(testo, parent) {
    setTextFormat(Qt::PlainText);
    QFont carattere = font();
    carattere.setUnderline(true);
    setFont(carattere);
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::WindowText, tavolozza.color(QPalette::Link));
    setPalette(tavolozza);
    setCursor(Qt::PointingHandCursor);
}

void EtichettaCollegamento::mouseReleaseEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint())) {
        emit Cliccato();
    }
    QLabel::mouseReleaseEvent(evento);
}
