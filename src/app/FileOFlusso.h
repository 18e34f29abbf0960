// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

class QTemporaryDir;
class QzErrore;

// A file argument of a batch command: a path, or "-" for standard input (a feed) or standard
// output (a written file). The format layer reads and writes files only, so a stream stands
// behind a temporary file: standard input is copied into it at once, and what was written to
// it is copied to standard output by Consegna.
class FileOFlusso {
public:
    enum class Verso { Ingresso, Uscita };

    // Throws QzErrore when standard input cannot be read or the temporary file cannot be made.
    FileOFlusso(const QString& argomento, Verso verso);
    ~FileOFlusso();

    // What the format layer is given.
    const QString& Percorso() const { return m_percorso; }
    bool Flusso() const { return m_cartella != nullptr; }

    // Copies what was written to standard output; nothing for a plain file. Throws QzErrore
    // when standard output cannot take it.
    void Consegna() const;

    // The error as the user should read it: the temporary file named as the stream it stands
    // for ("stdin", "stdout"; upper case where the message writes the path so).
    QzErrore Traduci(const QzErrore& errore) const;

private:
    QString Rinomina(QString testo) const;

    Verso m_verso;
    QString m_percorso;
    std::unique_ptr<QTemporaryDir> m_cartella;
};
