// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where the open, save and export dialogs start: the current document's folder, else the folder
// of the file last chosen in a dialog (kept in the settings), else the home folder. A folder
// that no longer exists is passed over.
class CartellaDialoghi {
public:
    // documentoCorrente: the document's full path; empty for a new document.
    static QString Iniziale(const QString& documentoCorrente);
    // Keeps the chosen file's folder for the next dialog. A store that cannot be written loses
    // only this convenience: the command that chose the file goes on.
    static void Ricorda(const QString& fileScelto);
};
