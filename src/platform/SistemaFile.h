// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

class QFile;

// Facts of the file system the program runs on, and the few operations that Qt does not do
// safely enough for it.
class SistemaFile {
public:
    // What stands at the path when it is neither missing nor a regular file (a symbolic link
    // counts as what it points to): "una cartella", "una pipe con nome (FIFO)", "un dispositivo
    // a caratteri", "un ciclo di collegamenti simbolici"... Empty otherwise. Opening a FIFO
    // waits for a writer, and replacing a device, a socket or a link destroys it, so the program
    // reads and writes regular files only.
    static QString TipoNonRegolare(const QString& percorso);

    // A name as the system holds it. Names are bytes: Qt reads them as UTF-8 and replaces what
    // is not, so that "out\xff.xml" would name another file. Here each byte outside UTF-8 is
    // carried as the lone surrogate U+DC00 plus the byte, and given back as that byte.
    static QByteArray Nativo(const QString& percorso);
    static QString DaNativo(QByteArrayView nome);
    // The program's arguments with their names kept (QCoreApplication::arguments replaces the
    // bytes of names that are not UTF-8).
    static QStringList Argomenti(int argc, char* argv[]);
    // The path made absolute against the current folder, with its names kept (QFileInfo's
    // absolute paths go through Qt's decoding of names).
    static QString Assoluto(const QString& percorso);
    // Whether something stands at the path (a symbolic link counts as what it points to).
    static bool Esiste(const QString& percorso);

    // Opens a regular file for reading. The file is opened without waiting (a FIFO put there at
    // the last moment has no writer) and its kind is that of the file opened, not of the path.
    // False when it cannot be opened: tipo then names what stands at the path when that is not
    // a regular file (as TipoNonRegolare does), and is empty when the system refused (errno).
    static bool ApriInLettura(const QString& percorso, QFile& file, QString& tipo);

    // Makes a new folder "prefissoXXXXXX" inside cartella that only the user can enter (0700);
    // empty, with errno set, when it cannot be made.
    static QString NuovaCartellaPrivata(const QString& cartella, const QString& prefisso);
    // Creates a new file for writing only where no entry of that name stands, not even a
    // symbolic link, with the permissions given (less the process's umask). The descriptor, or
    // -1 with errno set.
    static int CreaNuovo(const QString& percorso, unsigned permessi);
    // The same under a name made of prefisso, six random letters or digits and suffisso, tried
    // again under another name while one is taken; the name made goes to nome.
    static int CreaNuovoUnico(const QString& cartella, const QString& prefisso,
                              const QString& suffisso, unsigned permessi, QString& nome);
    // A file without a name in cartella, for writing (O_TMPFILE): a process that ends before it
    // gets one leaves nothing behind. -1 with errno set, also where the file system has none.
    static int CreaAnonimo(const QString& cartella, unsigned permessi);
    // Gives the file of CreaAnonimo a new name in cartella as CreaNuovoUnico does; false with
    // errno set when it cannot.
    static bool DaiNome(int descrittore, const QString& cartella, const QString& prefisso,
                        QString& nome);
    // The system's text for errno.
    static QString TestoErrore(int numero);
};
