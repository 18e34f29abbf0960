// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/ProtezioneMemoria.h"

#include <QString>
#include <optional>

// A password held by one command: the memory is protected while it lives, the text wiped when
// it goes.
class PasswordProtetta {
public:
    PasswordProtetta() = default;
    ~PasswordProtetta() {
        if (m_testo) {
            ProtezioneMemoria::Cancella(*m_testo);
        }
    }
    PasswordProtetta(const PasswordProtetta&) = delete;
    PasswordProtetta& operator=(const PasswordProtetta&) = delete;

    // Nothing when the user gave none (a cancelled prompt).
    void Imposta(std::optional<QString> testo) { m_testo = std::move(testo); }
    bool Data() const { return m_testo.has_value(); }
    const QString& Testo() const { return *m_testo; }

private:
    ProtezioneMemoria m_protezione;
    std::optional<QString> m_testo;
};
