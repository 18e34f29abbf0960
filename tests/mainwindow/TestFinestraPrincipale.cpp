// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestFinestraPrincipale.h"

#include "BancoFinestra.h"
#include "publish/ArchivioProfili.h"
#include "ui/Twips.h"
#include "ui/controls/QZInputNumerico.h"
#include "ui/main/Griglia.h"
#include "ui/main/MemoriaFinestra.h"
#include "ui/main/SfondoFinestra.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QToolBar>

namespace {
// Designed tops count from the top of the toolbar, which is 420 twips high.
QRect NelCliente(int left, int top, int width, int height) {
    return Twips::Rettangolo(left, top - 420, width, height);
}

// The rectangle of a widget in the coordinates of the main window.
QRect InFinestra(const QWidget* controllo, const QWidget* finestra) {
    return QRect(controllo->mapTo(finestra, QPoint(0, 0)), controllo->size());
}
} // namespace

void TestFinestraPrincipale::controlli_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("suggerimento");
    QTest::addColumn<QRect>("posizione");

    const QString nessuno;
    const auto riga = [](const char* nome, const char* classe, const QString& testo,
                         const QString& suggerimento, const QRect& posizione) {
        QTest::newRow(nome) << QString::fromLatin1(nome) << QString::fromLatin1(classe) << testo
                            << suggerimento << posizione;
    };
    riga("fraDati", "QGroupBox", QStringLiteral("Dati documento "), nessuno,
         NelCliente(120, 600, 12615, 3495));
    riga("txtTitolo", "QLineEdit", nessuno, nessuno, Twips::Rettangolo(1440, 312, 5055, 350));
    riga("txtLinkHome", "QLineEdit", nessuno, nessuno, Twips::Rettangolo(1440, 699, 5055, 350));
    riga("txtDescrizione", "QPlainTextEdit", nessuno, nessuno,
         Twips::Rettangolo(1440, 1089, 5055, 585));
    riga("cboLingua", "QComboBox", nessuno, nessuno, Twips::Rettangolo(1440, 1731, 1695, 315));
    riga("txtCopyright", "QLineEdit", nessuno, nessuno, Twips::Rettangolo(1440, 2100, 5055, 350));
    riga("txtData", "QDateEdit", nessuno, nessuno, Twips::Rettangolo(1440, 2490, 1695, 345));
    riga("txtOrario", "QTimeEdit", nessuno, nessuno, Twips::Rettangolo(3240, 2490, 1215, 345));
    riga("txtWebMaster", "QLineEdit", nessuno, nessuno, Twips::Rettangolo(1440, 2877, 5055, 350));
    riga("txtLogo", "QLineEdit", nessuno, nessuno, Twips::Rettangolo(7920, 312, 4575, 350));
    riga("txtUrl", "QLineEdit", nessuno, nessuno, Twips::Rettangolo(7920, 699, 4575, 350));
    riga("txtLinkImg", "QLineEdit", nessuno, nessuno, Twips::Rettangolo(7920, 1089, 4575, 350));
    riga("txtLarghezza", "QZInputNumerico", nessuno, nessuno,
         Twips::Rettangolo(7920, 1710, 1215, 345));
    riga("txtAltezza", "QZInputNumerico", nessuno, nessuno,
         Twips::Rettangolo(7920, 2100, 1215, 345));
    riga("cmdGetSize", "PulsanteACapo", QStringLiteral("Determina dimensioni"), nessuno,
         Twips::Rettangolo(9360, 1680, 1455, 735));
    riga("Griglia", "Griglia", nessuno, nessuno, NelCliente(120, 4440, 9255, 1575));
    riga("PicCmd", "QFrame", nessuno, nessuno, NelCliente(9480, 4440, 1695, 2055));
    riga("cmdAggiungi", "QPushButton", QStringLiteral("Aggiungi Feed"), nessuno,
         Twips::Rettangolo(0, 0, 1455, 495));
    riga("cmdModifica", "QPushButton", QStringLiteral("Modifica Feed"), nessuno,
         Twips::Rettangolo(0, 600, 1455, 495));
    riga("cmdCancella", "QPushButton", QStringLiteral("Cancella Feed"), nessuno,
         Twips::Rettangolo(0, 1200, 1455, 495));

    const auto etichetta = [&riga, &nessuno](const char* nome, const QString& testo, int left,
                                             int top, int altezza, const QString& suggerimento) {
        riga(nome, "QLabel", testo, suggerimento.isNull() ? nessuno : suggerimento,
             Twips::Rettangolo(left, top, 1215, altezza));
    };
    etichetta("lblTitolo", QStringLiteral("Titolo:"), 120, 315, 345, nessuno);
    etichetta("Label1", QStringLiteral("Link Home:"), 120, 702, 345, nessuno);
    etichetta("Label6", QStringLiteral("Descrizione:"), 120, 1089, 585, nessuno);
    etichetta("Label2", QStringLiteral("Linguaggio:"), 120, 1716, 345, nessuno);
    etichetta("Label3", QStringLiteral("Copyright:"), 120, 2103, 345, nessuno);
    etichetta("Label4", QStringLiteral("Data:"), 120, 2490, 345, nessuno);
    etichetta("Label5", QStringLiteral("WebMaster:"), 120, 2880, 345, nessuno);
    etichetta("lblLogo", QStringLiteral("Titolo Logo:"), 6600, 315, 345, nessuno);
    etichetta("Label8", QStringLiteral("Url:"), 6600, 705, 345, QStringLiteral("URL (Percorso)"));
    etichetta("Label7", QStringLiteral("Click Link:"), 6600, 1095, 345, nessuno);
    etichetta("Label10", QStringLiteral("Larghezza:"), 6600, 1710, 345,
              QStringLiteral("Larghezza in pixels"));
    etichetta("Label9", QStringLiteral("Altezza:"), 6600, 2100, 345,
              QStringLiteral("Altezza in pixels"));
}

