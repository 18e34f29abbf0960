// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

// Where the passwords of the publishing profiles are kept. The program keeps them nowhere
// else: not in the settings, not in a log, not in a message.
class Portachiavi {
public:
    virtual ~Portachiavi() = default;

    // The stored password; nothing when there is none or no keyring can be reached.
    virtual std::optional<QString> Leggi(const QString& chiave) = 0;
    // False when no keyring could keep it: the password is then asked each time.
    virtual bool Salva(const QString& chiave, const QString& password) = 0;
    virtual void Elimina(const QString& chiave) = 0;

    // The keyring in use: the system's unless another was installed (tests install a fake).
    static Portachiavi& Corrente();
    // Installs an implementation (not owned); nullptr goes back to the system's.
    static void Imposta(Portachiavi* portachiavi);
};
