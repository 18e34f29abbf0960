// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// How the user's program for a document or an address answered.
enum class EsitoApertura { Riuscita, FileNonTrovato, NessunProgramma, Rifiutata };

// Opening a document or an address with the program the user has chosen for its type. The
// program installs the desktop implementation at start-up; tests install one that launches
// nothing. Implementations may throw QzErrore for a failure that is none of the outcomes.
class AperturaDocumenti {
public:
    virtual ~AperturaDocumenti() = default;

    // documento: a file path or an address with its scheme ("https:", "mailto:").
    // cartellaLavoro: the folder the program started for it begins in.
    virtual EsitoApertura Apri(const QString& documento, const QString& cartellaLavoro) = 0;

    // The implementation in use; one must have been installed.
    static AperturaDocumenti& Corrente();
    // Installs an implementation (not owned); nullptr removes it.
    static void Imposta(AperturaDocumenti* apertura);
};
