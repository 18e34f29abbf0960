// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A tmpfs of a few kilobytes mounted on an empty folder while it lives: a disk that can be
// filled. Mounting needs root, or a user namespace of its own (SpazioDeiNomi); Errore says
// why it failed otherwise.
class DiscoPiccolo {
public:
    // With inode above 0, the disk also holds no more than that many entries, its root included.
    DiscoPiccolo(const QString& cartella, int kilobyte, int inode = 0);
    DiscoPiccolo(const DiscoPiccolo&) = delete;
    DiscoPiccolo& operator=(const DiscoPiccolo&) = delete;
    ~DiscoPiccolo();

    bool Montato() const { return m_errore.isEmpty(); }
    const QString& Errore() const { return m_errore; }

    // Takes every free block but liberi bytes with a file of its own; true when the disk was
    // full before those were given back.
    bool Riempi(const QString& nomeFile, qint64 liberi = 0);

private:
    QString m_cartella;
    QString m_errore;
};
