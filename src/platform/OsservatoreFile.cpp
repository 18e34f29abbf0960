// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/OsservatoreFile.h"

#include <QFileInfo>

OsservatoreFile::OsservatoreFile(QObject* parent) : QObject(parent) {
    m_attesa.setSingleShot(true);
    m_attesa.setInterval(AttesaMs);
    connect(&m_attesa, &QTimer::timeout, this, [this] {
        RiprendiFile();
        emit Cambiato();
    });
    // The folder tells when a file comes to the path after the one watched went.
    connect(&m_sorveglianza, &QFileSystemWatcher::fileChanged, this, &OsservatoreFile::Segnala);
    connect(&m_sorveglianza, &QFileSystemWatcher::directoryChanged, this,
            &OsservatoreFile::Segnala);
}

void OsservatoreFile::Osserva(const QString& percorso) {
    m_attesa.stop();
    const QStringList osservati = m_sorveglianza.files() + m_sorveglianza.directories();
    if (!osservati.isEmpty()) {
        m_sorveglianza.removePaths(osservati);
    }
    m_percorso = percorso;
    if (m_percorso.isEmpty()) {
        return;
    }
    m_sorveglianza.addPath(QFileInfo(m_percorso).absolutePath());
    RiprendiFile();
}

void OsservatoreFile::Segnala() {
    RiprendiFile();
    m_attesa.start();
}

void OsservatoreFile::RiprendiFile() {
    if (m_percorso.isEmpty()) {
        return;
    }
    // Removed first: a watch left on the file that was renamed away would watch that one.
    if (m_sorveglianza.files().contains(m_percorso)) {
        m_sorveglianza.removePath(m_percorso);
    }
    if (QFileInfo::exists(m_percorso)) {
        m_sorveglianza.addPath(m_percorso);
    }
}
