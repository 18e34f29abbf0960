#include "ui/AperturaDocumentiQt.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

EsitoApertura AperturaDocumentiQt::Apri(const QString& documento, const QString& cartellaLavoro) {
    if (documento.trimmed().isEmpty()) {
        return EsitoApertura::FileNonTrovato;
    }
    const QUrl indirizzo = Indirizzo(documento);
    if (!indirizzo.isValid()) {
        return EsitoApertura::Rifiutata;
    }
    if (indirizzo.isLocalFile()) {
        const QFileInfo file(indirizzo.toLocalFile());
        if (!file.exists()) {
            return EsitoApertura::FileNonTrovato;
        }
        if (!file.isReadable()) {
            return EsitoApertura::Rifiutata;
        }
    }
    // The handler the desktop starts begins in the folder this process is in at that moment.
    const QString cartellaPrecedente = QDir::currentPath();
    QDir::setCurrent(cartellaLavoro);
    const bool avviato = QDesktopServices::openUrl(indirizzo);
    QDir::setCurrent(cartellaPrecedente);
    return avviato ? EsitoApertura::Riuscita : EsitoApertura::NessunProgramma;
}

QUrl AperturaDocumentiQt::Indirizzo(const QString& documento) {
    const QUrl indirizzo(documento);
    // One letter is a drive, as in "C:\Documenti\feed.htm".
    if (indirizzo.scheme().size() > 1) {
        return indirizzo;
    }
    return QUrl::fromLocalFile(QFileInfo(documento).absoluteFilePath());
}
