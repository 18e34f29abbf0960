// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestCicloDocumento.h"

#include "BancoFinestra.h"
#include "FeedLetto.h"
#include "format/clsFeedRss.h"
#include "model/ClsUTC.h"
#include "platform/ImpostazioniUtente.h"
#include "ui/controls/QZInputNumerico.h"
#include "ui/main/Griglia.h"
#include "util/TabellaErrori.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimeEdit>

namespace {
// Saves under a new name: the path is queued first because trigger() runs the command, and the
// dialog inside it, before it returns. Callers can therefore read the file, the recent-files menu
// or the boxes on the very next line.
void SalvaConNome(BancoFinestra& banco, const QString& percorso) {
    banco.dialoghi.AccodaFile(percorso);
    banco.Voce(QStringLiteral("mnSalvaCon"))->trigger();
}

// Replaces the whole title in one step, without key events. setText still emits textChanged, and
// the window takes it as an edit: after this call alone salvataggioSenzaItem finds the document
// marked as modified.
void ScriviTitolo(BancoFinestra& banco, const QString& testo) {
    banco.Controllo<QLineEdit>(QStringLiteral("txtTitolo"))->setText(testo);
}

// Reads the field that ScriviTitolo fills. A reset document gives an empty string here, which is
// how the tests below tell that a document was dropped.
QString Titolo(BancoFinestra& banco) {
    return banco.Controllo<QLineEdit>(QStringLiteral("txtTitolo"))->text();
}

// A new document with a title and one item.
void NuovoConUnItem(BancoFinestra& banco) {
    ScriviTitolo(banco, QStringLiteral("Canale"));
    banco.AggiungiItem(QStringLiteral("Uno"), QStringLiteral("http://www.example.it/1"));
    // A failed QCOMPARE marks the test as failed but returns only from this helper, so the calling
    // test goes on. The expected value is cast to qint16 because QCOMPARE wants the same type on
    // both sides.
    QCOMPARE(banco.Finestra().Items().Conteggio(), qint16(1));
}

// Checks one error box in full: the number goes in the caption, as in "Errore n° 75", the message
// is the body, and the box has the critical icon and a single Ok. As in the other helpers, a
// mismatch leaves this function and not the test that called it.
void VerificaErrore(const DialoghiScriptati::Box& box, int numero, const QString& testo) {
    QCOMPARE(box.titolo, QStringLiteral("Errore n° ") + QString::number(numero));
    QCOMPARE(box.testo, testo);
    QCOMPARE(box.icona, IconaMessaggio::Critico);
    QCOMPARE(box.pulsanti, PulsantiMessaggio::Ok);
}

// A feed of one item with the given build date, in the test's folder.
QString FeedConData(BancoFinestra& banco, const QString& lastBuildDate) {
    // The name is fixed, so a second call in the same test replaces the first file.
    const QString percorso = banco.Percorso(QStringLiteral("data.xml"));
    QFile file(percorso);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // QVERIFY cannot be used in a function that returns a value, since it expands to a bare
        // return. qFatal stops the whole run instead, because no test could go on without its
        // input file.
        qFatal("%s", qPrintable(percorso));
    }
    // The bytes must match the encoding declared in the prolog, hence toLatin1() for the date. The
    // date is put in as given, with no escaping, so it must not contain XML markup characters.
    file.write("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<rss version=\"2.0\"><channel>"
               "<title>Canale</title><lastBuildDate>" +
               lastBuildDate.toLatin1() +
               "</lastBuildDate><item><title>Uno</title></item></channel></rss>\n");
    // The QFile closes and flushes as it goes out of scope here, so the window that opens the path
    // afterwards finds the complete text.
    return percorso;
}

// Types "27/03/2005" or "02:30:00" into a picker as the user does, section by section.
void Digita(QDateTimeEdit* picker, const QString& testo) {
    // The split gives one part for each section: "27/03/2005" becomes 27, 03 and 2005. An empty
    // text gives no parts at all, so the call only moves the focus; oraSaltata counts on this for
    // rows that leave a picker alone.
    static const QRegularExpression separatori(QStringLiteral("[/:]"));
    const QStringList parti = testo.split(separatori, Qt::SkipEmptyParts);
    picker->setFocus();
    for (int i = 0; i < parti.size(); ++i) {
        // Part i goes to section i, so the text must follow the display order of the picker.
        // Selecting the section first makes the keys replace its value instead of landing wherever
        // the cursor was.
        picker->setSelectedSection(picker->sectionAt(i));
        QTest::keyClicks(picker, parti.at(i));
    }
}

// Joins the two pickers into one moment. A QDateTime built without a zone is local time, so the
// fixed values compared with it hold for the zone the tests expect, Rome.
QDateTime DataMostrata(BancoFinestra& banco) {
    return QDateTime(banco.Controllo<QDateEdit>(QStringLiteral("txtData"))->date(),
                     banco.Controllo<QTimeEdit>(QStringLiteral("txtOrario"))->time());
}
} // namespace

// A window just started has nothing to lose: close() is accepted and no box appears. No answer is
// queued, since none should be asked for.
void TestCicloDocumento::chiusuraSenzaDomanda() {
    BancoFinestra banco;
    QVERIFY(!banco.Finestra().DocumentoModificato());
    QVERIFY(banco.Finestra().close());
    QVERIFY(banco.dialoghi.Box_().isEmpty());
}

// Both rows leave the modified flag set; what differs is the document behind it. A file that was
// opened must bring up the prompt, while a new document that is empty again must close in silence.
void TestCicloDocumento::modificaAnnullataAMano_data() {
    QTest::addColumn<bool>("aperto");
    QTest::newRow("file aperto: si chiede") << true;
    QTest::newRow("nuovo documento vuoto: non si chiede") << false;
}

// Typing a character in the title and deleting it leaves the flag set.
void TestCicloDocumento::modificaAnnullataAMano() {
    QFETCH(bool, aperto);
    BancoFinestra banco;
    if (aperto) {
        banco.ApriConDialogo(banco.Copia(QStringLiteral("tre_item.xml")));
        QVERIFY(!banco.Finestra().DocumentoModificato());
    }
    auto* titolo = banco.Controllo<QLineEdit>(QStringLiteral("txtTitolo"));
    titolo->setFocus();
    // The cursor goes to the end with nothing selected, so X is appended and Backspace removes
    // just that character. The text ends as it began, and still the flag must stay set, because it
    // records that an edit took place and does not compare contents.
    titolo->end(false);
    QTest::keyClick(titolo, Qt::Key_X);
    QTest::keyClick(titolo, Qt::Key_Backspace);
    QVERIFY(banco.Finestra().DocumentoModificato());

    // For the new document the flag alone is not enough to ask: with the fields empty and no
    // items, the window closes without a box.
    if (!aperto) {
        QVERIFY(banco.Finestra().close());
        QVERIFY(banco.dialoghi.Box_().isEmpty());
        return;
    }
    // Annulla refuses the close, so close() returns false and the window stays on screen. The
    // answer has to be queued before close(), which shows the prompt while it runs.
    banco.dialoghi.AccodaRisposta(RispostaMessaggio::Annulla);
    QVERIFY(!banco.Finestra().close());
    QVERIFY(banco.Finestra().isVisible());
    // The size is checked before constFirst(), which must not be called on an empty list; a failed
    // QCOMPARE leaves the test here.
    QCOMPARE(banco.dialoghi.Box_().size(), 1);
    const auto& domanda = banco.dialoghi.Box_().constFirst();
    QCOMPARE(domanda.titolo, QStringLiteral("Salvataggio"));
    QCOMPARE(domanda.testo,
             QStringLiteral("Il documento è stato modificato. Si desidera salvare le modifiche?"));
    QCOMPARE(domanda.icona, IconaMessaggio::Domanda);
    QCOMPARE(domanda.pulsanti, PulsantiMessaggio::SiNoAnnulla);
}

// Changing only the date and time of a new document sets the flag, yet closing does not ask: those
// fields start from the current moment and do not count as content worth saving.
void TestCicloDocumento::soloDateDiUnNuovoDocumento() {
    BancoFinestra banco;
    auto* data = banco.Controllo<QDateEdit>(QStringLiteral("txtData"));
    // The new date is taken from the one shown, so it differs whatever day the test runs. A fixed
    // date could match the picker, and then no change would be signalled.
    data->setDate(data->date().addDays(-3));
    banco.Controllo<QTimeEdit>(QStringLiteral("txtOrario"))->setTime(QTime(1, 2, 3));
    QVERIFY(banco.Finestra().DocumentoModificato());
    QVERIFY(banco.Finestra().close());
    QVERIFY(banco.dialoghi.Box_().isEmpty());
}