// Before the window is first shown every control stands where it was designed.
void TestFinestraPrincipale::controlli() {
    QFETCH(QString, nome);
    QFETCH(QString, classe);
    QFETCH(QString, testo);
    QFETCH(QString, suggerimento);
    QFETCH(QRect, posizione);

    DialoghiScriptati dialoghi;
    FrmMain finestra;
    auto* controllo = finestra.findChild<QWidget*>(nome);
    QVERIFY2(controllo != nullptr, qPrintable(nome));
    QCOMPARE(QString::fromLatin1(controllo->metaObject()->className()), classe);
    QCOMPARE(controllo->geometry(), posizione);
    QCOMPARE(controllo->toolTip(), suggerimento);
    if (auto* etichetta = qobject_cast<QLabel*>(controllo)) {
        QCOMPARE(etichetta->text(), testo);
        QVERIFY(etichetta->font().bold());
    } else if (auto* pulsante = qobject_cast<QPushButton*>(controllo)) {
        QCOMPARE(pulsante->text(), testo);
    } else if (auto* cornice = qobject_cast<QGroupBox*>(controllo)) {
        QCOMPARE(cornice->title(), testo);
    }
}

void TestFinestraPrincipale::impostazioniCampi() {
    DialoghiScriptati dialoghi;
    FrmMain finestra;
    auto* descrizione = finestra.findChild<QPlainTextEdit*>(QStringLiteral("txtDescrizione"));
    QCOMPARE(descrizione->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    auto* lingua = finestra.findChild<QComboBox*>(QStringLiteral("cboLingua"));
    QVERIFY(lingua->isEditable());
    QCOMPARE(lingua->count(), 1);
    QCOMPARE(lingua->itemText(0), QStringLiteral("it"));
    QCOMPARE(lingua->currentText(), QString());

    for (const char* nome : {"txtLarghezza", "txtAltezza"}) {
        auto* numero = finestra.findChild<QZInputNumerico*>(QLatin1String(nome));
        QCOMPARE(numero->CifreDecimali(), qint16(0));
        QCOMPARE(numero->Massimo(), 10000.0);
        QCOMPARE(numero->Minimo(), 0.0);
        QCOMPARE(numero->Valore(), 0.0);
    }
}

void TestFinestraPrincipale::selettoriDataItaliani() {
    DialoghiScriptati dialoghi;
    FrmMain finestra;
    auto* data = finestra.findChild<QDateEdit*>(QStringLiteral("txtData"));
    auto* orario = finestra.findChild<QTimeEdit*>(QStringLiteral("txtOrario"));
    QCOMPARE(data->locale().language(), QLocale::Italian);
    QCOMPARE(data->calendarWidget()->locale().language(), QLocale::Italian);
    QVERIFY(data->calendarPopup());
    data->setDate(QDate(2005, 6, 11));
    QCOMPARE(data->text(), QStringLiteral("11/06/2005"));

    QCOMPARE(orario->locale().language(), QLocale::Italian);
    QCOMPARE(orario->displayFormat(), QStringLiteral("HH:mm:ss"));
    orario->setTime(QTime(15, 0, 0));
    QCOMPARE(orario->text(), QStringLiteral("15:00:00"));
}

void TestFinestraPrincipale::barraStrumenti() {
    DialoghiScriptati dialoghi;
    FrmMain finestra;
    auto* barra = finestra.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    QVERIFY(barra != nullptr);
    QCOMPARE(barra->height(), Twips::InPixel(420));
    QCOMPARE(barra->iconSize(), QSize(16, 16));

    const QList<std::pair<QString, QString>> attesi = {
        {QStringLiteral("new"), QStringLiteral("Crea un nuovo Feed RSS")},
        {QStringLiteral("open"), QStringLiteral("Apre il Feed RSS per la modifica")},
        {QStringLiteral("save"), QStringLiteral("Salva il Feed RSS")},
        {QStringLiteral("publish"), QStringLiteral("Pubblica il Feed RSS sul server")},
        {QStringLiteral("email"), QStringLiteral("Invia un email all'autore...")},
        {QStringLiteral("info"), QStringLiteral("Informazioni sul prodotto...")},
    };
    QList<QAction*> pulsanti;
    for (QAction* azione : barra->actions()) {
        if (!azione->isSeparator()) {
            pulsanti.append(azione);
        }
    }
    QCOMPARE(pulsanti.size(), attesi.size());
    for (qsizetype i = 0; i < attesi.size(); ++i) {
        QCOMPARE(pulsanti.at(i)->data().toString(), attesi.at(i).first);
        QCOMPARE(pulsanti.at(i)->toolTip(), attesi.at(i).second);
        // A real picture: some of its pixels are drawn.
        const QImage immagine = pulsanti.at(i)->icon().pixmap(16, 16).toImage();
        QVERIFY2(!immagine.isNull(), qPrintable(attesi.at(i).first));
        int pieni = 0;
        for (int y = 0; y < immagine.height(); ++y) {
            for (int x = 0; x < immagine.width(); ++x) {
                pieni += qAlpha(immagine.pixel(x, y)) > 0 ? 1 : 0;
            }
        }
        QVERIFY2(pieni > 40, qPrintable(attesi.at(i).first));
    }
}

void TestFinestraPrincipale::menu_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("didascalia");
    QTest::addColumn<QStringList>("voci");

    // Each entry: name|caption|shortcut; a separator is name|-.
    QTest::newRow("mnFile") << QStringLiteral("mnFile") << QStringLiteral("&File")
                            << QStringList{
                                   QStringLiteral("mnNuovo|&Nuovo|Ctrl+N"),
                                   QStringLiteral("mnApri|&Apri|Ctrl+A"),
                                   QStringLiteral("mnbar1|-"),
                                   QStringLiteral("mnsalva|&Salva|Ctrl+S"),
                                   QStringLiteral("mnSalvaCon|Sa&lva con nome...|"),
                                   QStringLiteral("mnbar6|-"),
                                   QStringLiteral("mnsalvahtm|&Esporta come pagina Web...|"),
                                   QStringLiteral("mnbar21|-"),
                                   QStringLiteral("mnPubblica|&Pubblica...|Ctrl+Shift+P"),
                                   QStringLiteral("mnImpostazioniPubblicazione|Impostazioni di "
                                                  "pu&bblicazione...|"),
                                   QStringLiteral("mnbar4|-"),
                                   QStringLiteral("mnrecenti|&File recenti|"),
                                   QStringLiteral("mnbar2|-"),
                                   QStringLiteral("mnChiudi|&Chiudi|Ctrl+Q")};
    QTest::newRow("mnContenuto") << QStringLiteral("mnContenuto") << QStringLiteral("&Contenuto")
                                 << QStringList{
                                        QStringLiteral("mnaddFeed|&Aggiungi Feed|F2"),
                                        QStringLiteral("mnEditFeed|&Modifica Feed|F4"),
                                        QStringLiteral("mnDelFeed|&Cancella Feed|F6"),
                                        QStringLiteral("mnDuplicaFeed|D&uplica item|Ctrl+D"),
                                        QStringLiteral("mnbar13|-"),
                                        QStringLiteral("mnSpostaSu|Sposta s&u|Alt+Up"),
                                        QStringLiteral("mnSpostaGiu|Sposta &giù|Alt+Down"),
                                        QStringLiteral("mnSpostaInPosizione|Sposta in "
                                                       "&posizione...|"),
                                        QStringLiteral("mnOrdinaData|Ordina per &data|"),
                                        QStringLiteral("mnOrdinaTitolo|Ordina per &titolo|"),
                                        QStringLiteral("mnbar14|-"),
                                        QStringLiteral("mnCerca|C&erca|Ctrl+F"),
                                        QStringLiteral("mnbar3|-"),
                                        QStringLiteral("mnvisualhtml|Visualizza come pagina web|"),
                                        QStringLiteral("mnbar5|-"),
                                        QStringLiteral("mnAggiorna|&Aggiorna Lista|F5"),
                                        QStringLiteral("mnbar11|-"),
                                        QStringLiteral("mnAnnulla|Annulla|Ctrl+Z"),
                                        QStringLiteral("mnRipeti|Ripeti|Ctrl+Y"),
                                        QStringLiteral("mnbar12|-"),
                                        QStringLiteral("mnModificaDescrizione|Modifica "
                                                       "descrizione...|"),
                                        QStringLiteral("mnAltriElementiFeed|Altri elementi del "
                                                       "feed...|"),
                                        QStringLiteral("mnVerifica|Verifica feed...|F7")};
    QTest::newRow("mnHelp") << QStringLiteral("mnHelp") << QStringLiteral("?")
                            << QStringList{QStringLiteral("mnGuida|&Guida|F1"),
                                           QStringLiteral("mnbar9|-"),
                                           QStringLiteral("mnvandrel|V&andrel sul Web|"),
                                           QStringLiteral("mnguidaonline|G&uide on-line|"),
                                           QStringLiteral("mnautore|&Scrivi all'autore|"),
                                           QStringLiteral("bar7|-"),
                                           QStringLiteral("mnVerificaUpgrade|&Aggiornamento|"),
                                           QStringLiteral("mnbar10|-"),
                                           QStringLiteral("mnBug|S&egnala Bug|"),
                                           QStringLiteral("mnbar8|-"),
                                           QStringLiteral("mninfo|&Informazione sul prodotto...|")};
}

