// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialoghiConAzione.h"

// Passes the file chosen in the scripted dialog to DopoApriFile, when both exist, and returns the
// choice unchanged.
std::optional<QString> DialoghiConAzione::ApriFile(const RichiestaFile& richiesta) {
    std::optional<QString> scelto = DialoghiScriptati::ApriFile(richiesta);
    if (scelto && DopoApriFile) {
        DopoApriFile(*scelto);
    }
    return scelto;
}