// The three commands that would drop the current document. They share one prompt and must share
// its outcome too, so the same checks run for each.
void TestCicloDocumento::siPoiSalvataggioAnnullato_data() {
    QTest::addColumn<QString>("comando");
    QTest::newRow("Nuovo") << QStringLiteral("mnNuovo");
    QTest::newRow("Apri") << QStringLiteral("mnApri");
    QTest::newRow("Chiudi") << QStringLiteral("mnChiudi");
}

// Yes to the prompt, then Annulla in the save dialog: the command does not happen at all.
void TestCicloDocumento::siPoiSalvataggioAnnullato() {
    QFETCH(QString, comando);
    BancoFinestra banco;
    NuovoConUnItem(banco);
    // Two answers for two different questions: Si goes to the prompt, and the empty path stands
    // for a save dialog closed without a choice.
    banco.dialoghi.AccodaRisposta(RispostaMessaggio::Si);
    banco.dialoghi.AccodaFile(std::nullopt);

    banco.Voce(comando)->trigger();
    // One box and one file dialog are the whole exchange. For "Apri" this also shows that the open
    // dialog never came up, because the only dialog recorded is the one for saving.
    QCOMPARE(banco.dialoghi.Box_().size(), 1);
    QCOMPARE(banco.dialoghi.DialoghiFile().size(), 1);
    QVERIFY(banco.dialoghi.DialoghiFile().constFirst().salva);
    QVERIFY(banco.Finestra().isVisible());
    // The document must be just as it was, still new and still modified, so that the user can try
    // the save again.
    QCOMPARE(Titolo(banco), QStringLiteral("Canale"));
    QCOMPARE(banco.Titoli(), QStringList{QStringLiteral("Uno")});
    QVERIFY(banco.Finestra().DocumentoModificato());
    QVERIFY(banco.Finestra().DocumentoNuovo());
}

// No drops the changes: the command goes ahead, the title and the items are gone, the flag is
// clear, and no file dialog was shown on the way.
void TestCicloDocumento::rispostaNoAllaDomanda() {
    BancoFinestra banco;
    NuovoConUnItem(banco);
    banco.dialoghi.AccodaRisposta(RispostaMessaggio::No);
    banco.Voce(QStringLiteral("mnNuovo"))->trigger();
    QCOMPARE(Titolo(banco), QString());
    QCOMPARE(banco.Finestra().Items().Conteggio(), qint16(0));
    QVERIFY(!banco.Finestra().DocumentoModificato());
    QVERIFY(banco.dialoghi.DialoghiFile().isEmpty());
}

// Follows one document through three saves: the first has no path and must ask, the second reuses
// the path, and Save as asks although a path is known. The number of file dialogs goes 1, 1, 2.
void TestCicloDocumento::salvataggioDiUnNuovoDocumento() {
    BancoFinestra banco;
    FrmMain& finestra = banco.Finestra();
    ScriviTitolo(banco, QStringLiteral("Canale"));
    banco.AggiungiItem(QStringLiteral("Uno"), QStringLiteral("http://www.example.it/1"));
    banco.AggiungiItem(QStringLiteral("Due"), QStringLiteral("http://www.example.it/2"));
    const QString percorso = banco.Percorso(QStringLiteral("Canale.xml"));

    banco.dialoghi.AccodaFile(percorso);
    banco.Voce(QStringLiteral("mnsalva"))->trigger();
    QCOMPARE(banco.dialoghi.DialoghiFile().size(), 1);
    const auto& dialogo = banco.dialoghi.DialoghiFile().constFirst();
    QVERIFY(dialogo.salva);
    // The save dialog lists *.xml before *.rss, in keeping with the default extension .xml; the
    // open dialog has them the other way round, as dialogoDiApertura checks.
    QCOMPARE(dialogo.richiesta.filtro,
             QStringLiteral("File RSS (*.xml; *.rss)|*.xml; *.rss|Tutti i File (*.*)|*.*"));
    QCOMPARE(dialogo.richiesta.estensionePredefinita, QStringLiteral(".xml"));
    QVERIFY(dialogo.richiesta.chiediSovrascrittura);
    QVERIFY(dialogo.richiesta.cartellaDeveEsistere);
    QVERIFY(banco.dialoghi.Box_().isEmpty());

    // windowTitle() returns the raw text, with the "[*]" mark that Qt replaces on screen when the
    // window is modified. The comparison therefore holds whatever the state of the flag, which is
    // checked on its own below.
    QCOMPARE(finestra.windowTitle(),
             QStringLiteral("QZTessavo  [") + percorso + QStringLiteral("][*]"));
    QCOMPARE(finestra.PercorsoCorrente(), percorso);
    QVERIFY(!finestra.DocumentoNuovo());
    QVERIFY(!finestra.DocumentoModificato());
    QCOMPARE(banco.Recenti(), QStringList{percorso});
    // The file is read back from disk, so the check covers what was written and not what the
    // window holds in memory.
    QCOMPARE(FeedLetto::Da(percorso).items.Conteggio(), qint16(2));
    // A null override cursor means that each hourglass set during the save was also taken off.
    QVERIFY(QApplication::overrideCursor() == nullptr);

    // The second Save writes to the same file without asking.
    ScriviTitolo(banco, QStringLiteral("Canale rinominato"));
    banco.Pulsante(QStringLiteral("save"))->trigger();
    QCOMPARE(banco.dialoghi.DialoghiFile().size(), 1);
    QCOMPARE(FeedLetto::Da(percorso).header.title, QStringLiteral("Canale rinominato"));
    QVERIFY(!finestra.DocumentoModificato());

    // Save as asks every time.
    const QString altro = banco.Percorso(QStringLiteral("Altro.xml"));
    SalvaConNome(banco, altro);
    QCOMPARE(banco.dialoghi.DialoghiFile().size(), 2);
    QCOMPARE(finestra.PercorsoCorrente(), altro);
    QVERIFY(QFile::exists(altro));
}

// The three ways to start a save. The first two values are names of menu actions, the third is the
// key of a toolbar button, so the test has to look each up in the right place.
void TestCicloDocumento::salvataggioSenzaItem_data() {
    QTest::addColumn<QString>("comando");
    QTest::newRow("Salva") << QStringLiteral("mnsalva");
    QTest::newRow("Salva con nome") << QStringLiteral("mnSalvaCon");
    QTest::newRow("pulsante save") << QStringLiteral("save");
}

// No item, no file: the refusal comes before any dialog.
void TestCicloDocumento::salvataggioSenzaItem() {
    QFETCH(QString, comando);
    BancoFinestra banco;
    ScriviTitolo(banco, QStringLiteral("Canale senza contenuti"));
    banco.dialoghi.AccodaRisposta(RispostaMessaggio::Ok);

    // Voce searches by object name and gives null for "save", which is a toolbar key; only then is
    // Pulsante tried. The menu names are found at the first attempt.
    QAction* azione =
        banco.Voce(comando) != nullptr ? banco.Voce(comando) : banco.Pulsante(comando);
    azione->trigger();
    // No file dialog may have been shown: the check for items comes first, so the user is not
    // asked for a name that could not be used.
    QVERIFY(banco.dialoghi.DialoghiFile().isEmpty());
    QCOMPARE(banco.dialoghi.Box_().size(), 1);
    VerificaErrore(banco.dialoghi.Box_().constFirst(), 12883,
                   QStringLiteral("Per salvare il documento è necessario immettere almeno un "
                                  "contenuto. Salvataggio non consentito."));
    // The refused save leaves the document new and modified, and the recent-files menu still shows
    // only its placeholder.
    QVERIFY(banco.Finestra().DocumentoNuovo());
    QVERIFY(banco.Finestra().DocumentoModificato());
    QCOMPARE(banco.Recenti(), QStringList{QStringLiteral("nessuna voce in elenco")});
}

