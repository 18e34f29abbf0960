// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt's own texts (usage, option errors, standard buttons, file dialogs) in Italian, as
// everything else the program shows.
class TraduzioneQt {
public:
    // Once the application object exists; without the translation file Qt stays English.
    static void Installa();
};
