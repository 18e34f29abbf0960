// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/AperturaDocumenti.h"

#include <QUrl>

// Opens documents and addresses through the desktop's own handlers: xdg-open on the free
// desktops, QDesktopServices elsewhere.
class AperturaDocumentiQt : public AperturaDocumenti {
public:
    // A missing file is reported as not found and an unreadable one as refused, before anything
    // is started; an address or file that the desktop has no program for as such.
    EsitoApertura Apri(const QString& documento, const QString& cartellaLavoro) override;

    // A text with a scheme of two or more letters is an address; anything else a file path.
    static QUrl Indirizzo(const QString& documento);

    // How long xdg-open is waited for: it ends at once when it fails, or when the handler it
    // started goes on by itself; without a desktop it waits for the browser it started, which
    // then counts as started.
    static constexpr int AttesaAvvio = 1500;

private:
    static EsitoApertura ConXdgOpen(const QString& gestore, const QUrl& indirizzo,
                                    const QString& cartellaLavoro);
};
