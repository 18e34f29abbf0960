// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialoghiScriptati.h"
#include "model/ClsUTC.h"
#include "ui/Twips.h"
#include "ui/itemdialog/FrmEditFeed.h"
#include "ui/main/ModGlobale.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// The dialog with its fields at hand, shown as the item commands show it.
struct Dialogo {
    FrmEditFeed frm;
    QLineEdit* txtTitolo = frm.findChild<QLineEdit*>(QStringLiteral("txtTitolo"));
    QLineEdit* txtLink = frm.findChild<QLineEdit*>(QStringLiteral("txtLink"));
    QPlainTextEdit* txtDescrizione =
        frm.findChild<QPlainTextEdit*>(QStringLiteral("txtDescrizione"));
    QLineEdit* txtAutore = frm.findChild<QLineEdit*>(QStringLiteral("txtAutore"));
    QDateTimeEdit* txtData = frm.findChild<QDateTimeEdit*>(QStringLiteral("txtData"));
    QDateTimeEdit* txtOrario = frm.findChild<QDateTimeEdit*>(QStringLiteral("txtOrario"));
    QPushButton* cmdSalva = frm.findChild<QPushButton*>(QStringLiteral("cmdSalva"));
    QPushButton* cmdAnnulla = frm.findChild<QPushButton*>(QStringLiteral("cmdAnnulla"));

    void Mostra() {
        frm.CaricaDati();
        frm.open();
    }
};

const QDateTime Giugno12(QDate(2005, 6, 12), QTime(15, 0));

// Types "27/03/2005" or "01:30:00" into a picker as the user does, section by section.
void Digita(QDateTimeEdit* picker, const QString& testo) {
    const QStringList parti = testo.split(QRegularExpression(QStringLiteral("[/:]")));
    picker->setFocus();
    for (int i = 0; i < parti.size(); ++i) {
        picker->setSelectedSection(picker->sectionAt(i));
        QTest::keyClicks(picker, parti.at(i));
    }
}

} // namespace

class TestFrmEditFeed : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void controlli();
    void nuovoItem();
    void caricaItem();
    void dataNonValida_data();
    void dataNonValida();
    void controlliSalva_data();
    void controlliSalva();
    void linkDopoAvviso();
    void salvaDati();
    void salvaSenzaToccareLaData();
    void dataLetta_data();
    void dataLetta();
    void oraSaltata_data();
    void oraSaltata();
    void chiusuraSenzaSalvare_data();
    void chiusuraSenzaSalvare();
    void tastoInvio_data();
    void tastoInvio();
    void dialogoPiuGrande();

private:
    std::unique_ptr<DialoghiScriptati> m_dialoghi;
};

void TestFrmEditFeed::init() {
    m_dialoghi = std::make_unique<DialoghiScriptati>();
    ModGlobale::ImpostaDataUltimoItem(Giugno12);
}

void TestFrmEditFeed::cleanup() {
    m_dialoghi.reset();
}

