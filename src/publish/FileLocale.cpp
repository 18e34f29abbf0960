// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/FileLocale.h"

#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr qint64 Pezzo = 256 * 1024;

[[noreturn]] void Illeggibile(const QString& percorso, const QString& motivo) {
    throw QzErrore(TabellaErrori::PubblicazioneNonRiuscita,
                   QStringLiteral("Impossibile leggere il file %1 da pubblicare.").arg(percorso),
                   motivo);
}

} // namespace

FileLocale FileLocale::Leggi(const QString& percorso) {
    const QFileInfo informazioni(percorso);
    if (!informazioni.isFile()) {
        Illeggibile(percorso, QStringLiteral("Il file non esiste o non è un file normale."));
    }
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        Illeggibile(percorso, file.errorString());
    }
    FileLocale letto;
    letto.percorso = informazioni.absoluteFilePath();
    letto.modificato = informazioni.lastModified().toMSecsSinceEpoch();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray pezzo(Pezzo, Qt::Uninitialized);
    for (;;) {
        const qint64 letti = file.read(pezzo.data(), Pezzo);
        if (letti < 0) {
            Illeggibile(percorso, file.errorString());
        }
        if (letti == 0) {
            break;
        }
        hash.addData(QByteArrayView(pezzo.constData(), letti));
        letto.dimensione += letti;
    }
    letto.sha256 = QString::fromLatin1(hash.result().toHex());
    return letto;
}

FileLocale FileLocale::Aggiornato(const FileLocale& noto) {
    const QFileInfo informazioni(noto.percorso);
    if (informazioni.isFile() && informazioni.size() == noto.dimensione &&
        informazioni.lastModified().toMSecsSinceEpoch() == noto.modificato &&
        !noto.sha256.isEmpty()) {
        return noto;
    }
    return Leggi(noto.percorso);
}
