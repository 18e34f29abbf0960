// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

class ProfiloPubblicazione;

// The error an S3 service puts in the body of its answer (also in a 200 answer to a copy), in
// the program's Italian words. Only its code and message are kept: the rest of the body (the
// string the server signed, the request's identifiers) is no use to the user.
class ErroreS3 {
public:
    // No code when the body is not an S3 error.
    static ErroreS3 DaRisposta(const QByteArray& corpo);

    bool Presente() const { return !m_codice.isEmpty(); }
    QString Codice() const { return m_codice; }
    // "Codice S3: NoSuchBucket. The specified bucket does not exist", for the details.
    QString Dettagli() const;
    // What happened, with %1 for the server and %2 for the file; empty for a code that has no
    // text of its own (the caller's general one is used).
    QString Descrizione(const ProfiloPubblicazione& profilo) const;

private:
    QString m_codice;
    QString m_messaggio;
};
