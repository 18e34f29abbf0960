// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

// The kind and size of a picture file, read from its first bytes: only JPEG and PNG are told
// apart, which is what podcast directories take for cover art.
struct FormatoImmagine {
    enum class Tipo { Jpeg, Png, Altro };

    Tipo tipo = Tipo::Altro;
    // Pixels; 0 for a file of another kind.
    int larghezza = 0;
    int altezza = 0;

    // Nothing when the file cannot be read or is a JPEG or PNG whose header is broken.
    static std::optional<FormatoImmagine> Leggi(const QString& percorso);
};
