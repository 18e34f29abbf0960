// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QMainWindow;

// The main window's size, position and state (maximised, the toolbar) kept in the settings
// store from one run to the next, and its smallest size: the one that keeps every control in
// sight. Restored when made; saved each time the window is hidden, as when it closes.
class MemoriaFinestra : public QObject {
    Q_OBJECT

public:
    explicit MemoriaFinestra(QMainWindow& finestra);

    void Ripristina();
    void Salva() const;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QMainWindow& m_finestra;
};
