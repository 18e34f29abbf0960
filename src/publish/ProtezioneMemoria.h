// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// While one lives, the process writes no core dump and lets no other process of the user read
// its memory (ptrace), both of which would show a password it holds; the last one to go puts
// back what was there before. And the wiping of a password's copy once it is no longer needed.
class ProtezioneMemoria {
public:
    ProtezioneMemoria();
    ~ProtezioneMemoria();
    ProtezioneMemoria(const ProtezioneMemoria&) = delete;
    ProtezioneMemoria& operator=(const ProtezioneMemoria&) = delete;

    // Overwrites the characters and empties the text; a copy still shared with another owner
    // is only let go, and wiped by the owner that lets it go last.
    static void Cancella(QString& testo);
    static void Cancella(QByteArray& dati);
};
