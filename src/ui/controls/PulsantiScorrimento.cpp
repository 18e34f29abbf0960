// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/PulsantiScorrimento.h"

#include <QToolButton>
#include <QVBoxLayout>

PulsantiScorrimento::PulsantiScorrimento(QWidget* parent) : QWidget(parent) {
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    QToolButton* su = CreaPulsante(Qt::UpArrow, QStringLiteral("UPNumSu"));
    QToolButton* giu = CreaPulsante(Qt::DownArrow, QStringLiteral("UPNumGiu"));
    // Arrows say nothing to a screen reader.
    su->setAccessibleName(QStringLiteral("Aumenta"));
    giu->setAccessibleName(QStringLiteral("Diminuisci"));
    colonna->addWidget(su);
    colonna->addWidget(giu);
    connect(su, &QToolButton::clicked, this, &PulsantiScorrimento::Su);
    connect(giu, &QToolButton::clicked, this, &PulsantiScorrimento::Giu);
    setFocusPolicy(Qt::NoFocus);
}

QSize PulsantiScorrimento::sizeHint() const {
    // 255 twips, the width of the platform's up-down buttons.
    return {17, 22};
}

QToolButton* PulsantiScorrimento::CreaPulsante(Qt::ArrowType freccia, const QString& nome) {
    auto* pulsante = new QToolButton(this);
    pulsante->setObjectName(nome);
    pulsante->setArrowType(freccia);
    pulsante->setAutoRepeat(true);
    pulsante->setFocusPolicy(Qt::NoFocus);
    pulsante->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    pulsante->setIconSize({7, 7});
    return pulsante;
}
