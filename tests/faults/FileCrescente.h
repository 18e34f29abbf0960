// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <atomic>
#include <thread>

// A feed file that another writer is still filling: a thread of its own appends items to it
// until stopped, and only then closes the channel.
class FileCrescente {
public:
    // Writes the start of the feed with some items and starts growing it.
    explicit FileCrescente(const QString& percorso);
    FileCrescente(const FileCrescente&) = delete;
    FileCrescente& operator=(const FileCrescente&) = delete;
    ~FileCrescente();

    // Items appended so far by the thread.
    qint64 Aggiunti() const { return m_aggiunti.load(); }
    // Stops the growth and closes the channel.
    void Ferma();

private:
    void Cresci();

    QString m_percorso;
    std::atomic<bool> m_ferma{false};
    std::atomic<qint64> m_aggiunti{0};
    std::thread m_scrittore;
};
