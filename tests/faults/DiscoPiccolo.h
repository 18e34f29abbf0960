#pragma once

#include <QString>

// A tmpfs of a few kilobytes mounted on an empty folder while it lives: a disk that can be
// filled. Mounting needs root (CAP_SYS_ADMIN); Errore says why it failed otherwise.
class DiscoPiccolo {
public:
    DiscoPiccolo(const QString& cartella, int kilobyte);
    DiscoPiccolo(const DiscoPiccolo&) = delete;
    DiscoPiccolo& operator=(const DiscoPiccolo&) = delete;
    ~DiscoPiccolo();

    bool Montato() const { return m_errore.isEmpty(); }
    const QString& Errore() const { return m_errore; }

    // Takes every free block with a file of its own; true when the disk is then full.
    bool Riempi(const QString& nomeFile);

private:
    QString m_cartella;
    QString m_errore;
};
