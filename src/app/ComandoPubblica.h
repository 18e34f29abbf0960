// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/FabbricaTrasporto.h"

#include <QString>

// `--publish FEED [--page] [--media] [--profile FILE]`: uploads the feed, with --page the web
// page made from it, with --media first the enclosures and pictures that are new or changed on
// that server, with the profile kept for FEED or the one in FILE. The password comes from the
// environment variable QZTESSAVO_PASSWORD or the keyring; SFTP may go without one (keys).
class ComandoPubblica {
public:
    // Throws QzErrore; writes the published addresses on stdout.
    static void Esegui(const QString& feed, bool pagina, bool media, const QString& fileProfilo,
                       const FabbricaTrasporto& trasporto);
};
