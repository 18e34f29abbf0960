// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <linux/capability.h>

// While it lives, the calling thread works without the capabilities that let root pass over
// file permissions (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH), so a folder or a file without
// permissions refuses root as it refuses any user. A process without them is left as it is.
class PrivilegiRidotti {
public:
    PrivilegiRidotti();
    PrivilegiRidotti(const PrivilegiRidotti&) = delete;
    PrivilegiRidotti& operator=(const PrivilegiRidotti&) = delete;
    ~PrivilegiRidotti();

    bool Riuscito() const { return m_errore.isEmpty(); }
    // Why the capabilities could not be dropped.
    const QString& Errore() const { return m_errore; }

private:
    __user_cap_data_struct m_prima[_LINUX_CAPABILITY_U32S_3] = {};
    bool m_cambiati = false;
    QString m_errore;
};