void TestFrmEditFeed::controlli() {
    Dialogo d;
    QCOMPARE(d.frm.windowTitle(), QStringLiteral("Edit"));
    QCOMPARE(d.frm.size(), QSize(463, 339));
    // The designed size is the smallest; the dialog can grow.
    QCOMPARE(d.frm.minimumSize(), QSize(463, 339));
    QVERIFY(!(d.frm.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(d.frm.windowFlags() & Qt::WindowMaximizeButtonHint));

    auto* frame = d.frm.findChild<QGroupBox*>(QStringLiteral("Frame1"));
    QVERIFY(frame != nullptr);
    QCOMPARE(frame->geometry(), Twips::Rettangolo(120, 120, 6615, 4095));
    QCOMPARE(frame->title(), QString());
    QCOMPARE(d.txtTitolo->geometry(), Twips::Rettangolo(1440, 240, 5055, 350));
    QCOMPARE(d.txtDescrizione->geometry(), Twips::Rettangolo(1440, 1020, 5055, 1545));
    QCOMPARE(d.txtDescrizione->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(d.txtOrario->geometry(), Twips::Rettangolo(3240, 3135, 1215, 345));
    QCOMPARE(d.cmdSalva->geometry(), Twips::Rettangolo(3720, 4440, 1455, 495));
    QCOMPARE(d.cmdAnnulla->geometry(), Twips::Rettangolo(5280, 4440, 1455, 495));
    QCOMPARE(d.cmdSalva->text(), QStringLiteral("Salva"));
    QCOMPARE(d.cmdAnnulla->text(), QStringLiteral("Annulla"));

    const QList<std::pair<const char*, const char*>> etichette = {{"lblTitolo", "Titolo:"},
                                                                  {"Label1", "Url articolo:"},
                                                                  {"Label6", "Descrizione:"},
                                                                  {"Label3", "Autore:"},
                                                                  {"Label4", "Data:"}};
    for (const auto& [nome, testo] : etichette) {
        auto* label = frame->findChild<QLabel*>(QLatin1String(nome));
        QVERIFY2(label != nullptr, nome);
        QCOMPARE(label->text(), QLatin1String(testo));
        QCOMPARE(label->x(), Twips::InPixel(120));
    }

    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    QCOMPARE(d.txtData->locale(), italiano);
    QCOMPARE(d.txtData->calendarWidget()->locale(), italiano);
    QCOMPARE(d.txtOrario->locale(), italiano);
    QCOMPARE(d.txtOrario->displayFormat(), QStringLiteral("HH:mm:ss"));
    QCOMPARE(d.txtData->minimumDate(), QDate(1601, 1, 1));
    QCOMPARE(d.txtData->maximumDate(), QDate(9999, 12, 31));

    const QList<QWidget*> ordine = {d.txtTitolo, d.txtLink,   d.txtDescrizione, d.txtAutore,
                                    d.txtData,   d.txtOrario, d.cmdSalva,       d.cmdAnnulla};
    // The focus chain, read from the title on, meets the fields and buttons in this order.
    QList<QWidget*> catena;
    QWidget* w = d.txtTitolo;
    do {
        if (ordine.contains(w) && !catena.contains(w)) {
            catena.append(w);
        }
        w = w->nextInFocusChain();
    } while (w != d.txtTitolo);
    QCOMPARE(catena, ordine);
}

void TestFrmEditFeed::nuovoItem() {
    Dialogo d;
    d.Mostra();
    QVERIFY(d.frm.Annullato());
    QVERIFY(d.txtTitolo->text().isEmpty());
    QVERIFY(d.txtLink->text().isEmpty());
    QVERIFY(d.txtDescrizione->toPlainText().isEmpty());
    QVERIFY(d.txtAutore->text().isEmpty());
    QCOMPARE(d.txtData->date(), Giugno12.date());
    QCOMPARE(d.txtOrario->time(), Giugno12.time());
    QCOMPARE(d.txtData->text(), QStringLiteral("12/06/2005"));
    QCOMPARE(d.txtOrario->text(), QStringLiteral("15:00:00"));
    QVERIFY(m_dialoghi->Box_().isEmpty());
}

void TestFrmEditFeed::caricaItem() {
    Dialogo d;
    d.frm.Item().setSTitle(QStringLiteral("Titolo"));
    d.frm.Item().setSDescription(QStringLiteral("Riga 1\r\nRiga 2"));
    d.frm.Item().setSLink(QStringLiteral("http://a/1"));
    d.frm.Item().setSPubDate(QStringLiteral("Sat, 11 Jun 2005 15:00:00 GMT"));
    d.frm.Item().setSAuthor(QStringLiteral(" Autore "));
    d.Mostra();
    QCOMPARE(d.txtTitolo->text(), QStringLiteral("Titolo"));
    QCOMPARE(d.txtDescrizione->toPlainText(), QStringLiteral("Riga 1\nRiga 2"));
    QCOMPARE(d.txtDescrizione->document()->blockCount(), 2);
    QCOMPARE(d.txtLink->text(), QStringLiteral("http://a/1"));
    QCOMPARE(d.txtAutore->text(), QStringLiteral(" Autore "));
    // 15:00 GMT is 16:00 in London's summer time, on the 24-hour clock.
    const QDateTime atteso(QDate(2005, 6, 11), QTime(16, 0));
    QCOMPARE(d.txtData->date(), atteso.date());
    QCOMPARE(d.txtOrario->time(), atteso.time());
    QCOMPARE(d.txtOrario->text(), QStringLiteral("16:00:00"));
    QVERIFY(m_dialoghi->Box_().isEmpty());
}

void TestFrmEditFeed::dataNonValida_data() {
    QTest::addColumn<QString>("pubDate");
    QTest::newRow("parola senza virgola") << QStringLiteral("domani");
    QTest::newRow("mese sconosciuto") << QStringLiteral("Sat, 11 Foo 2005 15:00:00 GMT");
    QTest::newRow("prima del 1601") << QStringLiteral("Mon, 01 Jan 1500 00:00:00 GMT");
}

void TestFrmEditFeed::dataNonValida() {
    QFETCH(QString, pubDate);
    Dialogo d;
    d.frm.Item().setSTitle(QStringLiteral("Titolo"));
    d.frm.Item().setSLink(QStringLiteral("http://a/1"));
    d.frm.Item().setSDescription(QStringLiteral("Descrizione"));
    d.frm.Item().setSAuthor(QStringLiteral("Autore"));
    d.frm.Item().setSPubDate(pubDate);
    m_dialoghi->AccodaRisposta(RispostaMessaggio::Ok);
    const QDateTime prima = QDateTime::currentDateTime().addSecs(-1);
    d.Mostra();
    const QDateTime dopo = QDateTime::currentDateTime().addSecs(1);

    QCOMPARE(m_dialoghi->Box_().size(), 1);
    const DialoghiScriptati::Box box = m_dialoghi->Box_().at(0);
    QCOMPARE(box.testo, QStringLiteral("Valore data/orario non valido. E' stata impostato come "
                                       "data/orario quella di sistema."));
    QCOMPARE(box.titolo, QStringLiteral("Attenzione"));
    QCOMPARE(box.icona, IconaMessaggio::Informazione);
    QCOMPARE(box.pulsanti, PulsantiMessaggio::Ok);
    const QDateTime mostrata = ClsUTC::DataOraLocale(d.txtData->date(), d.txtOrario->time());
    QVERIFY(mostrata >= prima && mostrata <= dopo);
    QCOMPARE(d.txtTitolo->text(), QStringLiteral("Titolo"));
    QCOMPARE(d.txtLink->text(), QStringLiteral("http://a/1"));
    QCOMPARE(d.txtDescrizione->toPlainText(), QStringLiteral("Descrizione"));
    QCOMPARE(d.txtAutore->text(), QStringLiteral("Autore"));

    // Salva replaces the unreadable text with the date-time shown.
    QTest::mouseClick(d.cmdSalva, Qt::LeftButton);
    QVERIFY(!d.frm.Annullato());
    QCOMPARE(d.frm.DataOra().date(), d.txtData->date());
    QVERIFY(d.frm.Item().sPubDate() != pubDate);
}

void TestFrmEditFeed::controlliSalva_data() {
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("avviso");
    const QString avvisoTitolo =
        QStringLiteral("E' obbligatorio indicare il Titolo. Impossibile salvare.");
    const QString avvisoLink =
        QStringLiteral("E' obbligatorio indicare il link. Impossibile salvare.");
    QTest::newRow("titolo vuoto") << QString() << QStringLiteral("http://a") << avvisoTitolo;
    QTest::newRow("titolo di soli spazi")
        << QStringLiteral("   ") << QStringLiteral("http://a") << avvisoTitolo;
    QTest::newRow("entrambi vuoti") << QString() << QString() << avvisoTitolo;
    QTest::newRow("link vuoto") << QStringLiteral("T") << QString() << avvisoLink;
    QTest::newRow("link di soli spazi")
        << QStringLiteral("T") << QStringLiteral("  ") << avvisoLink;
}

void TestFrmEditFeed::controlliSalva() {
    QFETCH(QString, titolo);
    QFETCH(QString, link);
    QFETCH(QString, avviso);
    Dialogo d;
    d.Mostra();
    d.txtTitolo->setText(titolo);
    d.txtLink->setText(link);
    m_dialoghi->AccodaRisposta(RispostaMessaggio::Ok);
    QTest::mouseClick(d.cmdSalva, Qt::LeftButton);

    QCOMPARE(m_dialoghi->Box_().size(), 1);
    const DialoghiScriptati::Box box = m_dialoghi->Box_().at(0);
    QCOMPARE(box.testo, avviso);
    QCOMPARE(box.titolo, QStringLiteral("Attenzione"));
    QCOMPARE(box.icona, IconaMessaggio::Critico);
    QCOMPARE(box.pulsanti, PulsantiMessaggio::Ok);
    QVERIFY(d.frm.isVisible());
    QVERIFY(d.frm.Annullato());
    QVERIFY(!d.frm.Item().Modificato());
}

void TestFrmEditFeed::linkDopoAvviso() {
    Dialogo d;
    d.Mostra();
    d.txtTitolo->setText(QStringLiteral("Titolo"));
    d.txtLink->setText(QStringLiteral("   "));
    m_dialoghi->AccodaRisposta(RispostaMessaggio::Ok);
    QTest::mouseClick(d.cmdSalva, Qt::LeftButton);
    QVERIFY(d.frm.isVisible());
    d.txtLink->setText(QStringLiteral("http://a/1"));
    QTest::mouseClick(d.cmdSalva, Qt::LeftButton);
    QVERIFY(!d.frm.isVisible());
    QVERIFY(!d.frm.Annullato());
    QCOMPARE(d.frm.result(), int(QDialog::Accepted));
    QCOMPARE(m_dialoghi->Box_().size(), 1);
}

void TestFrmEditFeed::salvaDati() {
    Dialogo d;
    d.frm.Item().setSGuid(QStringLiteral("guid invariato"));
    d.Mostra();
    d.txtTitolo->setText(QStringLiteral("  Titolo  "));
    d.txtLink->setText(QStringLiteral(" http://a/1 "));
    d.txtDescrizione->setPlainText(QStringLiteral("  Riga 1\nRiga 2  "));
    d.txtAutore->setText(QStringLiteral(" Autore "));
    // Only the date of txtData and the time of txtOrario count.
    d.txtData->setDateTime(QDateTime(QDate(2005, 6, 12), QTime(1, 2, 3), Qt::UTC));
    d.txtOrario->setDateTime(QDateTime(QDate(2001, 1, 1), QTime(15, 0, 0), Qt::UTC));
    QTest::mouseClick(d.cmdSalva, Qt::LeftButton);

    QVERIFY(!d.frm.Annullato());
    const clsItemRss& item = d.frm.Item();
    QCOMPARE(item.sTitle(), QStringLiteral("Titolo"));
    QCOMPARE(item.sLink(), QStringLiteral("http://a/1"));
    QCOMPARE(item.sDescription(), QStringLiteral("Riga 1\r\nRiga 2"));
    QCOMPARE(item.sAuthor(), QStringLiteral(" Autore "));
    QCOMPARE(d.frm.DataOra(), Giugno12);
    QCOMPARE(item.sPubDate(), QStringLiteral("Sun, 12 Jun 2005 15:00:00 +0100"));
    QCOMPARE(item.sGuid(), QStringLiteral("guid invariato"));
}

void TestFrmEditFeed::salvaSenzaToccareLaData() {
    Dialogo d;
    d.frm.Item().setSTitle(QStringLiteral("Titolo"));
    d.frm.Item().setSLink(QStringLiteral("http://a/1"));
    d.frm.Item().setSPubDate(QStringLiteral("Sat, 11 Jun 2005 15:00:00 GMT"));
    d.Mostra();
    QTest::mouseClick(d.cmdSalva, Qt::LeftButton);
    QVERIFY(!d.frm.Annullato());
    QCOMPARE(d.frm.Item().sPubDate(), QStringLiteral("Sat, 11 Jun 2005 16:00:00 +0100"));
}

void TestFrmEditFeed::dataLetta_data() {
    QTest::addColumn<QString>("pubDate");
    QTest::addColumn<QString>("mostrata");
    QTest::addColumn<QString>("salvata");
    QTest::newRow("EST") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 EST")
                         << QStringLiteral("11/06/2005 21:00:00")
                         << QStringLiteral("Sat, 11 Jun 2005 21:00:00 +0100");
    QTest::newRow("(CDT)") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 (CDT)")
                           << QStringLiteral("11/06/2005 21:00:00")
                           << QStringLiteral("Sat, 11 Jun 2005 21:00:00 +0100");
    QTest::newRow("ut") << QStringLiteral("Sat, 15 Jan 2005 15:00:00 ut")
                        << QStringLiteral("15/01/2005 15:00:00")
                        << QStringLiteral("Sat, 15 Jan 2005 15:00:00 +0000");
    QTest::newRow("militare A") << QStringLiteral("Sat, 15 Jan 2005 15:00:00 A")
                                << QStringLiteral("15/01/2005 15:00:00")
                                << QStringLiteral("Sat, 15 Jan 2005 15:00:00 +0000");
    QTest::newRow("anno di due cifre")
        << QStringLiteral("Sat, 15 Jan 05 15:00:00 +0000") << QStringLiteral("15/01/2005 15:00:00")
        << QStringLiteral("Sat, 15 Jan 2005 15:00:00 +0000");
}

// A date with a zone name is shown in local time, without the box that replaces it with now.
void TestFrmEditFeed::dataLetta() {
    QFETCH(QString, pubDate);
    QFETCH(QString, mostrata);
    QFETCH(QString, salvata);
    Dialogo d;
    d.frm.Item().setSTitle(QStringLiteral("Titolo"));
    d.frm.Item().setSLink(QStringLiteral("http://a/1"));
    d.frm.Item().setSPubDate(pubDate);
    d.Mostra();
    QVERIFY(m_dialoghi->Box_().isEmpty());
    QCOMPARE(d.txtData->text() + u' ' + d.txtOrario->text(), mostrata);
    QTest::mouseClick(d.cmdSalva, Qt::LeftButton);
    QVERIFY(!d.frm.Annullato());
    QCOMPARE(d.frm.Item().sPubDate(), salvata);
}

void TestFrmEditFeed::oraSaltata_data() {
    QTest::addColumn<QString>("pubDate");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("ora");

    // In London the clocks go from 01:00 to 02:00 on 27 March 2005.
    QTest::newRow("nuovo item, giorno del salto")
        << QString() << QStringLiteral("27/03/2005") << QString();
    QTest::newRow("ora del salto") << QStringLiteral("Sun, 27 Mar 2005 00:30:00 +0000") << QString()
                                   << QStringLiteral("01:30:00");
    QTest::newRow("giorno e ora") << QStringLiteral("Sat, 12 Mar 2005 10:00:00 +0000")
                                  << QStringLiteral("27/03/2005") << QStringLiteral("01:30:00");
    QTest::newRow("letta con l'ora solare")
        << QStringLiteral("Sun, 27 Mar 2005 01:30:00 +0000") << QString() << QString();
}

// A time the clocks skip, chosen or read, is saved as the time after the skip, and so it is
// offered to the next item.
void TestFrmEditFeed::oraSaltata() {
    QFETCH(QString, pubDate);
    QFETCH(QString, data);
    QFETCH(QString, ora);
    ModGlobale::ImpostaDataUltimoItem(QDateTime(QDate(2005, 3, 26), QTime(1, 30)));
    Dialogo d;
    d.frm.Item().setSPubDate(pubDate);
    d.Mostra();
    d.txtTitolo->setText(QStringLiteral("Titolo"));
    d.txtLink->setText(QStringLiteral("http://a/1"));
    if (!data.isEmpty()) {
        Digita(d.txtData, data);
    }
    if (!ora.isEmpty()) {
        Digita(d.txtOrario, ora);
    }
    QTest::mouseClick(d.cmdSalva, Qt::LeftButton);

    QVERIFY(!d.frm.Annullato());
    QVERIFY(m_dialoghi->Box_().isEmpty());
    QCOMPARE(d.frm.Item().sPubDate(), QStringLiteral("Sun, 27 Mar 2005 02:30:00 +0100"));
    const QDateTime dopoIlSalto(QDate(2005, 3, 27), QTime(2, 30));
    QVERIFY(d.frm.DataOra().isValid());
    QCOMPARE(d.frm.DataOra(), dopoIlSalto);

    ModGlobale::ImpostaDataUltimoItem(d.frm.DataOra());
    Dialogo prossimo;
    prossimo.Mostra();
    QCOMPARE(prossimo.txtData->text() + u' ' + prossimo.txtOrario->text(),
             QStringLiteral("27/03/2005 02:30:00"));
}

void TestFrmEditFeed::chiusuraSenzaSalvare_data() {
    QTest::addColumn<int>("modo");
    QTest::newRow("Esc") << 0;
    QTest::newRow("Annulla") << 1;
    QTest::newRow("casella di chiusura") << 2;
}

void TestFrmEditFeed::chiusuraSenzaSalvare() {
    QFETCH(int, modo);
    Dialogo d;
    d.frm.Item().setSTitle(QStringLiteral("Titolo"));
    d.frm.Item().setSLink(QStringLiteral("http://a/1"));
    d.Mostra();
    d.txtTitolo->setText(QStringLiteral("Cambiato"));
    d.txtTitolo->setFocus();
    switch (modo) {
    case 0:
        QTest::keyClick(d.txtTitolo, Qt::Key_Escape);
        break;
    case 1:
        QTest::mouseClick(d.cmdAnnulla, Qt::LeftButton);
        break;
    default:
        d.frm.close();
        break;
    }
    QVERIFY(!d.frm.isVisible());
    QVERIFY(d.frm.Annullato());
    QCOMPARE(d.frm.Item().sTitle(), QStringLiteral("Titolo"));
}

QTEST_MAIN(TestFrmEditFeed)
#include "TestFrmEditFeed.moc"

// Enter saves from the one-line fields and the pickers, Ctrl+Enter from the description, where
// Enter is a new line; on a button with the focus Enter presses that button.
void TestFrmEditFeed::tastoInvio_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<int>("modificatori");
    QTest::addColumn<bool>("salvato");
    QTest::addColumn<bool>("chiuso");
    QTest::newRow("titolo") << QStringLiteral("txtTitolo") << int(Qt::NoModifier) << true << true;
    QTest::newRow("autore") << QStringLiteral("txtAutore") << int(Qt::NoModifier) << true << true;
    QTest::newRow("data") << QStringLiteral("txtData") << int(Qt::NoModifier) << true << true;
    QTest::newRow("descrizione, a capo")
        << QStringLiteral("txtDescrizione") << int(Qt::NoModifier) << false << false;
    QTest::newRow("descrizione, Ctrl")
        << QStringLiteral("txtDescrizione") << int(Qt::ControlModifier) << true << true;
    QTest::newRow("Annulla") << QStringLiteral("cmdAnnulla") << int(Qt::NoModifier) << false
                             << true;
}

void TestFrmEditFeed::tastoInvio() {
    QFETCH(QString, campo);
    QFETCH(int, modificatori);
    QFETCH(bool, salvato);
    QFETCH(bool, chiuso);
    Dialogo d;
    d.Mostra();
    QVERIFY(QTest::qWaitForWindowExposed(&d.frm));
    d.txtTitolo->setText(QStringLiteral("Titolo"));
    d.txtLink->setText(QStringLiteral("http://a/"));
    d.txtDescrizione->setPlainText(QStringLiteral("Riga"));
    d.txtDescrizione->moveCursor(QTextCursor::End);
    auto* fuoco = d.frm.findChild<QWidget*>(campo);
    fuoco->setFocus();
    QTest::keyClick(fuoco, Qt::Key_Return, Qt::KeyboardModifiers(modificatori));
    QCOMPARE(!d.frm.Annullato(), salvato);
    QCOMPARE(!d.frm.isVisible(), chiuso);
    if (!chiuso) {
        QCOMPARE(d.txtDescrizione->toPlainText(), QStringLiteral("Riga\n"));
        d.frm.reject();
    }
}

// Made larger, the dialog gives the width to every text field and the height to the
// description; the rest keeps its place against the edges it is near.
void TestFrmEditFeed::dialogoPiuGrande() {
    Dialogo d;
    d.Mostra();
    QVERIFY(QTest::qWaitForWindowExposed(&d.frm));
    const QRect descrizione = d.txtDescrizione->geometry();
    const QRect autore = d.txtAutore->geometry();
    const QRect salva = d.cmdSalva->geometry();
    d.frm.resize(d.frm.width() + 200, d.frm.height() + 150);
    QTRY_COMPARE(d.txtDescrizione->height(), descrizione.height() + 150);
    QCOMPARE(d.txtDescrizione->width(), descrizione.width() + 200);
    QCOMPARE(d.txtTitolo->width(), descrizione.width() + 200);
    QCOMPARE(d.txtAutore->geometry(), autore.adjusted(0, 150, 200, 150));
    QCOMPARE(d.cmdSalva->geometry(), salva.translated(200, 150));
    QCOMPARE(d.txtData->y(), Twips::InPixel(3135) + 150);
    // Back to its designed size, every control is where it was designed.
    d.frm.resize(d.frm.minimumSize());
    QTRY_COMPARE(d.txtDescrizione->geometry(), descrizione);
    d.frm.reject();
}
