// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ImprontaContenuto.h"

#include "platform/SistemaFile.h"

#include <QByteArray>
#include <QFile>

// Compiled in here: nothing to load at start for a hash that only the editor's saves need.
#define XXH_INLINE_ALL
#include <xxhash.h>

struct ImprontaContenuto::Stato {
    XXH3_state_t xxh;
};

ImprontaContenuto::ImprontaContenuto() : m_stato(std::make_unique<Stato>()) {
    XXH3_64bits_reset(&m_stato->xxh);
}

ImprontaContenuto::~ImprontaContenuto() = default;

void ImprontaContenuto::Aggiungi(const char* byte, qsizetype lunghezza) {
    XXH3_64bits_update(&m_stato->xxh, byte, static_cast<size_t>(lunghezza));
}

quint64 ImprontaContenuto::Valore() const {
    return XXH3_64bits_digest(&m_stato->xxh);
}

std::optional<quint64> ImprontaContenuto::DiFile(const QString& percorso) {
    QFile file(percorso);
    QString tipo;
    if (!SistemaFile::ApriInLettura(percorso, file, tipo)) {
        return std::nullopt;
    }
    ImprontaContenuto impronta;
    QByteArray blocco(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 letti = file.read(blocco.data(), blocco.size());
        if (letti < 0) {
            return std::nullopt;
        }
        if (letti == 0) {
            return impronta.Valore();
        }
        impronta.Aggiungi(blocco.constData(), letti);
    }
}
