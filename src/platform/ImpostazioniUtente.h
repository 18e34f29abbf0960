// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The per-user settings store: texts by section and key under the program's title, in an INI
// file of the user's configuration folder.
class ImpostazioniUtente {
public:
    // The stored text; empty when the key is missing.
    static QString LeggiImpostazione(const QString& sezione, const QString& chiave);
    // Throws QzErrore when the store cannot be written.
    static void SalvaImpostazione(const QString& sezione, const QString& chiave,
                                  const QString& valore);
    static QString PercorsoArchivio();
};
