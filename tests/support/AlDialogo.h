// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

// Acts on the modal dialog of class T as soon as it runs (from inside its exec); closes it if
// the action left it open, so that a failing check never leaves the test waiting. Gives up,
// failing, when no such dialog comes within five seconds.
template <typename T> void AlDialogo(std::function<void(T&)> azione) {
    auto* attesa = new QTimer;
    attesa->setInterval(5);
    auto tentativi = std::make_shared<int>(1000);
    QObject::connect(attesa, &QTimer::timeout, [attesa, azione, tentativi] {
        QPointer<T> dialogo = qobject_cast<T*>(QApplication::activeModalWidget());
        if (dialogo == nullptr && --*tentativi > 0) {
            return;
        }
        attesa->stop();
        attesa->deleteLater();
        QVERIFY2(dialogo != nullptr, T::staticMetaObject.className());
        azione(*dialogo);
        if (dialogo && dialogo->isVisible()) {
            dialogo->reject();
        }
    });
    attesa->start();
}
