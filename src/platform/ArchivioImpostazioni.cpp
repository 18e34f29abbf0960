// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ArchivioImpostazioni.h"

#include "platform/ScritturaAtomica.h"
#include "platform/SistemaFile.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

ArchivioImpostazioni::ArchivioImpostazioni(const QString& percorso) : m_percorso(percorso) {
    if (!m_copia.open()) {
        Fallito(m_copia.errorString());
    }
    QFile file;
    QString tipo;
    if (SistemaFile::ApriInLettura(percorso, file, tipo)) {
        m_copia.write(file.readAll());
    }
    if (!m_copia.flush()) {
        Fallito(m_copia.errorString());
    }
    m_impostazioni.emplace(m_copia.fileName(), QSettings::IniFormat);
}

void ArchivioImpostazioni::Salva() {
    m_impostazioni->sync();
    QFile copia(m_copia.fileName());
    if (m_impostazioni->status() != QSettings::NoError || !copia.open(QIODevice::ReadOnly)) {
        Fallito(QStringLiteral("impostazioni"));
    }
    const QByteArray byte = copia.readAll();
    // The folder of a first save, as QSettings would make it.
    QDir().mkpath(QFileInfo(m_percorso).path());
    ScritturaAtomica::Scrivi(m_percorso, byte);
}

void ArchivioImpostazioni::Fallito(const QString& motivo) const {
    throw QzErrore(TabellaErrori::AccessoFile, TabellaErrori::TestoAccessoFile(m_percorso, motivo));
}
