// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpazioDeiNomi.h"

#include <QDir>
#include <QFile>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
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
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0) {
        return;
    }
    if (errno != EINVAL) {
        m_errore = ErroreDiSistema(QStringLiteral("mount --make-rprivate /"));
        return;
    }
    // In a chroot the root is no mount point: each mount seen from it is made private, and the
    // temporary folder, where the tests mount, must be on one of them.
    QFile elenco(QStringLiteral("/proc/self/mountinfo"));
    if (!elenco.open(QIODevice::ReadOnly)) {
        m_errore = elenco.fileName() + QStringLiteral(": ") + elenco.errorString();
        return;
    }
    const QString temporanea = QDir(QDir::tempPath()).canonicalPath() + u'/';
    bool coperta = false;
    for (const QByteArray& riga : elenco.readAll().split('\n')) {
        QByteArray punto = riga.split(' ').value(4);
        if (punto.isEmpty()) {
            continue;
        }
        // The kernel writes a space, a tab, a newline and a backslash as octal escapes.
        for (const char* escape : {"\\040", "\\011", "\\012", "\\134"}) {
            punto.replace(escape,
                          QByteArray(1, static_cast<char>(std::strtol(escape + 1, nullptr, 8))));
        }
        if (::mount(nullptr, punto.constData(), nullptr, MS_PRIVATE, nullptr) != 0) {
            m_errore = ErroreDiSistema(QStringLiteral("mount --make-private ") +
                                       QString::fromLocal8Bit(punto));
            return;
        }
        const QString cartella = QFile::decodeName(punto);
        coperta = coperta || cartella == QLatin1String("/") ||
                  temporanea.startsWith(cartella.endsWith(u'/') ? cartella : cartella + u'/');
    }
    if (!coperta) {
        m_errore = QStringLiteral("la radice non è un punto di montaggio (chroot) e %1 non sta su "
                                  "un altro: i montaggi si vedrebbero anche fuori")
                       .arg(QDir::tempPath());
    }
}
