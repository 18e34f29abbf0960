// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FineProcesso.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

void FineProcesso::Tieni(std::shared_ptr<void> oggetto) {
    static auto* const tenuti = new std::vector<std::shared_ptr<void>>;
    tenuti->push_back(std::move(oggetto));
}

void FineProcesso::Esci(int codice) {
    if constexpr (SmontaggioCompleto) {
        std::exit(codice);
    } else {
        std::fflush(nullptr);
        _exit(codice);
    }
}