void TestCicloDocumento::spaziDiTitoloEDescrizione() {
    BancoFinestra banco;
    NuovoConUnItem(banco);
    ScriviTitolo(banco, QStringLiteral("  Titolo  "));
    // The text carries a line break, which the file stores as CR LF, and a non-breaking space.
    // QTextDocument::toPlainText() turns U+00A0 into an ordinary space, so a save that took the
    // text from there would fail the check below.
    banco.Controllo<QPlainTextEdit>(QStringLiteral("txtDescrizione"))
        ->setPlainText(QStringLiteral("  Prima riga\nseconda\u00a0riga  "));
    banco.Controllo<QLineEdit>(QStringLiteral("txtCopyright"))->setText(QStringLiteral(" (c) "));
    banco.Controllo<QComboBox>(QStringLiteral("cboLingua"))->setEditText(QStringLiteral(" it "));
    auto* data = banco.Controllo<QDateEdit>(QStringLiteral("txtData"));
    auto* orario = banco.Controllo<QTimeEdit>(QStringLiteral("txtOrario"));
    // A fixed summer day makes the offset predictable: Rome is at +0200 on 11 June, whatever the
    // offset on the day the test runs.
    data->setDate(QDate(2005, 6, 11));
    orario->setTime(QTime(15, 0, 0));

    const QString percorso = banco.Percorso(QStringLiteral("spazi.xml"));
    SalvaConNome(banco, percorso);
    const FeedLetto letto = FeedLetto::Da(percorso);
    QCOMPARE(letto.header.title, QStringLiteral("Titolo"));
    // The non-breaking space stays what it is.
    QCOMPARE(letto.header.description, QStringLiteral("  Prima riga\r\nseconda\u00a0riga"));
    QCOMPARE(letto.header.copyright, QStringLiteral("(c)"));
    QCOMPARE(letto.header.language, QStringLiteral("it"));
    // The build date is what the pickers show, in the zone of that day.
    QCOMPARE(letto.header.lastBuildDate, QStringLiteral("Sat, 11 Jun 2005 15:00:00 +0200"));
}

// Each row reaches 27 March 2005 by another road. An empty "letta" starts from a new document,
// otherwise it is the build date of the file opened; "data" and "ora" are typed when not empty;
// "giornoDopo" presses the Up key once on the day.
void TestCicloDocumento::oraSaltata_data() {
    QTest::addColumn<QString>("letta");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("ora");
    QTest::addColumn<bool>("giornoDopo");
    QTest::addColumn<QString>("scritta");

    // In Rome the clocks go from 02:00 to 03:00 on 27 March 2005.
    const QString dopoIlSalto = QStringLiteral("Sun, 27 Mar 2005 03:30:00 +0200");
    // 02:30 does not exist on that day. Read with the offset before the change it is 01:30 UTC,
    // which is 03:30 at +0200, so the time moves on by the hour that was skipped.
    QTest::newRow("data, poi ora nel salto") << QString() << QStringLiteral("27/03/2005")
                                             << QStringLiteral("02:30:00") << false << dopoIlSalto;
    QTest::newRow("ora, poi data del salto")
        << QStringLiteral("Sat, 26 Mar 2005 02:30:00 +0100") << QStringLiteral("27/03/2005")
        << QString() << false << dopoIlSalto;
    QTest::newRow("giorno dopo con la freccia") << QStringLiteral("Sat, 26 Mar 2005 02:30:00 +0100")
                                                << QString() << QString() << true << dopoIlSalto;
    // Nothing is typed in this row: 02:30 +0100 is a real instant, 01:30 UTC, and opening and
    // saving the file is enough to have it written as 03:30 +0200.
    QTest::newRow("letta con l'ora solare") << QStringLiteral("Sun, 27 Mar 2005 02:30:00 +0100")
                                            << QString() << QString() << false << dopoIlSalto;
    // The two edges of the gap: 02:00:00 is the first second skipped and becomes 03:00:00 +0200,
    // while 01:59:59, in the next row, is the last second that exists and keeps +0100.
    QTest::newRow("inizio del salto")
        << QString() << QStringLiteral("27/03/2005") << QStringLiteral("02:00:00") << false
        << QStringLiteral("Sun, 27 Mar 2005 03:00:00 +0200");
    QTest::newRow("prima del salto")
        << QString() << QStringLiteral("27/03/2005") << QStringLiteral("01:59:59") << false
        << QStringLiteral("Sun, 27 Mar 2005 01:59:59 +0100");
}

// A build date the clocks skip is written as the time after the skip, and the pickers show that
// time when the file is opened again.
void TestCicloDocumento::oraSaltata() {
    QFETCH(QString, letta);
    QFETCH(QString, data);
    QFETCH(QString, ora);
    QFETCH(bool, giornoDopo);
    QFETCH(QString, scritta);

    BancoFinestra banco;
    if (letta.isEmpty()) {
        NuovoConUnItem(banco);
    } else {
        banco.ApriConDialogo(FeedConData(banco, letta));
        QVERIFY(banco.dialoghi.Box_().isEmpty());
    }
    auto* txtData = banco.Controllo<QDateEdit>(QStringLiteral("txtData"));
    auto* txtOrario = banco.Controllo<QTimeEdit>(QStringLiteral("txtOrario"));
    // The date goes in before the time, so in the first row the time is typed when the day of the
    // change is already set. An empty text types nothing.
    Digita(txtData, data);
    Digita(txtOrario, ora);
    if (giornoDopo) {
        txtData->setFocus();
        // The arrow key steps the current section, so the day has to be chosen first: 26 becomes
        // 27 and the time stays at 02:30, now inside the gap.
        txtData->setCurrentSection(QDateTimeEdit::DaySection);
        QTest::keyClick(txtData, Qt::Key_Up);
    }
    // Whatever the road, the picker must stand on the day of the change before the save; otherwise
    // the checks that follow would look at another day.
    QCOMPARE(txtData->date(), QDate(2005, 3, 27));

    const QString percorso = banco.Percorso(QStringLiteral("salvato.xml"));
    SalvaConNome(banco, percorso);
    QCOMPARE(FeedLetto::Da(percorso).header.lastBuildDate, scritta);

    banco.ApriConDialogo(percorso);
    QCOMPARE(DataMostrata(banco), ClsUTC().ToDate(scritta));
    // In "Sun, 27 Mar 2005 03:30:00 +0200" the time starts at index 17 and takes 8 characters. The
    // fixed position holds because the day is written with two digits.
    QCOMPARE(txtOrario->text(), scritta.mid(17, 8));
    QVERIFY(banco.dialoghi.Box_().isEmpty());
}

// The expected moments are in Rome summer time, two hours ahead of UTC. EST is UTC-5, so 15:00 EST
// is 20:00 UTC and shows as 22:00.
void TestCicloDocumento::fusoConNome_data() {
    QTest::addColumn<QString>("letta");
    QTest::addColumn<QDateTime>("mostrata");
    QTest::addColumn<int>("errore");

    QTest::newRow("EST") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 EST")
                         << QDateTime(QDate(2005, 6, 11), QTime(22, 0)) << 0;
    // PDT is UTC-7, so 15:00 is 22:00 UTC and midnight in Rome: the date moves on to 12 June as
    // well. The row also covers a name in lower case and in parentheses.
    QTest::newRow("(pdt)") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 (pdt)")
                           << QDateTime(QDate(2005, 6, 12), QTime(0, 0)) << 0;
    QTest::newRow("UT") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 UT")
                        << QDateTime(QDate(2005, 6, 11), QTime(17, 0)) << 0;
    QTest::newRow("militare Z") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 Z")
                                << QDateTime(QDate(2005, 6, 11), QTime(17, 0)) << 0;
    // CET is not among the zone names of RFC 822, so it counts as unknown and gives error 13. The
    // empty QDateTime is only a filler, since the test does not compare it when an error is
    // expected.
    QTest::newRow("CET") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 CET") << QDateTime() << 13;
}