void TestFinestraPrincipale::menu() {
    QFETCH(QString, menu);
    QFETCH(QString, didascalia);
    QFETCH(QStringList, voci);

    DialoghiScriptati dialoghi;
    FrmMain finestra;
    auto* tendina = finestra.findChild<QMenu*>(menu);
    QVERIFY(tendina != nullptr);
    QCOMPARE(tendina->title(), didascalia);
    QVERIFY(finestra.menuBar()->actions().contains(tendina->menuAction()));

    const QList<QAction*> azioni = tendina->actions();
    QCOMPARE(azioni.size(), voci.size());
    for (qsizetype i = 0; i < voci.size(); ++i) {
        const QStringList parti = voci.at(i).split(QLatin1Char('|'));
        const QAction* azione = azioni.at(i);
        if (parti.at(1) == QLatin1String("-")) {
            QVERIFY2(azione->isSeparator(), qPrintable(voci.at(i)));
            QCOMPARE(azione->objectName(), parti.at(0));
            continue;
        }
        const QString nome =
            azione->menu() != nullptr ? azione->menu()->objectName() : azione->objectName();
        QCOMPARE(nome, parti.at(0));
        QCOMPARE(azione->text(), parti.at(1));
        QCOMPARE(azione->shortcut(), QKeySequence(parti.at(2)));
    }
}

