// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The program's identity and the values a packager sets at configure time.
class IdentitaProgramma {
public:
    static QString Titolo();
    static int Major();
    static int Minor();
    static int Revision();
    // "1.0.0"
    static QString Versione();
    static QString NotaLegale();
    static QString SitoWeb();
    static QString EmailSupporto();
    static qint64 OffsetUpgrade();
};
