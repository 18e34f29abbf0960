// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A file system entry that is not a regular file, made at a path while it lives: a FIFO, a
// character device (the same as /dev/null: made with mknod as root, bound onto a file in a user
// namespace) or a listening Unix socket. Errore says why it could not be made.
class FileNonRegolare {
public:
    enum class Tipo { Fifo, Dispositivo, Socket, Ciclo };

    FileNonRegolare(const QString& percorso, Tipo tipo);
    FileNonRegolare(const FileNonRegolare&) = delete;
    FileNonRegolare& operator=(const FileNonRegolare&) = delete;
    ~FileNonRegolare();

    bool Creato() const { return m_errore.isEmpty(); }
    const QString& Errore() const { return m_errore; }
    // Whether the path still holds an entry of the kind made.
    bool Intatto() const;
    // The words the program uses for the kind ("una pipe con nome (FIFO)").
    static QString Nome(Tipo tipo);

private:
    QString m_percorso;
    Tipo m_tipo;
    int m_socket = -1;
    bool m_legato = false;
    QString m_errore;
};
