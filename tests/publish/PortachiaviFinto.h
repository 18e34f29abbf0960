// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/Portachiavi.h"

#include <QMap>

// A keyring in memory; without one, every Save fails as on a desktop with no keyring.
class PortachiaviFinto : public Portachiavi {
public:
    bool disponibile = true;
    QMap<QString, QString> voci;

    std::optional<QString> Leggi(const QString& chiave) override {
        if (!disponibile || !voci.contains(chiave)) {
            return std::nullopt;
        }
        return voci.value(chiave);
    }
    bool Salva(const QString& chiave, const QString& password) override {
        if (disponibile) {
            voci.insert(chiave, password);
        }
        return disponibile;
    }
    void Elimina(const QString& chiave) override { voci.remove(chiave); }
};
