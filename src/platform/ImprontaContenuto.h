// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

// A 64-bit hash of a file's bytes, made as they pass in pieces of any size: it tells whether a
// file still holds what the program read or wrote. Fast enough to follow every read and write
// of a feed at the speed of memory; not meant to resist someone who forges a file.
class ImprontaContenuto {
public:
    ImprontaContenuto();
    ImprontaContenuto(const ImprontaContenuto&) = delete;
    ImprontaContenuto& operator=(const ImprontaContenuto&) = delete;
    ~ImprontaContenuto();

    void Aggiungi(const char* byte, qsizetype lunghezza);
    // The hash of everything added so far.
    quint64 Valore() const;

    // The hash of the file as it is now; nothing when it cannot be read.
    static std::optional<quint64> DiFile(const QString& percorso);

private:
    struct Stato;
    std::unique_ptr<Stato> m_stato;
};
