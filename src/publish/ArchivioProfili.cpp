// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/ArchivioProfili.h"

#include "platform/ArchivioImpostazioni.h"
#include "platform/ImpostazioniUtente.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSettings>

std::optional<ProfiloPubblicazione> ArchivioProfili::Leggi(const QString& feed) {
    ArchivioImpostazioni copia(ImpostazioniUtente::PercorsoArchivio());
    QSettings& archivio = copia.Impostazioni();
    if (!archivio.childGroups().contains(Sezione(feed))) {
        return std::nullopt;
    }
    archivio.beginGroup(Sezione(feed));
    return ProfiloPubblicazione::Leggi(archivio);
}

void ArchivioProfili::Salva(const QString& feed, const ProfiloPubblicazione& profilo) {
    ArchivioImpostazioni copia(ImpostazioniUtente::PercorsoArchivio());
    QSettings& archivio = copia.Impostazioni();
    archivio.beginGroup(Sezione(feed));
    archivio.setValue(QStringLiteral("feed"), QFileInfo(feed).absoluteFilePath());
    profilo.Scrivi(archivio);
    archivio.endGroup();
    copia.Salva();
}

QString ArchivioProfili::Sezione(const QString& feed) {
    // A path holds characters a section name cannot; its hash names the section instead.
    const QByteArray percorso = QFileInfo(feed).absoluteFilePath().toUtf8();
    return QStringLiteral("pubblicazione_") +
           QString::fromLatin1(
               QCryptographicHash::hash(percorso, QCryptographicHash::Sha256).toHex().left(16));
}
