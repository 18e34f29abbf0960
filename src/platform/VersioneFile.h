// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// A file as the program last read or wrote it: its identity (device and inode), size and
// modification time to the nanosecond, the moment these were taken, and the hash of the bytes
// read or written. Tells later whether the file at a path is still that one, or whether another
// program or window has changed, replaced or removed it since.
class VersioneFile {
public:
    enum class Confronto { Invariato, Cambiato, Mancante };
    // Whether a writer takes the hash of what it writes: only a version compared later needs it.
    enum class Impronta { Senza, Con };

    // Nothing known: every file compares as unchanged.
    VersioneFile() = default;
    // What the open descriptor shows now, with the hash of its content added later.
    static VersioneFile DiDescrittore(int descrittore);

    bool Nota() const { return m_nota; }
    void ImpostaImpronta(quint64 impronta);
    qint64 Dimensione() const { return m_dimensione; }

    // Where size, time and identity all agree the file is taken as unchanged, unless its time
    // falls so near the moment it was recorded that a later write within the file system's
    // resolution could have left the time as it was: then the hash decides, reading the file.
    // A file replaced or touched with the same bytes counts as unchanged too.
    Confronto Confronta(const QString& percorso) const;

    // How near, in nanoseconds: beyond the two seconds of the coarsest file systems (FAT) and
    // the clock ticks of the others.
    static constexpr qint64 MargineIncertoNs = 3'000'000'000;

private:
    bool StessoContenuto(const QString& percorso) const;

    bool m_nota = false;
    bool m_conImpronta = false;
    quint64 m_dispositivo = 0;
    quint64 m_inode = 0;
    qint64 m_dimensione = 0;
    qint64 m_modificaNs = 0;
    qint64 m_registrataNs = 0;
    quint64 m_impronta = 0;
};
