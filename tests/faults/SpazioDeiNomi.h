// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Puts the calling process, while it still has one thread, in a mount namespace of its own, so
// that what its tests mount is seen by them and their children only. Not as root, in a user
// namespace too, where the process is root to its own mounts: a tmpfs can be mounted there and
// /dev/null bound onto a file. Errore says why it could not.
class SpazioDeiNomi {
public:
    SpazioDeiNomi();

    bool Entrato() const { return m_errore.isEmpty(); }
    const QString& Errore() const { return m_errore; }

private:
    QString m_errore;
};
