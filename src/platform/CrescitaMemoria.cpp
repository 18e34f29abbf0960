// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CrescitaMemoria.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void CrescitaMemoria::APassiAmpi() {
#if defined(__GLIBC__)
    // glibc grows the heap of a thread other than the first a few pages at a time, each step a
    // system call: reading 24 MB of feed took 11 000 of them, a fifth of the reading. With this
    // pad each heap of such a thread is opened whole (64 MB of address space, paid for only as it
    // is used), and the first thread's grows by as much at a time.
    constexpr int Passo = 64 * 1024 * 1024;
    mallopt(M_TOP_PAD, Passo);
#endif
}
