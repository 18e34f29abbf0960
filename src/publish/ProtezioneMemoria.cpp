// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/ProtezioneMemoria.h"

#include <mutex>

#ifdef Q_OS_UNIX
#include <cstring>
#include <sys/resource.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

namespace {

struct Stato {
    std::mutex mutex;
    int attive = 0;
#ifdef Q_OS_UNIX
    rlimit core{};
#endif
    int scaricabile = 1;
};

Stato& Condiviso() {
    static Stato stato;
    return stato;
}

void Azzera(void* dati, size_t lunghezza) {
#ifdef Q_OS_UNIX
    explicit_bzero(dati, lunghezza);
#else
    auto* byte = static_cast<volatile unsigned char*>(dati);
    for (size_t i = 0; i < lunghezza; ++i) {
        byte[i] = 0;
    }
#endif
}

} // namespace

ProtezioneMemoria::ProtezioneMemoria() {
    Stato& stato = Condiviso();
    const std::lock_guard blocco(stato.mutex);
    if (stato.attive++ > 0) {
        return;
    }
#ifdef Q_OS_UNIX
    getrlimit(RLIMIT_CORE, &stato.core);
    const rlimit nessuno{0, stato.core.rlim_max};
    setrlimit(RLIMIT_CORE, &nessuno);
#endif
#ifdef Q_OS_LINUX
    stato.scaricabile = prctl(PR_GET_DUMPABLE);
    prctl(PR_SET_DUMPABLE, 0);
#endif
}

ProtezioneMemoria::~ProtezioneMemoria() {
    Stato& stato = Condiviso();
    const std::lock_guard blocco(stato.mutex);
    if (--stato.attive > 0) {
        return;
    }
#ifdef Q_OS_LINUX
    prctl(PR_SET_DUMPABLE, stato.scaricabile > 0 ? 1 : 0);
#endif
#ifdef Q_OS_UNIX
    setrlimit(RLIMIT_CORE, &stato.core);
#endif
}

void ProtezioneMemoria::Cancella(QString& testo) {
    if (testo.isDetached() && !testo.isEmpty()) {
        Azzera(testo.data(), static_cast<size_t>(testo.size()) * sizeof(QChar));
    }
    testo = QString();
}

void ProtezioneMemoria::Cancella(QByteArray& dati) {
    if (dati.isDetached() && !dati.isEmpty()) {
        Azzera(dati.data(), static_cast<size_t>(dati.size()));
    }
    dati = QByteArray();
}
