// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A local file as it stood when it was read: its path, size, time of last change and SHA-256,
// which tell whether the file on a server is still this one.
struct FileLocale {
    QString percorso;
    qint64 dimensione = 0;
    // Milliseconds since the epoch.
    qint64 modificato = 0;
    // Lower-case hexadecimal.
    QString sha256;

    // Reads the file through, a piece at a time, so that an episode of any size takes little
    // memory. Throws QzErrore when it is no regular file or cannot be read.
    static FileLocale Leggi(const QString& percorso);
    // The file as it is now: `noto` again when its size and time are unchanged, else read
    // anew.
    static FileLocale Aggiornato(const FileLocale& noto);

    // The same content: size and hash.
    bool StessoContenuto(const FileLocale& altro) const {
        return dimensione == altro.dimensione && sha256 == altro.sha256;
    }
};
