// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QToolButton;

// A pair of up and down buttons stacked like the buttons of a spin box, repeating while held.
// They never take the focus.
class PulsantiScorrimento : public QWidget {
    Q_OBJECT

public:
    explicit PulsantiScorrimento(QWidget* parent = nullptr);

    QSize sizeHint() const override;

signals:
    void Su();
    void Giu();

private:
    QToolButton* CreaPulsante(Qt::ArrowType freccia, const QString& nome);
};
