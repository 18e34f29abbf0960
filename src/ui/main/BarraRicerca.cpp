// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/BarraRicerca.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

BarraRicerca::BarraRicerca(QWidget* parent) : QWidget(parent), m_campo(new QLineEdit(this)) {
    setObjectName(QStringLiteral("BarraRicerca"));
    auto* etichetta = new QLabel(QStringLiteral("C&erca:"), this);
    etichetta->setObjectName(QStringLiteral("lblCerca"));
    etichetta->setBuddy(m_campo);
    m_campo->setObjectName(QStringLiteral("txtCerca"));
    m_campo->setClearButtonEnabled(true);
    m_campo->setPlaceholderText(QStringLiteral("titolo, descrizione, autore o link"));
    m_campo->installEventFilter(this);
    auto* disposizione = new QHBoxLayout(this);
    disposizione->setContentsMargins(0, 0, 0, 0);
    disposizione->addWidget(etichetta);
    disposizione->addWidget(m_campo, 1);
    connect(m_campo, &QLineEdit::textChanged, this, &BarraRicerca::RicercaCambiata);
    hide();
}

void BarraRicerca::Apri() {
    show();
    raise();
    m_campo->setFocus(Qt::ShortcutFocusReason);
    m_campo->selectAll();
}

void BarraRicerca::Chiudi() {
    m_campo->clear();
    hide();
}

bool BarraRicerca::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == m_campo && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
        Chiudi();
        emit Chiusa();
        return true;
    }
    return QWidget::eventFilter(oggetto, evento);
}
