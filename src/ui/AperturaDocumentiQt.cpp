// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AperturaDocumentiQt.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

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
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Qt's own launcher reports success once xdg-open has started, even when no browser does;
    // xdg-open's exit code tells.
    const QString gestore = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (gestore.isEmpty()) {
        return EsitoApertura::NessunProgramma;
    }
    return ConXdgOpen(gestore, indirizzo, cartellaLavoro);
#else
    // The handler the desktop starts begins in the folder this process is in at that moment.
    const QString cartellaPrecedente = QDir::currentPath();
    QDir::setCurrent(cartellaLavoro);
    const bool avviato = QDesktopServices::openUrl(indirizzo);
    QDir::setCurrent(cartellaPrecedente);
    return avviato ? EsitoApertura::Riuscita : EsitoApertura::NessunProgramma;
#endif
}

EsitoApertura AperturaDocumentiQt::ConXdgOpen(const QString& gestore, const QUrl& indirizzo,
                                              const QString& cartellaLavoro) {
    // Owned by the application: it may outlive this call while the browser it started runs.
    auto* processo = new QProcess(QCoreApplication::instance());
    processo->setWorkingDirectory(cartellaLavoro);
    processo->setStandardOutputFile(QProcess::nullDevice());
    processo->setStandardErrorFile(QProcess::nullDevice());
    processo->start(gestore, {indirizzo.isLocalFile() ? indirizzo.toLocalFile()
                                                      : indirizzo.toString(QUrl::FullyEncoded)});
    if (!processo->waitForStarted()) {
        delete processo;
        return EsitoApertura::NessunProgramma;
    }
    if (!processo->waitForFinished(AttesaAvvio)) {
        QObject::connect(processo, &QProcess::finished, processo, &QObject::deleteLater);
        return EsitoApertura::Riuscita;
    }
    const bool riuscita =
        processo->exitStatus() == QProcess::NormalExit && processo->exitCode() == 0;
    delete processo;
    return riuscita ? EsitoApertura::Riuscita : EsitoApertura::NessunProgramma;
}

QUrl AperturaDocumentiQt::Indirizzo(const QString& documento) {
    const QUrl indirizzo(documento);
    // One letter is a drive, as in "C:\Documenti\feed.htm".
    if (indirizzo.scheme().size() > 1) {
        return indirizzo;
    }
    return QUrl::fromLocalFile(QFileInfo(documento).absoluteFilePath());
}