void TestFinestraPrincipale::barraStato() {
    BancoFinestra banco;
    FrmMain& finestra = banco.Finestra();
    auto* stato = banco.Controllo<QStatusBar>(QStringLiteral("StatusBar1"));
    auto* pannello1 = banco.Controllo<QLabel>(QStringLiteral("Panels1"));
    auto* pannello2 = banco.Controllo<QLabel>(QStringLiteral("Panels2"));
    QCOMPARE(stato->height(), Twips::InPixel(375));
    QCOMPARE(pannello2->width(), Twips::InPixel(1440));
    QVERIFY(pannello1->width() > pannello2->width());
    QVERIFY(pannello2->x() > pannello1->x());

    // The start time as RFC 822 text, without surrounding blanks.
    static const QRegularExpression rfc822(
        QStringLiteral("^(Mon|Tue|Wed|Thu|Fri|Sat|Sun), \\d\\d [A-Z][a-z]{2} \\d{4} "
                       "\\d\\d:\\d\\d:\\d\\d [+-]\\d{4}$"));
    QVERIFY2(rfc822.match(pannello1->text()).hasMatch(), qPrintable(pannello1->text()));

    const auto dimensioni = [&finestra] {
        const QRect esterno = finestra.frameGeometry();
        return QStringLiteral("(%1,%2)").arg(esterno.width()).arg(esterno.height());
    };
    QCOMPARE(pannello2->text(), dimensioni());
    finestra.resize(800, 600);
    QTRY_COMPARE(pannello2->text(), dimensioni());
    QVERIFY(finestra.frameGeometry().width() >= 800);
}

