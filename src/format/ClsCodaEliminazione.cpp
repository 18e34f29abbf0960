// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/ClsCodaEliminazione.h"

#include "platform/SistemaFile.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <cstdio>

ClsCodaEliminazione& ClsCodaEliminazione::Programma() {
    static ClsCodaEliminazione coda;
    return coda;
}

void ClsCodaEliminazione::Svuota() {
    m_file.clear();
}

void ClsCodaEliminazione::Push(const QString& file) {
    if (m_file.size() >= MassimoFile) {
        throw QzErrore(TabellaErrori::Overflow);
    }
    m_file.append(file);
}

QString ClsCodaEliminazione::Pop() {
    if (m_file.isEmpty()) {
        return {};
    }
    return m_file.takeLast();
}

void ClsCodaEliminazione::CancellaFile() {
    while (filePresenti()) {
        // The result is not looked at: a file still open, gone or protected is skipped. A
        // folder goes too once it is empty.
        std::remove(SistemaFile::Nativo(Pop()).constData());
    }
}
