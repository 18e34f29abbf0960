// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/ProfiloPubblicazione.h"

#include <QString>
#include <optional>

// The publishing profile the editor keeps for each feed file, in the user's settings store
// under a section of its own per file (the file's path is kept beside it for whoever reads the
// store). The same keys as a profile file; never a password.
class ArchivioProfili {
public:
    static std::optional<ProfiloPubblicazione> Leggi(const QString& feed);
    // Throws QzErrore when the store cannot be written.
    static void Salva(const QString& feed, const ProfiloPubblicazione& profilo);

private:
    static QString Sezione(const QString& feed);
};