void TestFinestraPrincipale::colonnaImmagine() {
    BancoFinestra banco;
    FrmMain& finestra = banco.Finestra();
    auto* logo = banco.Controllo<QLineEdit>(QStringLiteral("txtLogo"));
    auto* url = banco.Controllo<QLineEdit>(QStringLiteral("txtUrl"));
    auto* link = banco.Controllo<QLineEdit>(QStringLiteral("txtLinkImg"));
    auto* titolo = banco.Controllo<QLineEdit>(QStringLiteral("txtTitolo"));
    auto* dati = banco.Controllo<QGroupBox>(QStringLiteral("fraDati"));
    const auto larghezze = [&] { return QList<int>{logo->width(), url->width(), link->width()}; };
    const auto tutte = [](int larghezza) { return QList<int>{larghezza, larghezza, larghezza}; };

    // As designed the frame leaves 4750 twips for the column: the fields follow it.
    QCOMPARE(larghezze(), tutte(Twips::InPixel(4750)));
    QCOMPARE(dati->geometry().left(), Twips::InPixel(50));

    // 568 pixels give a frame of 8420 twips: exactly 400 are left, the widths stay.
    finestra.resize(568, finestra.height());
    QTRY_COMPARE(finestra.centralWidget()->width(), 568);
    QCOMPARE(dati->width(), Twips::InPixel(8420));
    QCOMPARE(larghezze(), tutte(Twips::InPixel(4750)));

    // One pixel more leaves 415: the fields become 415 twips wide.
    finestra.resize(569, finestra.height());
    QTRY_COMPARE(finestra.centralWidget()->width(), 569);
    QCOMPARE(larghezze(), tutte(Twips::InPixel(415)));

    // Below the limit they keep what they had.
    finestra.resize(400, finestra.height());
    QTRY_COMPARE(finestra.centralWidget()->width(), 400);
    QCOMPARE(larghezze(), tutte(Twips::InPixel(415)));

    // Never wider than the channel fields.
    finestra.resize(1600, finestra.height());
    QTRY_COMPARE(finestra.centralWidget()->width(), 1600);
    QCOMPARE(larghezze(), tutte(titolo->width()));
    QCOMPARE(titolo->width(), Twips::InPixel(5055));
}

void TestFinestraPrincipale::grigliaEPulsanti() {
    BancoFinestra banco;
    FrmMain& finestra = banco.Finestra();
    finestra.resize(1000, 700);
    QTRY_COMPARE(finestra.height(), 700);
    auto* griglia = banco.Controllo<Griglia>(QStringLiteral("Griglia"));
    auto* pannello = banco.Controllo<QFrame>(QStringLiteral("PicCmd"));
    auto* stato = banco.Controllo<QStatusBar>(QStringLiteral("StatusBar1"));
    auto* dati = banco.Controllo<QGroupBox>(QStringLiteral("fraDati"));

    const QRect rGriglia = InFinestra(griglia, &finestra);
    QCOMPARE(rGriglia.left(), Twips::InPixel(120));
    QCOMPARE(griglia->width(), Twips::InPixel(9255));
    // The grid ends 100 twips above the status bar.
    QVERIFY(qAbs(InFinestra(stato, &finestra).top() - (rGriglia.bottom() + 1) -
                 Twips::InPixel(100)) <= 1);

    const QRect rPannello = InFinestra(pannello, &finestra);
    QCOMPARE(rPannello.top(), rGriglia.top());
    QCOMPARE(rPannello.height(), rGriglia.height());
    QCOMPARE(rPannello.left(), NelCliente(9480, 0, 0, 0).left());
    QCOMPARE(pannello->width(), Twips::InPixel(1695));

    int sopra = 0;
    for (const char* nome : {"cmdAggiungi", "cmdModifica", "cmdCancella"}) {
        auto* pulsante = banco.Controllo<QPushButton>(QLatin1String(nome));
        QCOMPARE(pulsante->geometry(),
                 QRect(0, sopra, pannello->contentsRect().width(), Twips::InPixel(495)));
        sopra += pulsante->height();
    }

    // Determina dimensioni stands in line with the button panel, at the width field's top.
    auto* dimensioni = banco.Controllo<QPushButton>(QStringLiteral("cmdGetSize"));
    auto* larghezza = banco.Controllo<QWidget>(QStringLiteral("txtLarghezza"));
    QCOMPARE(dimensioni->x(), pannello->x() - dati->x());
    QCOMPARE(dimensioni->y(), larghezza->y());
    QCOMPARE(dimensioni->width(), pannello->width());
    QCOMPARE(dimensioni->height(), Twips::InPixel(735));
}

