// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AvvioEditor.h"

#include "app/DialoghiSuStderr.h"
#include "app/TrasportoCaricato.h"

#include "platform/AperturaDocumenti.h"
#include "platform/Dialoghi.h"
#include "platform/SegnaliChiusura.h"
#include "platform/SistemaFile.h"
#include "ui/AperturaDocumentiQt.h"
#include "ui/DialoghiQt.h"
#include "ui/main/FrmMain.h"
#include "ui/main/MemoriaFinestra.h"
#include "util/IdentitaProgramma.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace {

// Ends the program once the widget it watches has been painted.
class FineAlDisegno : public QObject {
public:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint) {
            // Queued, so that the paint runs to its end first.
            QMetaObject::invokeMethod(
                qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(oggetto, evento);
    }
};

} // namespace

int AvvioEditor::Esegui(const QString& file, LetturaAnticipata* anticipata) {
    return Avvia(file, anticipata, false);
}

int AvvioEditor::MisuraApertura(const QString& file, LetturaAnticipata* anticipata) {
    return Avvia(file, anticipata, true);
}

int AvvioEditor::Avvia(const QString& file, LetturaAnticipata* anticipata, bool soloApertura) {
    QCoreApplication::setApplicationName(IdentitaProgramma::Titolo());
    QCoreApplication::setApplicationVersion(IdentitaProgramma::Versione());
    // Lets the desktop match the window with the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("qztessavo"));

    DialoghiQt dialoghi;
    // A measured run waits for nobody: its messages go to stderr.
    DialoghiSuStderr dialoghiSenzaUtente;
    Dialoghi::Imposta(soloApertura ? static_cast<Dialoghi*>(&dialoghiSenzaUtente) : &dialoghi);
    AperturaDocumentiQt apertura;
    AperturaDocumenti::Imposta(&apertura);

    int esito = 1;
    if (FrmMain::VerificaParserXML()) {
        const QString percorso = file.isEmpty() ? QString() : SistemaFile::Assoluto(file);
        FineAlDisegno fine;
        FrmMain finestra(&TrasportoCaricato::Nuovo);
        MemoriaFinestra memoria(finestra);
        // A kill, a closed terminal or Ctrl+C asks as the close box does; without a screen
        // nobody could answer.
        SegnaliChiusura segnali;
        const bool schermo = !soloApertura &&
                             QGuiApplication::platformName() != QLatin1String("offscreen") &&
                             QGuiApplication::platformName() != QLatin1String("minimal");
        QObject::connect(&segnali, &SegnaliChiusura::ChiusuraRichiesta, &finestra,
                         [&finestra, schermo](int segnale) {
                             finestra.ChiusuraRichiesta(schermo, 128 + segnale);
                         });
        QObject::connect(&finestra, &FrmMain::FineRichiesta, qApp, &QCoreApplication::exit);
        finestra.show();
        if (!soloApertura) {
            QTimer::singleShot(0, &finestra, [&finestra] { finestra.OffriRipristino(); });
        }
        if (!percorso.isEmpty()) {
            // Opened as a recent-files entry would be, once the window is on screen.
            QTimer::singleShot(
                0, &finestra, [&finestra, &fine, anticipata, percorso, soloApertura] {
                    const bool aperto = finestra.ApriDocumento(percorso, anticipata);
                    if (!soloApertura) {
                        return;
                    }
                    if (aperto) {
                        finestra.findChild<QAbstractItemView*>(QStringLiteral("Griglia"))
                            ->viewport()
                            ->installEventFilter(&fine);
                    } else {
                        QCoreApplication::exit(1);
                    }
                });
        }
        esito = QApplication::exec();
        finestra.Documento().LasciaAllaFine();
    } else {
        FrmMain::AvvisoParserMancante();
    }

    AperturaDocumenti::Imposta(nullptr);
    Dialoghi::Imposta(nullptr);
    return esito;
}
