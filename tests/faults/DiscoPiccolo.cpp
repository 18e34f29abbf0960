// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiscoPiccolo.h"

#include <QFile>

#include <sys/mount.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

DiscoPiccolo::DiscoPiccolo(const QString& cartella, int kilobyte, int inode)
    : m_cartella(cartella) {
    // With kilobyte 64 and inode 3 the options read "size=64k,mode=0755,nr_inodes=3", which leaves
    // room for two entries beside the root. At 0 the limit is left to tmpfs.
    QByteArray opzioni = "size=" + QByteArray::number(kilobyte) + "k,mode=0755";
    if (inode > 0) {
        opzioni += ",nr_inodes=" + QByteArray::number(inode);
    }
    if (::mount("tmpfs", QFile::encodeName(cartella).constData(), "tmpfs",
                MS_NOSUID | MS_NODEV | MS_NOEXEC, opzioni.constData()) != 0) {
        m_errore = QStringLiteral("mount tmpfs: ") + QString::fromLocal8Bit(std::strerror(errno));
    }
}

DiscoPiccolo::~DiscoPiccolo() {
    // Unmounting after a failed mount could detach some other file system already at this path.
    if (Montato()) {
        ::umount2(QFile::encodeName(m_cartella).constData(), MNT_DETACH);
    }
}

bool DiscoPiccolo::Riempi(const QString& nomeFile, qint64 liberi) {
    QFile riempitivo(m_cartella + QLatin1Char('/') + nomeFile);
    // Unbuffered, so that a full disk shows up in the write that hits it and not in a later flush.
    if (!riempitivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return false;
    }
    const QByteArray blocco(512, 'x');
    while (riempitivo.write(blocco) == blocco.size()) {
    }
    // The loop ends at the first block not written whole; only a recorded error counts as a full
    // disk.
    if (riempitivo.error() == QFileDevice::NoError) {
        return false;
    }
    return liberi == 0 || riempitivo.resize(std::max<qint64>(0, riempitivo.size() - liberi));
}