void TestFinestraPrincipale::finestraPiccola() {
    BancoFinestra banco;
    FrmMain& finestra = banco.Finestra();
    auto* griglia = banco.Controllo<Griglia>(QStringLiteral("Griglia"));
    const int altezzaGriglia = griglia->height();

    // Too small for the grid: its height is left alone, the rest still runs.
    finestra.resize(60, 150);
    QTRY_VERIFY(finestra.centralWidget()->height() < griglia->y());
    QCOMPARE(griglia->height(), altezzaGriglia);
    const QRect esterno = finestra.frameGeometry();
    QCOMPARE(banco.Controllo<QLabel>(QStringLiteral("Panels2"))->text(),
             QStringLiteral("(%1,%2)").arg(esterno.width()).arg(esterno.height()));

    finestra.showMinimized();
    finestra.showNormal();
    finestra.resize(900, 600);
    QTRY_COMPARE(finestra.height(), 600);
    QVERIFY(griglia->height() > 0);
    QCOMPARE(banco.Controllo<QFrame>(QStringLiteral("PicCmd"))->height(), griglia->height());
}

void TestFinestraPrincipale::titolo_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("didascalia");
    QTest::addColumn<bool>("nuovo");

    QTest::newRow("nuovo") << QStringLiteral("Nuovo Documento")
                           << QStringLiteral("QZTessavo  [Nuovo Documento]") << true;
    QTest::newRow("percorso") << QStringLiteral("/home/utente/Notizie.xml")
                              << QStringLiteral("QZTessavo  [/home/utente/Notizie.xml]") << false;
    QTest::newRow("vuoto") << QString() << QStringLiteral("QZTessavo") << false;
    QTest::newRow("altre maiuscole") << QStringLiteral("nuovo documento")
                                     << QStringLiteral("QZTessavo  [nuovo documento]") << false;
}

void TestFinestraPrincipale::titolo() {
    QFETCH(QString, nome);
    QFETCH(QString, didascalia);
    QFETCH(bool, nuovo);

    DialoghiScriptati dialoghi;
    FrmMain finestra;
    QCOMPARE(finestra.windowTitle(), QStringLiteral("QZTessavo  [Nuovo Documento][*]"));
    QVERIFY(finestra.DocumentoNuovo());
    finestra.ImpostaTitoloFinestra(nome);
    QCOMPARE(finestra.windowTitle(), didascalia + QStringLiteral("[*]"));
    QCOMPARE(finestra.DocumentoNuovo(), nuovo);
}

void TestFinestraPrincipale::modificato_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("gesto");

    for (const char* campo : {"txtTitolo", "txtLinkHome", "txtCopyright", "txtWebMaster", "txtLogo",
                              "txtUrl", "txtLinkImg"}) {
        QTest::newRow(campo) << QString::fromLatin1(campo) << QStringLiteral("scrivi");
    }
    QTest::newRow("txtDescrizione") << QStringLiteral("txtDescrizione") << QStringLiteral("scrivi");
    QTest::newRow("cboLingua scritto") << QStringLiteral("cboLingua") << QStringLiteral("scrivi");
    QTest::newRow("cboLingua scelto") << QStringLiteral("cboLingua") << QStringLiteral("scegli");
    QTest::newRow("txtData") << QStringLiteral("txtData") << QStringLiteral("freccia");
    QTest::newRow("txtOrario") << QStringLiteral("txtOrario") << QStringLiteral("freccia");
    QTest::newRow("txtLarghezza") << QStringLiteral("txtLarghezza") << QStringLiteral("numero");
    QTest::newRow("txtAltezza") << QStringLiteral("txtAltezza") << QStringLiteral("numero");
}

