// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLibrary>
#include <QMutex>
#include <QString>
#include <utility>

// One of the program's own libraries, in a folder under the program's file, loaded on the first
// call of one of its functions and kept to the end of the process.
class LibreriaPrivata {
public:
    // percorso: relative to the folder of the program's file ("moduli/editor.so").
    explicit LibreriaPrivata(QString percorso) : m_percorso(std::move(percorso)) {}

    // The library's C function nome, of type Tipo; throws QzErrore when the library cannot be
    // loaded or has no such function. Safe from any thread.
    template <typename Tipo> Tipo* Funzione(const char* nome) {
        return reinterpret_cast<Tipo*>(Indirizzo(nome));
    }

private:
    QFunctionPointer Indirizzo(const char* nome);
    static QString CartellaProgramma();

    const QString m_percorso;
    QMutex m_mutex;
    QLibrary m_libreria;
};
