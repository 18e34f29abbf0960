// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "util/QzErrore.h"

#include <QStringList>

// A server refused before anything was sent to it: its key or certificate is not yet trusted
// (the user may trust the fingerprint it showed) or is not the one trusted before (never
// accepted from here; the user must check it and change the profile).
class ErroreImpronta : public QzErrore {
public:
    // The first sight of a server: `impronta` is what it showed; `motivi` say why its
    // certificate is not trusted ("è scaduto"), none for an SSH key.
    static ErroreImpronta Nuova(const QString& server, const QString& impronta, bool ssh,
                                const QStringList& motivi = {});
    // A server that showed `impronta` instead of the trusted `attesa`.
    static ErroreImpronta Cambiata(const QString& server, const QString& impronta,
                                   const QString& attesa, bool ssh);

    const QString& Impronta() const { return m_impronta; }
    bool ECambiata() const;

private:
    ErroreImpronta(int numero, const QString& descrizione, QString impronta);

    QString m_impronta;
};