// A build date with a zone name opens without a word and shows in local time; an unknown name
// is still reported and the pickers keep the moment of the reset.
void TestCicloDocumento::fusoConNome() {
    QFETCH(QString, letta);
    QFETCH(QDateTime, mostrata);
    QFETCH(int, errore);

    BancoFinestra banco;
    if (errore != 0) {
        banco.dialoghi.AccodaRisposta(RispostaMessaggio::Ok);
    }
    // One second of margin, because the pickers may hold whole seconds. With a reset at
    // 10:00:00.700 they could show 10:00:00, which is earlier than a limit taken at .700 but later
    // than 09:59:59.700.
    const QDateTime prima = QDateTime::currentDateTime().addSecs(-1);
    banco.ApriConDialogo(FeedConData(banco, letta));

    QCOMPARE(banco.dialoghi.Box_().size(), errore != 0 ? 1 : 0);
    QCOMPARE(Titolo(banco), QStringLiteral("Canale"));
    // The document must count as unchanged even when the date could not be read: the error box is
    // not an edit.
    QVERIFY(!banco.Finestra().DocumentoModificato());
    if (errore == 0) {
        QCOMPARE(DataMostrata(banco), mostrata);
        return;
    }
    QCOMPARE(banco.dialoghi.Box_().constFirst().titolo,
             QStringLiteral("Errore n° ") + QString::number(errore));
    // The moment of the reset falls between the time noted before the open and now, so a range is
    // checked where an exact value cannot be known.
    QVERIFY(DataMostrata(banco) >= prima && DataMostrata(banco) <= QDateTime::currentDateTime());
}

// Width and height reach the file with or without an image title; an address alone is an image,
// and so is a size alone, as the file read gave it.
void TestCicloDocumento::immagineSalvata() {
    BancoFinestra banco;
    NuovoConUnItem(banco);
    auto* larghezza = banco.Controllo<QZInputNumerico>(QStringLiteral("txtLarghezza"));
    auto* altezza = banco.Controllo<QZInputNumerico>(QStringLiteral("txtAltezza"));
    larghezza->ImpostaValore(88);
    altezza->ImpostaValore(31);
    // The spaces around the address must not reach the file, as the check of sUrl() below shows.
    banco.Controllo<QLineEdit>(QStringLiteral("txtUrl"))
        ->setText(QStringLiteral(" http://www.example.it/logo.gif "));

    // Each case saves to a file of its own, so a check cannot pass on what an earlier save left
    // behind.
    const QString senzaTitolo = banco.Percorso(QStringLiteral("senza_titolo.xml"));
    SalvaConNome(banco, senzaTitolo);
    FeedLetto letto = FeedLetto::Da(senzaTitolo);
    QVERIFY(letto.image.Modificato());
    QCOMPARE(letto.image.sUrl(), QStringLiteral("http://www.example.it/logo.gif"));
    QCOMPARE(letto.image.sTitle(), QString());
    QCOMPARE(letto.image.nWidth(), 88);
    QCOMPARE(letto.image.nHeight(), 31);

    // With the address cleared, only 88 by 31 is left, and the file read back must still hold an
    // image.
    banco.Controllo<QLineEdit>(QStringLiteral("txtUrl"))->clear();
    const QString soloMisure = banco.Percorso(QStringLiteral("solo_misure.xml"));
    SalvaConNome(banco, soloMisure);
    letto = FeedLetto::Da(soloMisure);
    QVERIFY(letto.image.Modificato());
    QCOMPARE(letto.image.nWidth(), 88);
    QCOMPARE(letto.image.sUrl(), QString());

    // Zero by zero with title and address empty leaves nothing to describe, so no image is written
    // and Modificato() is false on reading.
    larghezza->ImpostaValore(0);
    altezza->ImpostaValore(0);
    const QString senzaImmagine = banco.Percorso(QStringLiteral("senza_immagine.xml"));
    SalvaConNome(banco, senzaImmagine);
    QVERIFY(!FeedLetto::Da(senzaImmagine).image.Modificato());

    // The address stays empty from the step before, so here the title and the sizes make up the
    // image.
    larghezza->ImpostaValore(88);
    altezza->ImpostaValore(31);
    banco.Controllo<QLineEdit>(QStringLiteral("txtLogo"))->setText(QStringLiteral("Logo"));
    const QString conTitolo = banco.Percorso(QStringLiteral("con_titolo.xml"));
    SalvaConNome(banco, conTitolo);
    letto = FeedLetto::Da(conTitolo);
    QCOMPARE(letto.image.sTitle(), QStringLiteral("Logo"));
    QCOMPARE(letto.image.nWidth(), 88);
    QCOMPARE(letto.image.nHeight(), 31);
}

// Opens a complete file and checks that each part of it reaches its field, its grid row and the
// state of the window, then saves it at once to see that the trip through the fields changes
// nothing.
void TestCicloDocumento::aperturaCompila() {
    BancoFinestra banco;
    FrmMain& finestra = banco.Finestra();
    const QString percorso = banco.Copia(QStringLiteral("tre_item.xml"));
    banco.ApriConDialogo(percorso);

    QVERIFY(banco.dialoghi.Box_().isEmpty());
    QCOMPARE(Titolo(banco), QStringLiteral("Notizie di prova"));
    QCOMPARE(banco.Controllo<QLineEdit>(QStringLiteral("txtLinkHome"))->text(),
             QStringLiteral("http://www.example.it/"));
    // The field uses a plain line feed between lines while the file holds CR LF. The save at the
    // end has to put the CR LF back.
    QCOMPARE(banco.Controllo<QPlainTextEdit>(QStringLiteral("txtDescrizione"))->toPlainText(),
             QStringLiteral("Prima riga\nseconda riga"));
    QCOMPARE(banco.Controllo<QComboBox>(QStringLiteral("cboLingua"))->currentText(),
             QStringLiteral("it"));
    QCOMPARE(banco.Controllo<QLineEdit>(QStringLiteral("txtCopyright"))->text(),
             QStringLiteral("(c) 2005 Esempio"));
    QCOMPARE(DataMostrata(banco), QDateTime(QDate(2005, 6, 11), QTime(15, 0, 0)));
    QCOMPARE(banco.Controllo<QLineEdit>(QStringLiteral("txtWebMaster"))->text(),
             QStringLiteral("webmaster@example.it"));
    QCOMPARE(banco.Controllo<QLineEdit>(QStringLiteral("txtLogo"))->text(),
             QStringLiteral("Logo di prova"));
    QCOMPARE(banco.Controllo<QLineEdit>(QStringLiteral("txtUrl"))->text(),
             QStringLiteral("http://www.example.it/logo.gif"));
    QCOMPARE(banco.Controllo<QLineEdit>(QStringLiteral("txtLinkImg"))->text(),
             QStringLiteral("http://www.example.it/"));
    QCOMPARE(banco.Controllo<QZInputNumerico>(QStringLiteral("txtLarghezza"))->Valore(), 88.0);
    QCOMPARE(banco.Controllo<QZInputNumerico>(QStringLiteral("txtAltezza"))->Valore(), 31.0);

    QCOMPARE(banco.Titoli(), (QStringList{QStringLiteral("Primo"), QStringLiteral("Secondo"),
                                          QStringLiteral("Terzo")}));
    auto* griglia = banco.Controllo<Griglia>(QStringLiteral("Griglia"));
    // Grid rows count from 1 and columns from 0. The key of a row is the index of its item counted
    // from 0, so row 3 has key "2"; row 4, after the last item, has "-1", which means no item.
    QCOMPARE(griglia->TestoCella(1, 0), QStringLiteral("10/06/2005 09:00:00"));
    QCOMPARE(griglia->ChiaveRiga(3), QStringLiteral("2"));
    QCOMPARE(griglia->ChiaveRiga(4), QStringLiteral("-1"));

    QCOMPARE(finestra.PercorsoCorrente(), percorso);
    QCOMPARE(finestra.windowTitle(),
             QStringLiteral("QZTessavo  [") + percorso + QStringLiteral("][*]"));
    QVERIFY(!finestra.DocumentoNuovo());
    QVERIFY(!finestra.DocumentoModificato());
    QVERIFY(QApplication::overrideCursor() == nullptr);

    // Saving again without changes writes back what was read.
    banco.Voce(QStringLiteral("mnsalva"))->trigger();
    // The document was not new any more, so this save went to the same path without a dialog, and
    // the file read here is the one just rewritten.
    const FeedLetto letto = FeedLetto::Da(percorso);
    QCOMPARE(letto.header.description, QStringLiteral("Prima riga\r\nseconda riga"));
    QCOMPARE(letto.header.lastBuildDate, QStringLiteral("Sat, 11 Jun 2005 15:00:00 +0200"));
    // The column comes first and the row counts from 0, so this is the guid of the second item.
    QCOMPARE(letto.items.Valore(ItemTable::ColGuid, 1), QStringLiteral("g2"));
}

