#pragma once

#include <QByteArray>
#include <QString>

// Writes a whole file in one go through a temporary file that replaces the old one only when
// everything was written.
class ScritturaAtomica {
public:
    // Throws QzErrore 75 when the file cannot be written, also when the path is not a regular
    // file (or a symbolic link to one): that is left alone. Any earlier file stays whole.
    static void Scrivi(const QString& percorso, const QByteArray& byte);
};
