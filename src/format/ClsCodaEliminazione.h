// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The temporary files of the previews and their folders, deleted newest first when the list
// goes away.
// The program keeps one, Programma(); it lives until the program ends.
class ClsCodaEliminazione {
public:
    static constexpr int MassimoFile = 32767;

    ClsCodaEliminazione() { Svuota(); }
    ~ClsCodaEliminazione() { CancellaFile(); }
    ClsCodaEliminazione(const ClsCodaEliminazione&) = delete;
    ClsCodaEliminazione& operator=(const ClsCodaEliminazione&) = delete;

    // The program-wide list, made on first use; its files go when the program ends normally.
    static ClsCodaEliminazione& Programma();

    // Forgets every name, deleting nothing.
    void Svuota();
    // Adds a name at the end; beyond 32767 names fails with the overflow error.
    void Push(const QString& file);
    // Removes and returns the newest name; empty when there is none.
    QString Pop();
    bool filePresenti() const { return !m_file.isEmpty(); }
    qint16 Conteggio() const { return static_cast<qint16>(m_file.size()); }
    // Deletes every file and every empty folder, newest first; what cannot be deleted is
    // skipped.
    void CancellaFile();

private:
    QStringList m_file;
};
