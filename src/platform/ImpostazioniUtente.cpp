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
    ArchivioImpostazioni archivio(PercorsoArchivio());
    return archivio.Impostazioni().value(Chiave(sezione, chiave)).toString();
}

void ImpostazioniUtente::SalvaImpostazione(const QString& sezione, const QString& chiave,
                                           const QString& valore) {
    ArchivioImpostazioni archivio(PercorsoArchivio());
    archivio.Impostazioni().setValue(Chiave(sezione, chiave), valore);
    archivio.Salva();
}

QString ImpostazioniUtente::PercorsoArchivio() {
    // Where QSettings keeps the user's INI file of the program; asking QSettings itself would
    // read the file.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
           IdentitaProgramma::Titolo() + u'/' + IdentitaProgramma::Titolo() +
           QStringLiteral(".ini");
}
