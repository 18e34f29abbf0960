// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/Portachiavi.h"

// The desktop's keyring (Secret Service, KWallet, ...) through QtKeychain, never with its
// plain-text fallback. Each call waits for its job in a local event loop.
class PortachiaviSistema : public Portachiavi {
public:
    std::optional<QString> Leggi(const QString& chiave) override;
    bool Salva(const QString& chiave, const QString& password) override;
    void Elimina(const QString& chiave) override;
};