// Every change of a field marks the document; right after start-up it is unmarked.
void TestFinestraPrincipale::modificato() {
    QFETCH(QString, campo);
    QFETCH(QString, gesto);

    BancoFinestra banco;
    FrmMain& finestra = banco.Finestra();
    QVERIFY(!finestra.DocumentoModificato());

    auto* controllo = banco.Controllo<QWidget>(campo);
    QVERIFY(controllo != nullptr);
    if (gesto == QLatin1String("scrivi")) {
        QWidget* bersaglio = controllo;
        if (auto* lingua = qobject_cast<QComboBox*>(controllo)) {
            bersaglio = lingua->lineEdit();
        }
        QTest::keyClicks(bersaglio, QStringLiteral("x"));
    } else if (gesto == QLatin1String("scegli")) {
        auto* lingua = qobject_cast<QComboBox*>(controllo);
        lingua->showPopup();
        QTRY_VERIFY(lingua->view()->isVisible());
        QTest::keyClick(lingua->view(), Qt::Key_Return);
        QCOMPARE(lingua->currentText(), QStringLiteral("it"));
    } else if (gesto == QLatin1String("freccia")) {
        // The pickers start at the present and do not wrap: at 23 o'clock or on the last day
        // of a month the first section cannot go up, so the arrow goes where it can.
        auto* picker = qobject_cast<QDateTimeEdit*>(controllo);
        QVERIFY(picker != nullptr);
        picker->setFocus();
        const bool inAlto = picker->currentSection() == QDateTimeEdit::HourSection
                                ? picker->time().hour() >= 12
                                : picker->date().day() >= 15;
        QTest::keyClick(controllo, inAlto ? Qt::Key_Down : Qt::Key_Up);
    } else {
        QTest::keyClicks(controllo->findChild<QLineEdit*>(QStringLiteral("txtnumero")),
                         QStringLiteral("5"));
        QCOMPARE(qobject_cast<QZInputNumerico*>(controllo)->Valore(), 5.0);
    }
    QVERIFY(finestra.DocumentoModificato());
}

void TestFinestraPrincipale::sfondo_data() {
    QTest::addColumn<QStringList>("file");
    QTest::addColumn<QColor>("colore");

    QTest::newRow("nessuno") << QStringList() << QColor();
    QTest::newRow("bitmap") << QStringList{QStringLiteral("sfondo.bmp")} << QColor(Qt::red);
    QTest::newRow("jpeg") << QStringList{QStringLiteral("sfondo.jpg")} << QColor(Qt::blue);
    QTest::newRow("entrambi vince la bitmap")
        << QStringList{QStringLiteral("sfondo.bmp"), QStringLiteral("sfondo.jpg")}
        << QColor(Qt::red);
    QTest::newRow("bitmap illeggibile") << QStringList{QStringLiteral("sfondo.bmp!")} << QColor();
}

void TestFinestraPrincipale::sfondo() {
    QFETCH(QStringList, file);
    QFETCH(QColor, colore);

    QTemporaryDir cartella;
    for (const QString& nome : std::as_const(file)) {
        if (nome.endsWith(QLatin1Char('!'))) {
            QFile rotto(cartella.filePath(nome.chopped(1)));
            QVERIFY(rotto.open(QIODevice::WriteOnly));
            rotto.write("non un'immagine");
            continue;
        }
        QImage immagine(40, 40, QImage::Format_RGB32);
        immagine.fill(nome.endsWith(QLatin1String(".bmp")) ? Qt::red : Qt::blue);
        QVERIFY(immagine.save(cartella.filePath(nome)));
    }

    BancoFinestra banco;
    FrmMain& finestra = banco.Finestra();
    SfondoFinestra::ImpostaSfondo(&finestra, cartella.path());
    const QImage area = finestra.centralWidget()->grab().toImage();
    const QColor angolo = area.pixelColor(2, 2);
    if (!colore.isValid()) {
        QVERIFY(finestra.findChild<SfondoFinestra*>() == nullptr);
        QVERIFY(angolo != QColor(Qt::red) && angolo != QColor(Qt::blue));
        return;
    }
    // A JPEG keeps its colour only roughly.
    QVERIFY2(qAbs(angolo.red() - colore.red()) < 16 && qAbs(angolo.blue() - colore.blue()) < 16,
             qPrintable(angolo.name()));
    // Behind the controls: the frame is drawn over it.
    auto* dati = banco.Controllo<QGroupBox>(QStringLiteral("fraDati"));
    const QPoint dentro = dati->mapTo(finestra.centralWidget(), QPoint(20, 20));
    QVERIFY(area.pixelColor(dentro) != angolo);
}