// A build date that cannot be read is reported but does not stop the open: the title and the items
// arrive, and the document counts as opened from a file and unchanged.
void TestCicloDocumento::dataCostruzioneIllegibile() {
    BancoFinestra banco;
    banco.dialoghi.AccodaRisposta(RispostaMessaggio::Ok);
    const QDateTime prima = QDateTime::currentDateTime().addSecs(-1);
    // The fixture is opened in place and not through a copy, since this test never saves.
    banco.ApriConDialogo(banco.Fixture(QStringLiteral("data_senza_virgola.xml")));

    QCOMPARE(banco.dialoghi.Box_().size(), 1);
    VerificaErrore(banco.dialoghi.Box_().constFirst(), 4453, TabellaErrori::TestoDataNonValida());
    // One entry for one box, and it is false: the hourglass was already off when the box came up,
    // so the user did not have to answer it under a busy cursor.
    QCOMPARE(banco.dialoghi.ClessidraAiBox, QList<bool>{false});
    // The open went on: the pickers keep the moment of the reset.
    const QDateTime mostrata = DataMostrata(banco);
    QVERIFY(mostrata >= prima && mostrata <= QDateTime::currentDateTime());
    QCOMPARE(Titolo(banco), QStringLiteral("Data illeggibile"));
    QCOMPARE(banco.Titoli(), QStringList{QStringLiteral("Unico")});
    QVERIFY(!banco.Finestra().DocumentoModificato());
    QVERIFY(!banco.Finestra().DocumentoNuovo());
}

// "testi" holds the image title, its address and its link, in that order. The sizes are those the
// fields must show, which differ from the file when it goes past the range 0 to 10000, and
// "messaggi" has one text for each size out of range.
void TestCicloDocumento::immagine_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("testi");
    QTest::addColumn<double>("larghezza");
    QTest::addColumn<double>("altezza");
    QTest::addColumn<int>("item");
    QTest::addColumn<QStringList>("messaggi");

    QTest::newRow("senza immagine")
        << QStringLiteral("senza_immagine.xml") << QStringList{QString(), QString(), QString()}
        << 0.0 << 0.0 << 1 << QStringList();
    // A width without a title or an address still fills its field, and being within the range it
    // raises no message.
    QTest::newRow("solo la larghezza")
        << QStringLiteral("immagine_solo_larghezza.xml")
        << QStringList{QString(), QString(), QString()} << 88.0 << 0.0 << 1 << QStringList();
    // 20000 is cut to 10000 while the height, 31, is left alone: each size is judged by itself.
    // The title, the address and both items load as well.
    QTest::newRow("larghezza 20000")
        << QStringLiteral("immagine_larga.xml")
        << QStringList{QStringLiteral("Logo enorme"),
                       QStringLiteral("http://www.example.it/enorme.gif"), QString()}
        << 10000.0 << 31.0 << 2
        << QStringList{QStringLiteral(
               "Valore della proprietà non valido: la larghezza dell'immagine letta dal file è "
               "20000, oltre il massimo di 10000. Il campo mostra 10000.")};
    QTest::newRow("altezza 12000")
        << QStringLiteral("immagine_alta.xml")
        << QStringList{QStringLiteral("Logo alto"), QString(), QString()} << 88.0 << 10000.0 << 1
        << QStringList{QStringLiteral(
               "Valore della proprietà non valido: l'altezza dell'immagine letta dal file è "
               "12000, oltre il massimo di 10000. Il campo mostra 10000.")};
    // Both sizes are out of range, one on each side: -5 becomes 0 and 20000 becomes 10000. The
    // messages come one for each field, width before height.
    QTest::newRow("larghezza negativa e altezza 20000")
        << QStringLiteral("immagine_fuori_misura.xml")
        << QStringList{QStringLiteral("Logo storto"), QString(), QString()} << 0.0 << 10000.0 << 1
        << QStringList{QStringLiteral("Valore della proprietà non valido: la larghezza "
                                      "dell'immagine letta dal file è -5, sotto il minimo di 0. "
                                      "Il campo mostra 0."),
                       QStringLiteral("Valore della proprietà non valido: l'altezza "
                                      "dell'immagine letta dal file è 20000, oltre il massimo di "
                                      "10000. Il campo mostra 10000.")};
}

// A size the field cannot hold is reported with the value read, the field shows its bound, the
// rest of the file loads, and the document counts as changed: a save writes the bound.
void TestCicloDocumento::immagine() {
    QFETCH(QString, file);
    QFETCH(QStringList, testi);
    QFETCH(double, larghezza);
    QFETCH(double, altezza);
    QFETCH(int, item);
    QFETCH(QStringList, messaggi);

    BancoFinestra banco;
    // One Ok for each expected box, queued before the open because the boxes appear while the file
    // is loading.
    for (qsizetype i = 0; i < messaggi.size(); ++i) {
        banco.dialoghi.AccodaRisposta(RispostaMessaggio::Ok);
    }
    // A copy is needed here, because the rows with messages save over the file at the end.
    const QString percorso = banco.Copia(file);
    banco.ApriConDialogo(percorso);

    QCOMPARE(banco.dialoghi.Box_().size(), messaggi.size());
    for (qsizetype i = 0; i < messaggi.size(); ++i) {
        VerificaErrore(banco.dialoghi.Box_().at(i), 380, messaggi.at(i));
    }
    QCOMPARE(banco.Controllo<QLineEdit>(QStringLiteral("txtLogo"))->text(), testi.at(0));
    QCOMPARE(banco.Controllo<QLineEdit>(QStringLiteral("txtUrl"))->text(), testi.at(1));
    QCOMPARE(banco.Controllo<QLineEdit>(QStringLiteral("txtLinkImg"))->text(), testi.at(2));
    // A long address shows from its start.
    QCOMPARE(banco.Controllo<QLineEdit>(QStringLiteral("txtUrl"))->cursorPosition(), 0);
    QCOMPARE(banco.Controllo<QZInputNumerico>(QStringLiteral("txtLarghezza"))->Valore(), larghezza);
    QCOMPARE(banco.Controllo<QZInputNumerico>(QStringLiteral("txtAltezza"))->Valore(), altezza);
    QCOMPARE(banco.Finestra().Items().Conteggio(), qint16(item));
    // The last item sits in the grid row with its own number, and its key is one less: with 2
    // items, row 2 has key "1".
    QCOMPARE(banco.Controllo<Griglia>(QStringLiteral("Griglia"))->ChiaveRiga(item),
             QString::number(item - 1));
    QVERIFY(!banco.Finestra().DocumentoNuovo());
    // The fields now differ from the file only when a size was cut, so the flag must be set in
    // those rows alone.
    QCOMPARE(banco.Finestra().DocumentoModificato(), !messaggi.isEmpty());
    if (messaggi.isEmpty()) {
        return;
    }

    // Closing asks; Yes writes the sizes the fields show.
    banco.dialoghi.AccodaRisposta(RispostaMessaggio::Si);
    // The document has a path, so Yes saves to it with no file dialog, and the close goes through.
    QVERIFY(banco.Finestra().close());
    // The prompt is the last box, after those about the sizes.
    QCOMPARE(banco.dialoghi.Box_().constLast().titolo, QStringLiteral("Salvataggio"));
    const FeedLetto letto = FeedLetto::Da(percorso);
    QCOMPARE(letto.image.nWidth(), qint32(larghezza));
    QCOMPARE(letto.image.nHeight(), qint32(altezza));
}

// "fine" is the part of the message after the path, and "dettaglio" the words of the reader. A
// text that is not well-formed XML has a detail with the line number; a feed of the wrong kind, or
// with two images, has none.
void TestCicloDocumento::erroreDiLettura_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("fine");
    QTest::addColumn<QString>("dettaglio");

    const QString caricare = QStringLiteral(": impossibile caricare il documento.");
    QTest::newRow("non XML") << QStringLiteral("non_xml.xml") << 18343 << caricare
                             << QStringLiteral("riga 1: manca l'elemento principale");
    QTest::newRow("entità non definita")
        << QStringLiteral("entita_non_definita.xml") << 18343 << caricare
        << QStringLiteral("riga 3: entità 'eacute' non definita");
    QTest::newRow("Atom, non RSS") << QStringLiteral("atom.xml") << 18344
                                   << QStringLiteral(": formato non valido.") << QString();
    QTest::newRow("due immagini") << QStringLiteral("due_immagini.xml") << 18345
                                  << QStringLiteral(": formato non supportato.") << QString();
}

