// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGHUP and SIGINT turned into a signal of the event loop: the handler only writes
// the number to a pipe, which a notifier reads on the thread of the loop. While it lives the
// signals no longer end the program at once.
class SegnaliChiusura : public QObject {
    Q_OBJECT

public:
    explicit SegnaliChiusura(QObject* parent = nullptr);
    ~SegnaliChiusura() override;

signals:
    // The number of the signal; emitted again for each one that comes.
    void ChiusuraRichiesta(int segnale);

private:
    void Leggi();

    QSocketNotifier* m_notifica = nullptr;
};
