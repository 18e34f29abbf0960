// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ImpostazioniUtente.h"

#include "platform/ArchivioImpostazioni.h"
#include "util/IdentitaProgramma.h"

#include <QStandardPaths>

namespace {
QString Chiave(const QString& sezione, const QString& chiave) {
    return sezione + QLatin1Char('/') + chiave;
}
} // namespace

QString ImpostazioniUtente::LeggiImpostazione(const QString& sezione, const QString& chiave) {
    return LeggiImpostazioni(sezione, {chiave}).constFirst();
}

QStringList ImpostazioniUtente::LeggiImpostazioni(const QString& sezione,
                                                  const QStringList& chiavi) {
    ArchivioImpostazioni archivio(PercorsoArchivio());
    QStringList testi;
    for (const QString& chiave : chiavi) {
        testi << archivio.Impostazioni().value(Chiave(sezione, chiave)).toString();
    }
    return testi;
}

void ImpostazioniUtente::SalvaImpostazione(const QString& sezione, const QString& chiave,
                                           const QString& valore) {
    SalvaImpostazioni(sezione, {{chiave, valore}});
}

void ImpostazioniUtente::SalvaImpostazioni(const QString& sezione, const Valori& valori) {
    ArchivioImpostazioni archivio(PercorsoArchivio());
    QSettings& impostazioni = archivio.Impostazioni();
    bool cambiate = false;
    for (const auto& [chiave, valore] : valori) {
        const QString nome = Chiave(sezione, chiave);
        if (!impostazioni.contains(nome) || impostazioni.value(nome).toString() != valore) {
            impostazioni.setValue(nome, valore);
            cambiate = true;
        }
    }
    // A store that already holds every text is not written again: each write waits for the
    // disk, and a save of the same feed asks for the same recent files every time.
    if (cambiate) {
        archivio.Salva();
    }
}

QString ImpostazioniUtente::PercorsoArchivio() {
    // Where QSettings keeps the user's INI file of the program; asking QSettings itself would
    // read the file.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
           IdentitaProgramma::Titolo() + u'/' + IdentitaProgramma::Titolo() +
           QStringLiteral(".ini");
}
