// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileNonRegolare.h"

#include <QFile>

#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Reads errno, so it has to be called straight after the failed system call, before anything else
// can overwrite it.
QString ErroreDiSistema(const char* chiamata) {
    return QLatin1String(chiamata) + QStringLiteral(": ") +
           QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

// Makes the entry at once and throws nothing itself: a failed step leaves its reason in m_errore,
// which is what Creato looks at. m_socket and m_legato record what the destructor has to undo
// besides removing the path.
FileNonRegolare::FileNonRegolare(const QString& percorso, Tipo tipo)
    : m_percorso(percorso), m_tipo(tipo) {
    const QByteArray nome = QFile::encodeName(percorso);
    switch (tipo) {
    case Tipo::Fifo:
        if (::mkfifo(nome.constData(), 0644) != 0) {
            m_errore = ErroreDiSistema("mkfifo");
        }
        break;
    case Tipo::Dispositivo:
        if (::mknod(nome.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
            break;
        }
        // A user namespace may not make devices, but may bind an existing one onto a file.
        if (errno != EPERM) {
            m_errore = ErroreDiSistema("mknod");
        } else if (!QFile(percorso).open(QIODevice::WriteOnly) ||
                   ::mount("/dev/null", nome.constData(), nullptr, MS_BIND, nullptr) != 0) {
            m_errore = ErroreDiSistema("mount --bind /dev/null");
        } else {
            // Tells the destructor that there is a mount to detach before the file under it can be
            // removed.
            m_legato = true;
        }
        break;
    case Tipo::Ciclo:
        // Two links that name each other: for "/t/a", "/t/a" points to "/t/a.altro" and that one
        // back to "/t/a", so following either never reaches a file.
        if (::symlink((nome + ".altro").constData(), nome.constData()) != 0 ||
            ::symlink(nome.constData(), (nome + ".altro").constData()) != 0) {
            m_errore = ErroreDiSistema("symlink");
        }
        break;
    case Tipo::Socket: {
        sockaddr_un indirizzo = {};
        indirizzo.sun_family = AF_UNIX;
        // A name as long as sun_path is refused too, since one byte must stay for the closing
        // zero, which comes from the zeroed structure and not from the copy.
        if (static_cast<std::size_t>(nome.size()) >= sizeof indirizzo.sun_path) {
            m_errore = QStringLiteral("percorso troppo lungo per un socket");
            break;
        }
        std::memcpy(indirizzo.sun_path, nome.constData(), static_cast<std::size_t>(nome.size()));
        m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // It is bind that creates the entry on disk. The descriptor stays open in m_socket so that
        // the socket goes on listening while the object lives.
        if (m_socket < 0 ||
            ::bind(m_socket, reinterpret_cast<sockaddr*>(&indirizzo), sizeof indirizzo) != 0 ||
            ::listen(m_socket, 1) != 0) {
            m_errore = ErroreDiSistema("socket");
        }
        break;
    }
    }
}

FileNonRegolare::~FileNonRegolare() {
    if (m_socket >= 0) {
        ::close(m_socket);
    }
    // The bind mount goes before the unlink, because a path that is still a mount point here
    // cannot be removed.
    if (m_legato) {
        ::umount2(QFile::encodeName(m_percorso).constData(), MNT_DETACH);
    }
    ::unlink(QFile::encodeName(m_percorso).constData());
    if (m_tipo == Tipo::Ciclo) {
        ::unlink(QFile::encodeName(m_percorso + QStringLiteral(".altro")).constData());
    }
}

bool FileNonRegolare::Intatto() const {
    struct stat stato = {};
    // lstat looks at the entry itself; stat would follow the links of a Ciclo and fail on the
    // loop.
    if (::lstat(QFile::encodeName(m_percorso).constData(), &stato) != 0) {
        return false;
    }
    switch (m_tipo) {
    case Tipo::Fifo:
        return S_ISFIFO(stato.st_mode);
    case Tipo::Dispositivo:
        return S_ISCHR(stato.st_mode);
    case Tipo::Socket:
        return S_ISSOCK(stato.st_mode);
    case Tipo::Ciclo:
        // Both halves of the loop are checked. symLinkTarget returns an absolute path, so the
        // comparison holds only if the object was given an absolute one.
        return S_ISLNK(stato.st_mode) &&
               QFile::symLinkTarget(m_percorso + QStringLiteral(".altro")) == m_percorso;
    }
    return false;
}

QString FileNonRegolare::Nome(Tipo tipo) {
    switch (tipo) {
    case Tipo::Fifo:
        return QStringLiteral("una pipe con nome (FIFO)");
    case Tipo::Dispositivo:
        return QStringLiteral("un dispositivo a caratteri");
    case Tipo::Socket:
        return QStringLiteral("un socket");
    case Tipo::Ciclo:
        return QStringLiteral("un ciclo di collegamenti simbolici");
    }
    return {};
}
