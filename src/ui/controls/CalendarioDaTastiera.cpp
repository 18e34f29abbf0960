// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/CalendarioDaTastiera.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

CalendarioDaTastiera::CalendarioDaTastiera(QDateTimeEdit* picker)
    : QObject(picker), m_picker(picker) {}

void CalendarioDaTastiera::Installa(QDateTimeEdit* picker) {
    picker->installEventFilter(new CalendarioDaTastiera(picker));
}

bool CalendarioDaTastiera::ApreCalendario(const QEvent* evento) {
    if (evento->type() != QEvent::KeyPress && evento->type() != QEvent::ShortcutOverride) {
        return false;
    }
    const auto* tasto = static_cast<const QKeyEvent*>(evento);
    return tasto->key() == Qt::Key_Down &&
           (tasto->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
}

bool CalendarioDaTastiera::eventFilter(QObject* oggetto, QEvent* evento) {
    // The popup is polished as it first shows, however it was opened: its table of days is
    // otherwise a nameless table to a screen reader.
    if (oggetto == m_picker && evento->type() == QEvent::ChildPolished) {
        for (QAbstractItemView* giorni : m_picker->findChildren<QAbstractItemView*>()) {
            giorni->setAccessibleName(QStringLiteral("Calendario"));
        }
    }
    if (oggetto == m_picker && m_picker->calendarPopup() && ApreCalendario(evento)) {
        evento->accept();
        if (evento->type() == QEvent::KeyPress) {
            Apri();
        }
        return true;
    }
    return QObject::eventFilter(oggetto, evento);
}

void CalendarioDaTastiera::Apri() {
    // The picker's own way: a press on its arrow, which also puts the calendar on its date and
    // range and places it under the picker.
    QStyleOptionComboBox opzioni;
    opzioni.initFrom(m_picker);
    opzioni.editable = true;
    opzioni.subControls = QStyle::SC_All;
    const QPointF freccia =
        m_picker->style()
            ->subControlRect(QStyle::CC_ComboBox, &opzioni, QStyle::SC_ComboBoxArrow, m_picker)
            .center();
    QMouseEvent pressione(QEvent::MouseButtonPress, freccia, m_picker->mapToGlobal(freccia),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_picker, &pressione);
}