// A file the reader refuses leaves the reset document, with the reader's words in the box.
void TestCicloDocumento::erroreDiLettura() {
    QFETCH(QString, file);
    QFETCH(int, numero);
    QFETCH(QString, fine);
    QFETCH(QString, dettaglio);

    BancoFinestra banco;
    // A good file is opened first, so that the checks on the empty document prove something:
    // title, items and path of this file must all be gone after the refusal.
    banco.ApriConDialogo(banco.Copia(QStringLiteral("tre_item.xml")));
    banco.dialoghi.AccodaRisposta(RispostaMessaggio::Ok);
    const QString percorso = banco.Fixture(file);
    banco.ApriConDialogo(percorso);

    QCOMPARE(banco.dialoghi.Box_().size(), 1);
    VerificaErrore(banco.dialoghi.Box_().constFirst(), numero, percorso + fine);
    QCOMPARE(banco.dialoghi.Box_().constFirst().dettaglio, dettaglio);
    // The hourglass was off when the error box came up, and none is left once the command is over.
    QCOMPARE(banco.dialoghi.ClessidraAiBox, QList<bool>{false});
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QVERIFY(banco.Finestra().DocumentoNuovo());
    QCOMPARE(banco.Finestra().PercorsoCorrente(), QString());
    QCOMPARE(banco.Finestra().windowTitle(), QStringLiteral("QZTessavo  [Nuovo Documento][*]"));
    QCOMPARE(Titolo(banco), QString());
    QCOMPARE(banco.Finestra().Items().Conteggio(), qint16(0));
    // With no items the first row is the one without an item, so its key is "-1".
    QCOMPARE(banco.Controllo<Griglia>(QStringLiteral("Griglia"))->ChiaveRiga(1),
             QStringLiteral("-1"));
}

// A file that cannot be written: the box, and the document as it was.
void TestCicloDocumento::scritturaImpossibile() {
    BancoFinestra banco;
    const QString aperto = banco.Copia(QStringLiteral("tre_item.xml"));
    banco.ApriConDialogo(aperto);
    ScriviTitolo(banco, QStringLiteral("Modificato"));
    banco.dialoghi.AccodaRisposta(RispostaMessaggio::Ok);
    // The folders in this path do not exist, so the file cannot be created. The scripted dialog
    // hands the path over as it is, and the failure comes from the write itself.
    SalvaConNome(banco, banco.Percorso(QStringLiteral("manca/la/cartella.xml")));

    QCOMPARE(banco.dialoghi.Box_().size(), 1);
    const auto& box = banco.dialoghi.Box_().constFirst();
    QCOMPARE(box.titolo, QStringLiteral("Errore n° 75"));
    QCOMPARE(box.icona, IconaMessaggio::Critico);
    QVERIFY(QApplication::overrideCursor() == nullptr);
    // The path that failed must not become the current one: the next Save still goes to the file
    // that was opened, and the changes still count as unsaved.
    QCOMPARE(banco.Finestra().PercorsoCorrente(), aperto);
    QVERIFY(banco.Finestra().DocumentoModificato());
    // Neither the open nor the failed save adds an entry: only a save that succeeds puts a path in
    // the list.
    QCOMPARE(banco.Recenti(), QStringList{QStringLiteral("nessuna voce in elenco")});
}

