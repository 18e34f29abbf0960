#include "app/AvvioEditor.h"

#include "platform/AperturaDocumenti.h"
#include "platform/Dialoghi.h"
#include "ui/AperturaDocumentiQt.h"
#include "ui/DialoghiQt.h"
#include "ui/main/FrmMain.h"
#include "util/IdentitaProgramma.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

int AvvioEditor::Esegui(const QString& file) {
    QCoreApplication::setApplicationName(IdentitaProgramma::Titolo());
    QCoreApplication::setApplicationVersion(IdentitaProgramma::Versione());
    // Lets the desktop match the window with the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("qztessavo"));

    DialoghiQt dialoghi;
    Dialoghi::Imposta(&dialoghi);
    AperturaDocumentiQt apertura;
    AperturaDocumenti::Imposta(&apertura);

    int esito = 1;
    if (FrmMain::VerificaParserXML()) {
        FrmMain finestra;
        finestra.show();
        if (!file.isEmpty()) {
            // Opened as a recent-files entry would be, once the window is on screen.
            const QString percorso = QFileInfo(file).absoluteFilePath();
            QTimer::singleShot(0, &finestra,
                               [&finestra, percorso] { finestra.ApriDocumento(percorso); });
        }
        esito = QApplication::exec();
    } else {
        FrmMain::AvvisoParserMancante();
    }

    AperturaDocumenti::Imposta(nullptr);
    Dialoghi::Imposta(nullptr);
    return esito;
}
