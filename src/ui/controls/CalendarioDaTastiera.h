// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QDateTimeEdit;

// Alt+Down opens a date picker's calendar, as it opens a combo box's list: Qt's picker opens it
// only for a click on its arrow. The calendar's days are named "Calendario" for screen readers.
class CalendarioDaTastiera : public QObject {
    Q_OBJECT

public:
    // For a picker with a calendar popup; the filter lives as long as the picker.
    static void Installa(QDateTimeEdit* picker);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    explicit CalendarioDaTastiera(QDateTimeEdit* picker);
    static bool ApreCalendario(const QEvent* evento);
    void Apri();

    QDateTimeEdit* m_picker;
};