// Checks what the window asks of the open dialog, then that a cancelled choice leaves the new
// document alone. Unlike the save dialog it demands an existing file and lists *.rss first.
void TestCicloDocumento::dialogoDiApertura() {
    BancoFinestra banco;
    banco.dialoghi.AccodaFile(std::nullopt);
    banco.Voce(QStringLiteral("mnApri"))->trigger();
    QCOMPARE(banco.dialoghi.DialoghiFile().size(), 1);
    const auto& dialogo = banco.dialoghi.DialoghiFile().constFirst();
    QVERIFY(!dialogo.salva);
    QCOMPARE(dialogo.richiesta.filtro,
             QStringLiteral("File RSS (*.rss; *.xml)|*.rss; *.xml|Tutti i File (*.*)|*.*"));
    QVERIFY(dialogo.richiesta.fileDeveEsistere);
    QVERIFY(dialogo.richiesta.nascondiSolaLettura);
    // Cancelled: no box, nothing changed.
    QVERIFY(banco.dialoghi.Box_().isEmpty());
    QVERIFY(banco.Finestra().DocumentoNuovo());
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

// The toolbar buttons must go through the same prompt as the menu commands. The three steps build
// on each other: a refused "new", an "open" that drops the changes, and a "new" with nothing left
// to lose.
void TestCicloDocumento::barraStrumenti() {
    BancoFinestra banco;
    ScriviTitolo(banco, QStringLiteral("Da salvare"));

    // "new" asks first.
    banco.dialoghi.AccodaRisposta(RispostaMessaggio::Annulla);
    banco.Pulsante(QStringLiteral("new"))->trigger();
    QCOMPARE(banco.dialoghi.Box_().size(), 1);
    QCOMPARE(banco.dialoghi.Box_().constLast().titolo, QStringLiteral("Salvataggio"));
    QCOMPARE(Titolo(banco), QStringLiteral("Da salvare"));

    // "open" asks, then shows the open dialog.
    banco.dialoghi.AccodaRisposta(RispostaMessaggio::No);
    // The prompt and the file dialog each take the answer meant for them, so both are queued
    // before the one trigger() that shows the two in turn.
    banco.dialoghi.AccodaFile(banco.Fixture(QStringLiteral("senza_immagine.xml")));
    banco.Pulsante(QStringLiteral("open"))->trigger();
    QCOMPARE(banco.dialoghi.DialoghiFile().size(), 1);
    QVERIFY(!banco.dialoghi.DialoghiFile().constFirst().salva);
    QCOMPARE(Titolo(banco), QStringLiteral("Senza immagine"));

    // "new" on an unchanged document resets without asking.
    banco.Pulsante(QStringLiteral("new"))->trigger();
    // Still the two boxes of the steps before, Annulla and No: the last command added none.
    QCOMPARE(banco.dialoghi.Box_().size(), 2);
    QCOMPARE(Titolo(banco), QString());
    QVERIFY(banco.Finestra().DocumentoNuovo());
}

// The toolbar's "email", the help menu and "Determina dimensioni" reach their commands.
void TestCicloDocumento::comandiCollegati() {
    BancoFinestra banco;
    // The requests to open an address are recorded in order, so the first entry belongs to this
    // button and the second to the menu command below.
    banco.Pulsante(QStringLiteral("email"))->trigger();
    QCOMPARE(banco.apertura.Richieste().size(), 1);
    QVERIFY(
        banco.apertura.Richieste().constFirst().documento.startsWith(QStringLiteral("Mailto:")));
    banco.Voce(QStringLiteral("mnBug"))->trigger();
    QCOMPARE(banco.apertura.Richieste().size(), 2);
    QVERIFY(banco.apertura.Richieste().at(1).documento.contains(QStringLiteral("/bug.asp?prg=")));

    // The image dialog is cancelled, so the click only has to reach it: no box follows, and the
    // document stays unmodified.
    banco.dialoghi.AccodaFile(std::nullopt);
    QTest::mouseClick(banco.Controllo<QPushButton>(QStringLiteral("cmdGetSize")), Qt::LeftButton);
    QCOMPARE(banco.dialoghi.DialoghiFile().size(), 1);
    QVERIFY(banco.dialoghi.DialoghiFile().constFirst().richiesta.filtro.startsWith(
        QStringLiteral("File immagine")));
    QVERIFY(banco.dialoghi.Box_().isEmpty());
    QVERIFY(!banco.Finestra().DocumentoModificato());
}

// With an empty store the menu holds a single entry that can be seen but not chosen, so it informs
// without offering a command.
void TestCicloDocumento::recentiAlPrimoAvvio() {
    BancoFinestra banco;
    const auto voci = banco.Controllo<QMenu>(QStringLiteral("mnrecenti"))->actions();
    QCOMPARE(voci.size(), 1);
    QCOMPARE(voci.constFirst()->text(), QStringLiteral("nessuna voce in elenco"));
    QVERIFY(voci.constFirst()->isVisible());
    QVERIFY(!voci.constFirst()->isEnabled());
}

// The latest save comes first and a path appears once: after A, B and C the list is C, B, A, and
// saving B again gives B, C, A. The store and a new start must agree with the menu.
void TestCicloDocumento::ordineDeiRecenti() {
    BancoFinestra banco;
    NuovoConUnItem(banco);
    const QString a = banco.Percorso(QStringLiteral("A.xml"));
    const QString b = banco.Percorso(QStringLiteral("B.xml"));
    const QString c = banco.Percorso(QStringLiteral("C.xml"));
    for (const QString& percorso : {a, b, c}) {
        SalvaConNome(banco, percorso);
    }
    QCOMPARE(banco.Recenti(), (QStringList{c, b, a}));
    SalvaConNome(banco, b);
    QCOMPARE(banco.Recenti(), (QStringList{b, c, a}));

    // The store holds the same list under url1, url2, url3.
    const auto chiave = [](int k) {
        // Reads the store directly and not through the menu, with keys that count from 1. The key
        // after the last entry must give an empty string, or an old path would come back at the
        // next start.
        return ImpostazioniUtente::LeggiImpostazione(QStringLiteral("murl"),
                                                     QStringLiteral("url") + QString::number(k));
    };
    QCOMPARE((QStringList{chiave(1), chiave(2), chiave(3), chiave(4)}),
             (QStringList{b, c, a, QString()}));
    QVERIFY(ImpostazioniUtente::PercorsoArchivio().endsWith(QStringLiteral("QZTessavo.ini")));

    // A new start shows the same list; element 0 stays hidden.
    banco.Riavvia();
    QCOMPARE(banco.Recenti(), (QStringList{b, c, a}));
    // The placeholder stays in the menu as action 0, hidden once there are real entries. That is
    // why the tests that choose an entry count from 1.
    QVERIFY(
        !banco.Controllo<QMenu>(QStringLiteral("mnrecenti"))->actions().constFirst()->isVisible());
}

// Eleven saves, f1 to f11. The expected list is built in the same way, newest on top, and then
// loses its last element, f1, so f11 to f2 remain.
void TestCicloDocumento::undiciFileNeTengonoDieci() {
    BancoFinestra banco;
    NuovoConUnItem(banco);
    QStringList attesi;
    for (int i = 1; i <= 11; ++i) {
        const QString percorso = banco.Percorso(QStringLiteral("f%1.xml").arg(i));
        SalvaConNome(banco, percorso);
        attesi.prepend(percorso);
    }
    attesi.removeLast();
    QCOMPARE(banco.Recenti(), attesi);
}

// Only a save changes the list. After saving A and B it reads B, A, and it must stay so when A is
// opened, both through the dialog and from the menu itself.
void TestCicloDocumento::aperturaNonToccaIRecenti() {
    BancoFinestra banco;
    NuovoConUnItem(banco);
    const QString a = banco.Percorso(QStringLiteral("A.xml"));
    const QString b = banco.Percorso(QStringLiteral("B.xml"));
    SalvaConNome(banco, a);
    SalvaConNome(banco, b);
    QCOMPARE(banco.Recenti(), (QStringList{b, a}));

    banco.ApriConDialogo(a);
    QCOMPARE(banco.Recenti(), (QStringList{b, a}));
    // The menu entry of A, the second one.
    banco.Controllo<QMenu>(QStringLiteral("mnrecenti"))->actions().at(2)->trigger();
    QCOMPARE(banco.Finestra().PercorsoCorrente(), a);
    QCOMPARE(banco.Recenti(), (QStringList{b, a}));
    // The document had no unsaved changes, so choosing the entry asked nothing.
    QVERIFY(banco.dialoghi.Box_().isEmpty());
}

// On Linux "Notizie.xml" and "notizie.xml" are two files: both stay in the list as written, and
// the entry opens the file it names.
void TestCicloDocumento::maiuscoleDistinte() {
    BancoFinestra banco;
    NuovoConUnItem(banco);
    const QString maiuscolo = banco.Percorso(QStringLiteral("Notizie.xml"));
    const QString minuscolo = banco.Percorso(QStringLiteral("notizie.xml"));
    SalvaConNome(banco, maiuscolo);
    ScriviTitolo(banco, QStringLiteral("Minuscolo"));
    SalvaConNome(banco, minuscolo);
    QCOMPARE(banco.Recenti(), (QStringList{minuscolo, maiuscolo}));
    // The first file still has its own title after the second save, so that save did not overwrite
    // it.
    QCOMPARE(FeedLetto::Da(maiuscolo).header.title, QStringLiteral("Canale"));

    // Action 0 is the hidden placeholder and action 1 the lower-case file, so action 2 is the one
    // with the capital.
    banco.Controllo<QMenu>(QStringLiteral("mnrecenti"))->actions().at(2)->trigger();
    QVERIFY(banco.dialoghi.Box_().isEmpty());
    QCOMPARE(banco.Finestra().PercorsoCorrente(), maiuscolo);
    QCOMPARE(banco.Finestra().windowTitle(),
             QStringLiteral("QZTessavo  [") + maiuscolo + QStringLiteral("][*]"));
    QCOMPARE(Titolo(banco), QStringLiteral("Canale"));

    // Saving to a path already listed moves it to the top, once.
    SalvaConNome(banco, maiuscolo);
    QCOMPARE(banco.Recenti(), (QStringList{maiuscolo, minuscolo}));
}

// Choosing an entry whose file is gone must cost the user nothing: the error comes before the
// reset, so the open document, its changes and the list stay as they are.
void TestCicloDocumento::recenteMancante() {
    BancoFinestra banco;
    NuovoConUnItem(banco);
    const QString sparito = banco.Percorso(QStringLiteral("Sparito.xml"));
    SalvaConNome(banco, sparito);
    const QString aperto = banco.Copia(QStringLiteral("tre_item.xml"));
    // Opening a file does not list it, so the menu holds only the path saved above, as action 1.
    banco.ApriConDialogo(aperto);
    ScriviTitolo(banco, QStringLiteral("Modificato"));
    QVERIFY(QFile::remove(sparito));

    // The prompt first (No keeps the changes in the window), then 8292.
    banco.dialoghi.AccodaRisposta(RispostaMessaggio::No);
    banco.dialoghi.AccodaRisposta(RispostaMessaggio::Ok);
    banco.Controllo<QMenu>(QStringLiteral("mnrecenti"))->actions().at(1)->trigger();
    QCOMPARE(banco.dialoghi.Box_().size(), 2);
    VerificaErrore(banco.dialoghi.Box_().at(1), 8292,
                   sparito + QStringLiteral(": impossibile trovare il file."));
    QCOMPARE(Titolo(banco), QStringLiteral("Modificato"));
    QCOMPARE(banco.Finestra().PercorsoCorrente(), aperto);
    QCOMPARE(banco.Titoli().size(), 3);
    QVERIFY(banco.Finestra().DocumentoModificato());
    // The missing file keeps its place in the list; the failed open does not remove it.
    QCOMPARE(banco.Recenti(), QStringList{sparito});
}

// Choosing an entry with unsaved changes, Yes saves first: the save rebuilds the menu while
// the entry chosen is still being handled.
void TestCicloDocumento::recenteConSalvataggioPrima() {
    BancoFinestra banco;
    const QString primo = banco.Copia(QStringLiteral("tre_item.xml"));
    banco.ApriConDialogo(primo);
    const QString secondo = banco.Percorso(QStringLiteral("secondo.xml"));
    // Two saves in a row: the window ends on "primo", with "secondo" one place below it in the
    // menu. The second file was written before the title changes, so it keeps the old one.
    SalvaConNome(banco, secondo);
    SalvaConNome(banco, primo);
    QCOMPARE(banco.Recenti(), (QStringList{primo, secondo}));
    ScriviTitolo(banco, QStringLiteral("Prima di aprire"));

    banco.dialoghi.AccodaRisposta(RispostaMessaggio::Si);
    banco.Controllo<QMenu>(QStringLiteral("mnrecenti"))->actions().at(2)->trigger();
    // deleteLater() takes effect only when the event loop gets to it. Handling the deferred
    // deletions here destroys the menu actions dropped that way, so that a later use of one would
    // show up within this test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(banco.dialoghi.Box_().size(), 1);
    QCOMPARE(FeedLetto::Da(primo).header.title, QStringLiteral("Prima di aprire"));
    QCOMPARE(banco.Finestra().PercorsoCorrente(), secondo);
    QCOMPARE(Titolo(banco), QStringLiteral("Notizie di prova"));
    // The save made on the way put "primo" on top, where it already was, and opening "secondo"
    // moved nothing.
    QCOMPARE(banco.Recenti(), (QStringList{primo, secondo}));
}

// Chiudi has to take down the other windows of the program too. The dialog is shown without being
// modal and lives on the stack, so it can still be examined after it is closed.
void TestCicloDocumento::chiusuraScaricaLeAltreFinestre() {
    BancoFinestra banco;
    QDialog altra;
    altra.setWindowTitle(QStringLiteral("Informazioni su QZTessavo"));
    altra.show();
    // Waits until the dialog is really on screen; otherwise finding it not visible at the end
    // would prove nothing.
    QVERIFY(QTest::qWaitForWindowExposed(&altra));
    banco.Voce(QStringLiteral("mnChiudi"))->trigger();
    QVERIFY(!banco.Finestra().isVisible());
    QVERIFY(!altra.isVisible());
}

// The end of the session asks once; agreeing lets the window close without a second box.
void TestCicloDocumento::fineSessione() {
    BancoFinestra banco;
    banco.ApriConDialogo(banco.Copia(QStringLiteral("tre_item.xml")));
    ScriviTitolo(banco, QStringLiteral("Non salvato"));

    banco.dialoghi.AccodaRisposta(RispostaMessaggio::Annulla);
    QVERIFY(!banco.Finestra().ConsentiFineSessione());
    QVERIFY(banco.Finestra().isVisible());

    banco.dialoghi.AccodaRisposta(RispostaMessaggio::No);
    QVERIFY(banco.Finestra().ConsentiFineSessione());
    QCOMPARE(banco.dialoghi.Box_().size(), 2);
    // A change after the agreement asks again.
    ScriviTitolo(banco, QStringLiteral("Cambiato ancora"));
    banco.dialoghi.AccodaRisposta(RispostaMessaggio::No);
    QVERIFY(banco.Finestra().ConsentiFineSessione());
    // No answer is queued for this close(): the agreement just given covers it. The count of 3 is
    // made of Annulla, No and the second No.
    QVERIFY(banco.Finestra().close());
    QCOMPARE(banco.dialoghi.Box_().size(), 3);
}

// As a user: open a real feed, add an item, move one, save under a new name, close, start
// again and open it from the recent-files menu.
void TestCicloDocumento::daCapoAFine() {
    // The path is put together by joining adjacent string literals inside QStringLiteral, so the
    // macro must expand to a literal and not to a variable.
    const QString feed =
        QStringLiteral(TESSAVO_FIXTURES "/corpus/danmactough/node-feedparser/test/feeds/"
                                        "rss2sample.xml");
    BancoFinestra banco;
    banco.Finestra().resize(1000, 760);
    // A window system may apply a new size later, so the check is repeated while events are
    // processed. The drag below needs the rows laid out at the final height.
    QTRY_COMPARE(banco.Finestra().height(), 760);

    banco.dialoghi.AccodaFile(feed);
    banco.Pulsante(QStringLiteral("open"))->trigger();
    QVERIFY(banco.dialoghi.Box_().isEmpty());
    QCOMPARE(Titolo(banco), QStringLiteral("Liftoff News"));
    const QStringList letti = banco.Titoli();
    QCOMPARE(letti.size(), 4);

    banco.AggiungiItem(QStringLiteral("Nuovo lancio"),
                       QStringLiteral("http://www.example.it/lancio"));
    QVERIFY(banco.Finestra().DocumentoModificato());

    // Drag the first item onto the third one.
    auto* griglia = banco.Controllo<Griglia>(QStringLiteral("Griglia"));
    QWidget* viewport = griglia->viewport();
    // Gives the centre of a grid row in viewport coordinates. Rows count from 1 here and from 0 in
    // the model, hence riga - 1. The row is scrolled into view first, because its position is
    // relative to the scroll offset.
    const auto centro = [griglia](int riga) {
        griglia->scrollTo(griglia->model()->index(riga - 1, 0));
        return QPoint(150,
                      griglia->rowViewportPosition(riga - 1) + griglia->rowHeight(riga - 1) / 2);
    };
    // With the grid at the top and row 3 visible, the scrollTo() in centro has no need to move the
    // view during the drag, so the points taken for rows 1 and 3 belong to the same layout.
    griglia->ImpostaPrimaRigaVisibile(1);
    QVERIFY(griglia->RigaVisibile(3));
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, centro(1));
    QTest::mouseMove(viewport, centro(1) + QPoint(0, 5));
    QTest::mouseMove(viewport, centro(3));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, centro(3));
    // The dragged item takes the place of the row it is dropped on, and the ones between move up:
    // 0, 1, 2, 3 becomes 1, 2, 0, 3, with the new item still last.
    const QStringList ordinati = {letti.at(1), letti.at(2), letti.at(0), letti.at(3),
                                  QStringLiteral("Nuovo lancio")};
    QCOMPARE(banco.Titoli(), ordinati);

    const QString copia = banco.Percorso(QStringLiteral("Liftoff riordinato.xml"));
    banco.dialoghi.AccodaFile(copia);
    banco.Voce(QStringLiteral("mnSalvaCon"))->trigger();
    QVERIFY(banco.dialoghi.Box_().isEmpty());
    QVERIFY(!banco.Finestra().DocumentoModificato());
    // A copy and not a reference, because Riavvia puts a new window in place of this one. The grid
    // pointer taken above must not be used after that call either.
    const ItemTable salvati = banco.Finestra().Items();

    // The document has just been saved, so the old window agrees to close without an answer in the
    // queue.
    banco.Riavvia();
    QCOMPARE(Titolo(banco), QString());
    // Only the saved copy is listed; opening the original feed left no entry.
    QCOMPARE(banco.Recenti(), QStringList{copia});
    banco.Controllo<QMenu>(QStringLiteral("mnrecenti"))->actions().at(1)->trigger();
    QVERIFY(banco.dialoghi.Box_().isEmpty());

    QCOMPARE(Titolo(banco), QStringLiteral("Liftoff News"));
    QCOMPARE(banco.Controllo<QLineEdit>(QStringLiteral("txtLinkHome"))->text(),
             QStringLiteral("http://liftoff.msfc.nasa.gov/"));
    QCOMPARE(banco.Controllo<QPlainTextEdit>(QStringLiteral("txtDescrizione"))->toPlainText(),
             QStringLiteral("Liftoff to Space Exploration."));
    QCOMPARE(banco.Controllo<QComboBox>(QStringLiteral("cboLingua"))->currentText(),
             QStringLiteral("en-us"));
    QCOMPARE(banco.Controllo<QLineEdit>(QStringLiteral("txtWebMaster"))->text(),
             QStringLiteral("webmaster@example.com"));
    // Tue, 10 Jun 2003 09:41:01 GMT in Rome.
    QCOMPARE(DataMostrata(banco), QDateTime(QDate(2003, 6, 10), QTime(11, 41, 1)));
    QCOMPARE(banco.Titoli(), ordinati);
    const ItemTable& riletti = banco.Finestra().Items();
    // Compares each cell of each item with the table as it was before the restart, so a column
    // lost or altered by the write or the read would show.
    for (int riga = 0; riga < riletti.Conteggio(); ++riga) {
        for (int colonna = 0; colonna < ItemTable::NumeroColonne; ++colonna) {
            QCOMPARE(riletti.Valore(colonna, riga), salvati.Valore(colonna, riga));
        }
    }
    // The guid given to an item made in the dialog: a date with its offset, a space, then eight
    // groups of four capitals or digits in braces. The pattern counts seven groups followed by a
    // dash and one without.
    static const QRegularExpression guidNuovo(QStringLiteral(
        "^[A-Z][a-z]{2}, \\d\\d [A-Z][a-z]{2} \\d{4} \\d\\d:\\d\\d:\\d\\d [+-]\\d{4} "
        "\\{([A-Z0-9]{4}-){7}[A-Z0-9]{4}\\}$"));
    // Row 4 is the item added through the dialog, still last after the drag.
    QVERIFY(guidNuovo.match(riletti.Valore(ItemTable::ColGuid, 4)).hasMatch());
    // Row 0 now holds the second item of the original feed, and its guid has come through the move
    // and the save unchanged.
    QCOMPARE(riletti.Valore(ItemTable::ColGuid, 0),
             QStringLiteral("http://liftoff.msfc.nasa.gov/2003/05/30.html#item572"));
    QCOMPARE(banco.Finestra().PercorsoCorrente(), copia);
    QVERIFY(!banco.Finestra().DocumentoModificato());
}
