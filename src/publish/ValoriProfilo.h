// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>

class QSettings;

// The keys of a publishing profile as text, each exactly as it was written. A profile file is
// read line by line, its values to the end of the line: Qt's INI reading would split a value
// at its commas and cut it at a semicolon, and a folder or a user would silently become
// another.
class ValoriProfilo {
public:
    using Valori = QHash<QString, QString>;

    // The keys of the section `sezione` of an INI file's bytes (UTF-8). Throws ProfiloNonValido
    // naming the line or the key: not UTF-8, a line that is no key, a key written twice, no
    // such section.
    static Valori DaTesto(const QByteArray& testo, const QString& sezione);
    // The keys of the settings' current group that a profile knows; a value the store holds as
    // a list (a comma in a value written by hand) is refused with its key.
    static Valori DaImpostazioni(const QSettings& impostazioni);

    static const QStringList& Chiavi();
};
