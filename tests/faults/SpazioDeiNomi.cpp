// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpazioDeiNomi.h"

#include <QFile>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

QString ErroreDiSistema(const QString& chiamata) {
    return chiamata + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

bool Scrivi(const char* percorso, const QByteArray& testo, QString& errore) {
    QFile file(QString::fromLatin1(percorso));
    if (!file.open(QIODevice::WriteOnly) || file.write(testo) != testo.size()) {
        errore = QLatin1String(percorso) + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}

} // namespace

SpazioDeiNomi::SpazioDeiNomi() {
    const uid_t utente = geteuid();
    const gid_t gruppo = getegid();
    if (::unshare(utente == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        m_errore = ErroreDiSistema(QStringLiteral("unshare"));
        return;
    }
    if (utente != 0 &&
        (!Scrivi("/proc/self/setgroups", "deny", m_errore) ||
         !Scrivi("/proc/self/uid_map", "0 " + QByteArray::number(utente) + " 1", m_errore) ||
         !Scrivi("/proc/self/gid_map", "0 " + QByteArray::number(gruppo) + " 1", m_errore))) {
        return;
    }
    // Mounts made here are not passed back to the namespace it came from.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        m_errore = ErroreDiSistema(QStringLiteral("mount --make-rprivate /"));
    }
}
