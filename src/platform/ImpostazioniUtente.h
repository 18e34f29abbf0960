// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// The per-user settings store: texts by section and key under the program's title, in an INI
// file of the user's configuration folder.
class ImpostazioniUtente {
public:
    using Valori = QList<std::pair<QString, QString>>;

    // The stored text; empty when the key is missing.
    static QString LeggiImpostazione(const QString& sezione, const QString& chiave);
    // The texts of several keys, in their order, from one reading of the store.
    static QStringList LeggiImpostazioni(const QString& sezione, const QStringList& chiavi);
    // Throws QzErrore when the store cannot be written.
    static void SalvaImpostazione(const QString& sezione, const QString& chiave,
                                  const QString& valore);
    // Several keys and their texts in one write of the store: all of them or, when it
    // fails, none; no write when the store holds them all already. Throws as
    // SalvaImpostazione does.
    static void SalvaImpostazioni(const QString& sezione, const Valori& valori);
    static QString PercorsoArchivio();
};
