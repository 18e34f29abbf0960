// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ImpostazioniUtente.h"

#include "util/IdentitaProgramma.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QSettings>
#include <memory>

namespace {
std::unique_ptr<QSettings> Archivio() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       IdentitaProgramma::Titolo(), IdentitaProgramma::Titolo());
}

QString Chiave(const QString& sezione, const QString& chiave) {
    return sezione + QLatin1Char('/') + chiave;
}
} // namespace

QString ImpostazioniUtente::LeggiImpostazione(const QString& sezione, const QString& chiave) {
    return Archivio()->value(Chiave(sezione, chiave)).toString();
}

void ImpostazioniUtente::SalvaImpostazione(const QString& sezione, const QString& chiave,
                                           const QString& valore) {
    const auto archivio = Archivio();
    archivio->setValue(Chiave(sezione, chiave), valore);
    archivio->sync();
    if (archivio->status() != QSettings::NoError) {
        throw QzErrore(
            TabellaErrori::AccessoFile,
            TabellaErrori::TestoAccessoFile(archivio->fileName(), QStringLiteral("impostazioni")));
    }
}

QString ImpostazioniUtente::PercorsoArchivio() {
    return Archivio()->fileName();
}
