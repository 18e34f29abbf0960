// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrivilegiRidotti.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The calling thread only (pid 0).
__user_cap_header_struct Intestazione() {
    // Version 3 splits the capability sets over two 32-bit structures, which is why the callers
    // pass arrays.
    return {_LINUX_CAPABILITY_VERSION_3, 0};
}

QString ErroreDiSistema(const char* chiamata) {
    return QLatin1String(chiamata) + QStringLiteral(": ") +
           QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

PrivilegiRidotti::PrivilegiRidotti() {
    auto intestazione = Intestazione();
    if (syscall(SYS_capget, &intestazione, m_prima) != 0) {
        m_errore = ErroreDiSistema("capget");
        return;
    }
    __user_cap_data_struct ridotti[_LINUX_CAPABILITY_U32S_3];
    std::memcpy(ridotti, m_prima, sizeof ridotti);
    // Both capabilities have numbers below 32, so their bits are in the first structure. The
    // permitted set keeps them, which is what lets the destructor raise them again.
    ridotti[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
    if (std::memcmp(ridotti, m_prima, sizeof ridotti) == 0) {
        return;
    }
    intestazione = Intestazione();
    if (syscall(SYS_capset, &intestazione, ridotti) != 0) {
        m_errore = ErroreDiSistema("capset");
        return;
    }
    m_cambiati = true;
}

PrivilegiRidotti::~PrivilegiRidotti() {
    if (m_cambiati) {
        // Must run on the thread that built the object, since the header names the caller.
        auto intestazione = Intestazione();
        syscall(SYS_capset, &intestazione, m_prima);
    }
}
