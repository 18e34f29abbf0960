// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/ArchivioMedia.h"

#include "format/CopiaRecupero.h"
#include "platform/ScritturaAtomica.h"
#include "platform/SistemaFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString ChiaveFeed = QStringLiteral("feed");
const QString ChiaveFile = QStringLiteral("file");
const QString ChiavePubblicati = QStringLiteral("pubblicati");
// A store is a few lines for each episode; anything far larger is not one.
constexpr qint64 DimensioneMassima = 64 * 1024 * 1024;

QJsonObject DaFileLocale(const FileLocale& file) {
    QJsonObject voce{{QStringLiteral("dimensione"), file.dimensione},
                     {QStringLiteral("sha256"), file.sha256}};
    if (!file.percorso.isEmpty()) {
        voce.insert(QStringLiteral("percorso"), file.percorso);
        voce.insert(QStringLiteral("modificato"), file.modificato);
    }
    return voce;
}

std::optional<FileLocale> AFileLocale(const QJsonValue& valore) {
    if (!valore.isObject()) {
        return std::nullopt;
    }
    const QJsonObject voce = valore.toObject();
    FileLocale file;
    file.percorso = voce.value(QStringLiteral("percorso")).toString();
    file.dimensione = voce.value(QStringLiteral("dimensione")).toInteger(-1);
    file.modificato = voce.value(QStringLiteral("modificato")).toInteger();
    file.sha256 = voce.value(QStringLiteral("sha256")).toString();
    if (file.dimensione < 0 || file.sha256.size() != 64) {
        return std::nullopt;
    }
    return file;
}

} // namespace

ArchivioMedia::ArchivioMedia(const QString& feed) : m_feed(QFileInfo(feed).absoluteFilePath()) {
    QFile file;
    QString tipo;
    if (!SistemaFile::ApriInLettura(Percorso(feed), file, tipo)) {
        return;
    }
    const QJsonDocument documento = QJsonDocument::fromJson(file.read(DimensioneMassima));
    // A store written for another file that hashes alike is not this feed's.
    if (documento.isObject() && documento.object().value(ChiaveFeed).toString() == m_feed) {
        m_dati = documento.object();
    }
}

QString ArchivioMedia::Percorso(const QString& feed) {
    const QByteArray percorso = QFileInfo(feed).absoluteFilePath().toUtf8();
    // The state folder the recovery copies use: the user's own.
    return CopiaRecupero::Cartella() + QStringLiteral("/media/") +
           QString::fromLatin1(
               QCryptographicHash::hash(percorso, QCryptographicHash::Sha256).toHex().left(32)) +
           QStringLiteral(".json");
}

std::optional<FileLocale> ArchivioMedia::File(const QString& indirizzo) const {
    return AFileLocale(m_dati.value(ChiaveFile).toObject().value(indirizzo));
}

void ArchivioMedia::RegistraFile(const QString& indirizzo, const FileLocale& file) {
    QJsonObject elenco = m_dati.value(ChiaveFile).toObject();
    elenco.insert(indirizzo, DaFileLocale(file));
    m_dati.insert(ChiaveFile, elenco);
}

std::optional<FileLocale> ArchivioMedia::Pubblicato(const QString& destinazione,
                                                    const QString& nome) const {
    return AFileLocale(
        m_dati.value(ChiavePubblicati).toObject().value(destinazione).toObject().value(nome));
}

void ArchivioMedia::RegistraPubblicato(const QString& destinazione, const QString& nome,
                                       const FileLocale& file) {
    QJsonObject pubblicati = m_dati.value(ChiavePubblicati).toObject();
    QJsonObject luogo = pubblicati.value(destinazione).toObject();
    luogo.insert(nome, DaFileLocale(file));
    pubblicati.insert(destinazione, luogo);
    m_dati.insert(ChiavePubblicati, pubblicati);
}

void ArchivioMedia::Salva() const {
    const QString percorso = Percorso(m_feed);
    const QString cartella = QFileInfo(percorso).path();
    QDir().mkpath(cartella);
    ::chmod(SistemaFile::Nativo(CopiaRecupero::Cartella()).constData(), 0700);
    ::chmod(SistemaFile::Nativo(cartella).constData(), 0700);
    // Made for the user alone before it is filled: a replaced file keeps its permissions.
    const int descrittore = SistemaFile::CreaNuovo(percorso, 0600);
    if (descrittore >= 0) {
        ::close(descrittore);
    }
    QJsonObject dati = m_dati;
    dati.insert(ChiaveFeed, m_feed);
    ScritturaAtomica::Scrivi(percorso, QJsonDocument(dati).toJson());
}

void ArchivioMedia::Copia(const QString& prima, const QString& dopo) {
    const ArchivioMedia vecchio(prima);
    if (vecchio.m_dati.isEmpty()) {
        return;
    }
    ArchivioMedia nuovo(dopo);
    nuovo.m_dati = vecchio.m_dati;
    nuovo.m_feed = QFileInfo(dopo).absoluteFilePath();
    nuovo.Salva();
}
