// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The MIME type a transcript file is published with, by the extension of its name.
class TipiTrascrizione {
public:
    // Empty for an extension that is not a transcript's.
    static QString DaNome(const QString& nome);
    // The file dialog's filter of those extensions.
    static QString Filtro();
};
