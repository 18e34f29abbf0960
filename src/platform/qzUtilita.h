// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "util/QzErrore.h"

#include <QString>

// The program's utility class: opening documents and addresses with the user's programs, the
// volume id of the system drive, folder paths, the common error box, the locale's separators
// and the temporary files. It holds no state; any instance will do.
//
// Numbers follow the default locale, QLocale(): the user's own (QLocale::system()) unless the
// program, or a test, sets another with QLocale::setDefault.
class qzUtilita {
public:
    // Opens a document or an address with the program the user has for it. On a refusal shows
    // the reason under "Errore" (unless muto) and returns false; never throws.
    bool EseguiEx(const QString& file, bool muto);
    // The serial number of the system volume as signed 32-bit decimal text; empty when it
    // cannot be read.
    QString GetSerialHD() const;
    // Trims the path and ends it with one separator (not when empty); stores it back and
    // returns it.
    QString AggiungiSepDir(QString& percorso) const;
    // The maker's site, a given address and a new message to the support address; failures
    // go unnoticed.
    void Homepage();
    void GoWeb(const QString& indirizzoWeb);
    void EMail();
    // Shows the caught error under "Errore " and its number.
    void PrintErrore(const QzErrore& errore);
    // The code of the locale's decimal (thousands) separator when it is "," or "."; 0 otherwise.
    quint8 GetSeparatoreDecimale() const;
    quint8 GetSeparatoreMigliaia() const;

    // The full name of a new empty file "qz....tmp", readable by the user only, in a new
    // folder "qz......" of the temporary folder that only the user can enter. Throws QzErrore
    // 75 when either cannot be made: no fixed name stands in.
    QString GetFileTemporaneo() const;
    // The user's temporary folder (the program's folder when there is none), with a final
    // separator.
    QString GetDirectoryTemp() const;
    // The text before the first NUL character.
    QString StripTerminator(const QString& testo) const;

    // A volume serial number as signed 32-bit decimal text.
    static QString TestoSeriale(quint32 seriale);
    // The folder every shell request starts in: the root of the program's drive.
    static QString CartellaLavoroShell();
    // "Mailto:" + support address + "?subject=" + title + "%20v" + version.
    static QString IndirizzoEMail();

private:
    void ApriSenzaEsito(const QString& documento);
};
