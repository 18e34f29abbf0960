// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/PulsanteACapo.h"

#include <QStyleOptionButton>
#include <QStylePainter>

void PulsanteACapo::paintEvent(QPaintEvent*) {
    QStylePainter pittore(this);
    QStyleOptionButton opzioni;
    initStyleOption(&opzioni);
    const QString testo = opzioni.text;
    opzioni.text.clear();
    pittore.drawControl(QStyle::CE_PushButton, opzioni);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &opzioni, this);
    pittore.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, palette(),
                         isEnabled(), testo, QPalette::ButtonText);
}