// Ctrl+A opens a file as the menu says, also while a text field has the focus.
void TestFinestraPrincipale::ctrlAApreAncheDaUnCampo() {
    BancoFinestra banco;
    FrmMain& finestra = banco.Finestra();
    finestra.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&finestra));
    auto* titolo = banco.Controllo<QLineEdit>(QStringLiteral("txtTitolo"));
    titolo->setFocus();
    QTest::keyClicks(titolo, QStringLiteral("abc"));
    banco.dialoghi.AccodaRisposta(RispostaMessaggio::Annulla);

    QTest::keyClick(titolo, Qt::Key_A, Qt::ControlModifier);
    // The prompt to save came first, and was cancelled: no dialog, no selection of the text.
    QCOMPARE(banco.dialoghi.Box_().size(), 1);
    QCOMPARE(banco.dialoghi.Box_().constFirst().titolo, QStringLiteral("Salvataggio"));
    QCOMPARE(titolo->selectedText(), QString());
}

// The caption's mark of changes not saved follows the document: set by an edit, gone again when
// the edit is undone back to what was saved.
void TestFinestraPrincipale::segnoNelTitolo() {
    BancoFinestra banco;
    FrmMain& finestra = banco.Finestra();
    QVERIFY(!finestra.isWindowModified());
    QTest::keyClicks(banco.Controllo<QLineEdit>(QStringLiteral("txtTitolo")), QStringLiteral("x"));
    QVERIFY(finestra.isWindowModified());
    QCOMPARE(finestra.isWindowModified(), finestra.DocumentoModificato());
    finestra.NuovoDocumento();
    QVERIFY(!finestra.isWindowModified());
}

// The program's window comes back where and as large as it was, and never smaller than its
// controls need.
void TestFinestraPrincipale::memoriaFinestra() {
    BancoFinestra::SvuotaArchivio();
    {
        DialoghiScriptati dialoghi;
        FrmMain finestra;
        MemoriaFinestra memoria(finestra);
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));
        finestra.resize(930, 640);
        QTRY_COMPARE(finestra.size(), QSize(930, 640));
        finestra.hide();
    }
    DialoghiScriptati dialoghi;
    FrmMain finestra;
    MemoriaFinestra memoria(finestra);
    finestra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&finestra));
    QTRY_COMPARE(finestra.size(), QSize(930, 640));

    finestra.resize(100, 100);
    QTRY_COMPARE(finestra.size(), finestra.minimumSize());
    const QRect cliente(QPoint(0, 0), finestra.centralWidget()->size());
    for (const char* nome : {"cmdAggiungi", "cmdModifica", "cmdCancella", "cmdGetSize", "txtLogo",
                             "txtLarghezza", "txtAltezza", "txtWebMaster"}) {
        const auto* controllo = finestra.findChild<QWidget*>(QLatin1String(nome));
        QVERIFY2(cliente.contains(InFinestra(controllo, finestra.centralWidget())), nome);
    }
    BancoFinestra::SvuotaArchivio();
}

// The publishing profile kept for a feed file is the document's: saved under another name, the
// new file has it too, and the old one keeps its own.
void TestFinestraPrincipale::profiloSegueSalvaConNome() {
    BancoFinestra banco;
    const QString primo = banco.Percorso(QStringLiteral("primo.xml"));
    const QString secondo = banco.Percorso(QStringLiteral("secondo.xml"));
    banco.AggiungiItem(QStringLiteral("Uno"), QStringLiteral("http://www.example.it/1"));
    banco.dialoghi.AccodaFile(primo);
    banco.Voce(QStringLiteral("mnsalva"))->trigger();
    ProfiloPubblicazione profilo;
    profilo.protocollo = ProfiloPubblicazione::Protocollo::Sftp;
    profilo.host = QStringLiteral("server.example.it");
    profilo.cartella = QStringLiteral("/var/www/feed");
    profilo.nomeFeed = QStringLiteral("notizie.xml");
    profilo.utente = QStringLiteral("redazione");
    ArchivioProfili::Salva(primo, profilo);
    QVERIFY(!ArchivioProfili::Leggi(secondo).has_value());

    banco.dialoghi.AccodaFile(secondo);
    banco.Voce(QStringLiteral("mnSalvaCon"))->trigger();
    QCOMPARE(banco.Finestra().PercorsoCorrente(), secondo);
    const std::optional<ProfiloPubblicazione> seguito = ArchivioProfili::Leggi(secondo);
    QVERIFY(seguito.has_value());
    QCOMPARE(seguito->host, profilo.host);
    QCOMPARE(seguito->protocollo, profilo.protocollo);
    QCOMPARE(seguito->cartella, profilo.cartella);
    QCOMPARE(seguito->utente, profilo.utente);
    QVERIFY(ArchivioProfili::Leggi(primo).has_value());
    BancoFinestra::SvuotaArchivio();
}
