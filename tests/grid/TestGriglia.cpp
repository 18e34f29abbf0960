// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialoghiScriptati.h"
#include "model/ClsUTC.h"
#include "model/DocumentoRss.h"
#include "model/ItemTable.h"
#include "ui/Twips.h"
#include "ui/itemdialog/FrmEditFeed.h"
#include "ui/main/ComandiItem.h"
#include "ui/main/ComandiOrdine.h"
#include "ui/main/FrmMain.h"
#include "ui/main/GUI.h"
#include "ui/main/Griglia.h"
#include "ui/main/ModGlobale.h"
#include "ui/main/ModelloGriglia.h"

#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// A window of the test's own holding the grid and its commands over a document, as the main
// window does.
struct Banco {
    // It is passed to none of the commands, yet it answers their message boxes and number prompts:
    // its existence is enough to put it in place. It is the first member, so it is there before
    // the window and the commands are built.
    DialoghiScriptati dialoghi;
    QWidget finestra;
    // The members below are initialised in the order they are declared, and each one uses earlier
    // ones: the grid needs finestra, comandi needs the grid and documento, ordine needs comandi.
    // Moving a line up would hand an object that does not exist yet to the next constructor.
    Griglia* griglia = new Griglia(&finestra);
    DocumentoRss documento;
    // Bound once to the document's table, not a copy, so a check made after a command reads what
    // the command left there.
    const ItemTable& tabella = documento.Items();
    ComandiItem* comandi = new ComandiItem(griglia, documento, &finestra);
    ComandiOrdine* ordine = new ComandiOrdine(*griglia, *comandi, documento, &finestra);
    // Each command done, undone or redone.
    QSignalSpy modificato{&documento, &DocumentoRss::Cambiato};

    // The grid is placed inside the window with a fixed size because several checks depend on it:
    // the column widths are worked out from the 617 pixels, and the drag tests need rows of 60
    // pixels that go on below the visible part of the 420.
    Banco() {
        finestra.resize(700, 460);
        griglia->setGeometry(10, 10, 617, 420);
        finestra.show();
        comandi->CaricaGriglia(true);
    }

    // The document holding the items as riempi leaves a copy of its table, as read from a file.
    void Tabella(const std::function<void(ItemTable&)>& riempi) {
        // The changes go to a copy, and Carica then takes the whole table together with the fields
        // the document already had. Loading counts neither as a change nor as a step to undo:
        // tests that call this first still expect modificato or Cronologia().Numero() to be 0.
        // Tests that go on to look at the cells call CaricaGriglia afterwards.
        ItemTable items = documento.Items();
        riempi(items);
        documento.Carica(documento.Campi(), std::move(items));
    }

    void Riempi(const QStringList& titoli) {
        Tabella([&titoli](ItemTable& items) {
            items.Ridimensiona(static_cast<int>(titoli.size()));
            for (int i = 0; i < titoli.size(); ++i) {
                items.ImpostaValore(ItemTable::ColTitolo, i, titoli.at(i));
                items.ImpostaValore(ItemTable::ColLink, i,
                                    QStringLiteral("http://a/") + titoli.at(i));
                items.ImpostaValore(ItemTable::ColDescrizione, i,
                                    QStringLiteral("d ") + titoli.at(i));
                items.ImpostaValore(ItemTable::ColAutore, i, QStringLiteral("a ") + titoli.at(i));
                items.ImpostaValore(ItemTable::ColData, i,
                                    QStringLiteral("Sat, 11 Jun 2005 13:00:00 GMT"));
                items.ImpostaValore(ItemTable::ColGuid, i, QStringLiteral("g ") + titoli.at(i));
            }
        });
        // Rebuilds the grid's rows from the table just loaded, which leaves row 1 selected, as
        // righeRiempitive checks.
        comandi->CaricaGriglia(false);
    }

    // The titles in table order, read from the document and not from the grid, so rows hidden by a
    // search are included.
    QStringList Titoli() const {
        QStringList titoli;
        for (int i = 0; i < tabella.Conteggio(); ++i) {
            titoli.append(tabella.Valore(ItemTable::ColTitolo, i));
        }
        return titoli;
    }

    // Grid rows are counted with the header as row 0, while the view's model starts at the first
    // row below it: grid row 3 is model row 2. True only if the row is selected, is the sole one
    // selected and is also the current row, since the commands could otherwise act on a different
    // row from the one highlighted.
    bool RigaSelezionata(int riga) const {
        return griglia->selectionModel()->isRowSelected(riga - 1, QModelIndex()) &&
               griglia->selectionModel()->selectedRows().size() == 1 &&
               griglia->RigaCorrente() == riga;
    }

    // Clicks rows with these keys held, the first with them too.
    void Clic(const QList<int>& righe, Qt::KeyboardModifiers tasti) {
        // To choose rows that lie apart, the first is clicked on its own with no key and the
        // others with Ctrl. A first click with Ctrl would add to the row that is already selected.
        for (const int riga : righe) {
            QTest::mouseClick(griglia->viewport(), Qt::LeftButton, tasti, CentroRiga(riga));
        }
    }

    // Joined without a separator, so it reads clearly only with titles of one letter: A, C and B
    // give "ACB".
    QString Ordine() const { return Titoli().join(QString()); }

    // The point is in viewport coordinates and follows the scrolling, so it is on screen only for
    // a row in sight. The x of 150 falls in the content column, past the 2000 twips of the date
    // (133 pixels at 15 twips each), and far from the left edge where a drop is refused.
    QPoint CentroRiga(int riga) const {
        const int y = griglia->rowViewportPosition(riga - 1) + griglia->rowHeight(riga - 1) / 2;
        return QPoint(150, y);
    }
};

// Acts on the item dialog once it runs modally; closes it with Annulla if the action left it
// open, so that a failing check never leaves the test waiting.
void AlDialogo(std::function<void(FrmEditFeed&)> azione) {
    // Call this just before the command that opens the dialog. The command does not return until
    // the dialog closes, so the action is queued first and runs from the dialog's own event loop.
    // The lambda holds a copy of azione because this function has returned by then; what azione
    // captures by reference has to live until the command ends.
    QTimer::singleShot(0, [azione] {
        auto* dialogo = qobject_cast<FrmEditFeed*>(QApplication::activeModalWidget());
        // A failed check in here leaves only the lambda, not the test. In the same way a check
        // failing inside azione returns to the lines below, which still close the dialog.
        QVERIFY(dialogo != nullptr);
        azione(*dialogo);
        if (dialogo->isVisible()) {
            dialogo->reject();
        }
    });
}

// Fills the fields of the item dialog and presses nothing. The widgets are found by type and
// object name, so one renamed in the dialog has to be renamed here too.
void Compila(FrmEditFeed& dialogo, const QString& titolo, const QString& link,
             const QDateTime& data) {
    dialogo.findChild<QLineEdit*>(QStringLiteral("txtTitolo"))->setText(titolo);
    dialogo.findChild<QLineEdit*>(QStringLiteral("txtLink"))->setText(link);
    dialogo.findChild<QPlainTextEdit*>(QStringLiteral("txtDescrizione"))
        ->setPlainText(QStringLiteral("Descrizione"));
    dialogo.findChild<QLineEdit*>(QStringLiteral("txtAutore"))->setText(QStringLiteral("Autore"));
    // The pickers hold the wall clock, without a zone.
    const QDateTime orologio(data.date(), data.time(), Qt::UTC);
    // Each picker is given the full date and time, although the tests read the day from txtData
    // and the time from txtOrario.
    dialogo.findChild<QDateTimeEdit*>(QStringLiteral("txtData"))->setDateTime(orologio);
    dialogo.findChild<QDateTimeEdit*>(QStringLiteral("txtOrario"))->setDateTime(orologio);
}

// Clicks the button with the mouse instead of calling accept or reject, so that the dialog's own
// handling of cmdSalva and cmdAnnulla is part of the test.
void Premi(FrmEditFeed& dialogo, const char* pulsante) {
    QTest::mouseClick(dialogo.findChild<QPushButton*>(QLatin1String(pulsante)), Qt::LeftButton);
}

} // namespace

// Tests the item grid and the commands that work on it: adding, editing, deleting, dragging,
// moving, sorting and searching. Qt Test runs the private slots, and a slot ending in _data
// supplies the rows for the slot of the same name, read there with QFETCH. Most slots build a
// fresh Banco, drive it with mouse, keys or direct calls, then compare the document, the grid's
// rows and the count of changes. Two go through the real main window instead, and two test only
// ModGlobale. The date of the last item added belongs to ModGlobale and outlives a test, so tests
// that need it unchanged read it first.
class TestGriglia : public QObject {
    Q_OBJECT

private slots:
    void nuovoDocumento();
    void impostazioni();
    void selezioneRichiesta_data();
    void selezioneRichiesta();
    void aggiungiPrimo();
    void aggiungiAnnulla();
    void aggiungiOltreIlLimite();
    void righeRiempitive_data();
    void righeRiempitive();
    void celle();
    void celleLunghe_data();
    void celleLunghe();
    void rigaOltreLaTabella();
    void modificaSalva();
    void modificaAnnulla();
    void modificaDoppioClic();
    void cancella_data();
    void cancella();
    void cancellaNo();
    void trascina_data();
    void trascina();
    void trascinaPuntatore();
    void menuContestuale();
    void tastiera();
    void spostaItem_data();
    void spostaItem();
    void identificativo();
    void numeroCasuale();
    void grandeTabella();
    void finestraPrincipale();
    void selezioneMultipla();
    void cancellaPiu();
    void spostaDiUno_data();
    void spostaDiUno();
    void spostaInPosizione();
    void duplica();
    void ordina();
    void ricerca_data();
    void ricerca();
    void comandiSuRigheMostrate();
    void comandiDallaFinestra();
};

void TestGriglia::nuovoDocumento() {
    Banco b;
    // The 50 rows are the header plus 49 fillers that stand for no item. A filler has the key "-1"
    // and a single blank in its cells, which tells it apart from an item without a date, whose
    // cell is empty.
    QCOMPARE(b.griglia->Righe(), 50);
    QCOMPARE(b.griglia->Colonne(), 3);
    QCOMPARE(b.griglia->TestoCella(0, 0), QStringLiteral("Data/Orario"));
    QCOMPARE(b.griglia->TestoCella(0, 1), QStringLiteral("Contenuto"));
    QCOMPARE(b.griglia->model()->headerData(1, Qt::Horizontal).toString(),
             QStringLiteral("Contenuto"));
    for (int riga = 1; riga < 50; ++riga) {
        QCOMPARE(b.griglia->TestoCella(riga, 0), QStringLiteral(" "));
        QCOMPARE(b.griglia->TestoCella(riga, 1), QStringLiteral(" "));
        QCOMPARE(b.griglia->ChiaveRiga(riga), QStringLiteral("-1"));
    }
    QVERIFY(b.RigaSelezionata(1));
    // Row 1 is selected even with no items, but as a filler it gives no key. The commands have to
    // check for -1 before they use the key as an index into the table.
    QCOMPARE(b.comandi->ChiaveSelezionata(), -1);
    QCOMPARE(b.modificato.count(), 0);
}

void TestGriglia::impostazioni() {
    Banco b;
    Griglia& g = *b.griglia;
    QCOMPARE(g.selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(g.selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(g.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(g.verticalHeader()->isHidden());
    // Fixed sections keep the user from resizing rows and columns; the width sums below and the
    // pixel positions in the drag tests count on that.
    QCOMPARE(g.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    QCOMPARE(g.horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    QVERIFY(!g.horizontalHeader()->sectionsClickable());
    QCOMPARE(g.rowHeight(0), 60);
    // Row 48 of the view is the last of the 49 below the header, so the height holds for the
    // fillers down to the end.
    QCOMPARE(g.rowHeight(48), 60);
    // The colour of the grid lines comes from the style, not from a property of the view, so it
    // has to be asked for through the style hint, which returns it as a number.
    QStyleOptionViewItem opzione;
    QCOMPARE(QColor::fromRgba(static_cast<QRgb>(
                 g.style()->styleHint(QStyle::SH_Table_GridLineColor, &opzione, &g))),
             QColor(128, 128, 128));
    // 2000 twips for the date, the width less 2300 twips for the content, the key out of sight.
    QCOMPARE(g.columnWidth(0), Twips::InPixel(2000));
    // 617 pixels are 9255 twips at 15 each; less 2300 they leave 6955, about 463 pixels. With the
    // 133 of the date column the two stay within the viewport, which matters because the
    // horizontal scroll bar is off and a wider row could not be reached.
    QCOMPARE(g.columnWidth(1), Twips::InPixel(617 * 15 - 2300));
    // The key is the model's own: no column of the view, so no cell for a screen reader.
    QCOMPARE(g.model()->columnCount(), 2);
    QCOMPARE(g.Colonne(), 3);
    QVERIFY(g.columnWidth(0) + g.columnWidth(1) <= g.viewport()->width());
    const QVariant allineamento = g.model()->data(g.model()->index(0, 1), Qt::TextAlignmentRole);
    QCOMPARE(allineamento.value<Qt::Alignment>(), Qt::Alignment(Qt::AlignLeft | Qt::AlignTop));
}

// With item 0 the document stays as new; with 2 it gets two items and the row after them, a
// filler, is selected. The same number is the count of items expected at the end, as nothing may
// be added or removed.
void TestGriglia::selezioneRichiesta_data() {
    QTest::addColumn<bool>("cancella");
    QTest::addColumn<int>("item");
    QTest::newRow("modifica, documento nuovo") << false << 0;
    QTest::newRow("cancella, documento nuovo") << true << 0;
    QTest::newRow("modifica, riga riempitiva") << false << 2;
    QTest::newRow("cancella, riga riempitiva") << true << 2;
}

void TestGriglia::selezioneRichiesta() {
    QFETCH(bool, cancella);
    QFETCH(int, item);
    Banco b;
    if (item > 0) {
        b.Riempi(QStringList{QStringLiteral("A"), QStringLiteral("B")});
        // Items A and B sit in rows 1 and 2, so item + 1 is row 3, the first filler.
        GUI::SelezionaRiga(*b.griglia, static_cast<qint16>(item + 1));
    }
    // The answer has to be queued before the command, which opens the message box and waits for
    // the reply inside the call.
    b.dialoghi.AccodaRisposta(RispostaMessaggio::Ok);
    if (cancella) {
        b.comandi->cmdCancella_Click();
    } else {
        b.comandi->cmdModifica_Click();
    }
    // Exactly one box means that the command stopped at the notice: neither the question about
    // deleting nor the item dialog came after it.
    QCOMPARE(b.dialoghi.Box_().size(), 1);
    const DialoghiScriptati::Box box = b.dialoghi.Box_().at(0);
    QCOMPARE(box.testo, QStringLiteral("E' necessario selezionare un elemento dalla griglia."));
    QCOMPARE(box.titolo, QStringLiteral("Attenzione"));
    QCOMPARE(box.icona, IconaMessaggio::Informazione);
    QCOMPARE(box.pulsanti, PulsantiMessaggio::Ok);
    QCOMPARE(b.tabella.Conteggio(), item);
    QCOMPARE(b.modificato.count(), 0);
}

void TestGriglia::aggiungiPrimo() {
    Banco b;
    const QDateTime data(QDate(2005, 6, 12), QTime(15, 0));
    AlDialogo([data](FrmEditFeed& dialogo) {
        Compila(dialogo, QStringLiteral("Primo"), QStringLiteral("http://a/1"), data);
        Premi(dialogo, "cmdSalva");
    });
    // Runs the dialog to its end: the action queued above fills it and saves while this call is
    // waiting.
    b.comandi->cmdAggiungi_Click();

    QCOMPARE(b.tabella.Conteggio(), 1);
    QCOMPARE(b.tabella.NumeroRighe(), 1);
    QCOMPARE(b.tabella.Valore(ItemTable::ColTitolo, 0), QStringLiteral("Primo"));
    QCOMPARE(b.tabella.Valore(ItemTable::ColLink, 0), QStringLiteral("http://a/1"));
    QCOMPARE(b.tabella.Valore(ItemTable::ColDescrizione, 0), QStringLiteral("Descrizione"));
    QCOMPARE(b.tabella.Valore(ItemTable::ColAutore, 0), QStringLiteral("Autore"));
    // The local time typed in is written with its offset from UTC. The expected text holds only
    // where local time is two hours ahead in June, as in Italy.
    const QString pubDate = QStringLiteral("Sun, 12 Jun 2005 15:00:00 +0200");
    QCOMPARE(b.tabella.Valore(ItemTable::ColData, 0), pubDate);
    const QString guid = b.tabella.Valore(ItemTable::ColGuid, 0);
    // A new guid is the publication date, a blank and an identifier in braces. The pattern below
    // is matched from the position after that blank.
    QVERIFY2(guid.startsWith(pubDate + u' '), qPrintable(guid));
    QVERIFY(QRegularExpression(QStringLiteral("^\\{([A-Z0-9]{4}-){7}[A-Z0-9]{4}\\}$"))
                .match(guid.mid(pubDate.size() + 1))
                .hasMatch());
    // The date saved becomes the one offered for the next new item, which the second half of this
    // test relies on.
    QCOMPARE(ModGlobale::DataUltimoItem(), data);

    QCOMPARE(b.griglia->Righe(), 50);
    QCOMPARE(b.griglia->ChiaveRiga(1), QStringLiteral("0"));
    QCOMPARE(b.griglia->ChiaveRiga(2), QStringLiteral("-1"));
    QCOMPARE(b.griglia->TestoCella(1, 0), QStringLiteral("12/06/2005 15:00:00"));
    QVERIFY(b.RigaSelezionata(1));
    // Adding an item fills six columns but counts as one change.
    QCOMPARE(b.modificato.count(), 1);

    // The next new item is offered the date of the last one added.
    AlDialogo([data](FrmEditFeed& dialogo) {
        // These checks run before Compila overwrites the pickers with the same date; placed after
        // it they would pass whatever the dialog offered.
        QCOMPARE(dialogo.findChild<QDateTimeEdit*>(QStringLiteral("txtData"))->date(), data.date());
        QCOMPARE(dialogo.findChild<QDateTimeEdit*>(QStringLiteral("txtOrario"))->time(),
                 data.time());
        Compila(dialogo, QStringLiteral("Secondo"), QStringLiteral("http://a/2"), data);
        Premi(dialogo, "cmdSalva");
    });
    b.comandi->cmdAggiungi_Click();
    QCOMPARE(b.Titoli(), (QStringList{QStringLiteral("Primo"), QStringLiteral("Secondo")}));
    QVERIFY(b.RigaSelezionata(2));
    // Both items carry the same date, so the guids can differ only in the random part.
    QVERIFY(b.tabella.Valore(ItemTable::ColGuid, 0) != b.tabella.Valore(ItemTable::ColGuid, 1));
}

void TestGriglia::aggiungiAnnulla() {
    Banco b;
    b.Riempi(QStringList{QStringLiteral("A")});
    // Read first because an earlier test may have left its own date there. The 2001 date typed
    // below must not replace it once the dialog is cancelled.
    const QDateTime prima = ModGlobale::DataUltimoItem();
    AlDialogo([](FrmEditFeed& dialogo) {
        Compila(dialogo, QStringLiteral("Nuovo"), QStringLiteral("http://a/n"),
                QDateTime(QDate(2001, 1, 1), QTime(1, 0)));
        Premi(dialogo, "cmdAnnulla");
    });
    b.comandi->cmdAggiungi_Click();
    QCOMPARE(b.Titoli(), QStringList{QStringLiteral("A")});
    QCOMPARE(ModGlobale::DataUltimoItem(), prima);
    QCOMPARE(b.modificato.count(), 0);
}

// A full table says so before the dialog opens: nothing is typed in vain.
void TestGriglia::aggiungiOltreIlLimite() {
    Banco b;
    b.Tabella([](ItemTable& items) { items.Ridimensiona(ItemTable::MassimoItem); });
    b.dialoghi.AccodaRisposta(RispostaMessaggio::Ok);
    bool dialogo = false;
    // Stands in for AlDialogo because here no dialog is expected. If one does open, this notes it
    // and closes it, so that the test fails at the check and does not wait for a user.
    QTimer::singleShot(0, [&dialogo] {
        if (QWidget* aperto = QApplication::activeModalWidget()) {
            dialogo = true;
            aperto->close();
        }
    });
    b.comandi->cmdAggiungi_Click();
    // With no dialog there was no event loop to run the timer, so it is still pending. It has to
    // fire here, while the local variable it writes to still exists.
    QCoreApplication::processEvents();
    QVERIFY(!dialogo);
    QCOMPARE(b.dialoghi.Box_().size(), 1);
    QCOMPARE(b.dialoghi.Box_().at(0).titolo, QStringLiteral("Attenzione"));
    QCOMPARE(b.dialoghi.Box_().at(0).testo, ComandiItem::SuggerimentoPieno());
    QCOMPARE(b.tabella.Conteggio(), ItemTable::MassimoItem);
    QCOMPARE(b.modificato.count(), 0);
}

// The grid has the larger of 50 rows and one more than the items, the header being one of them.
// With 49 items the rows are exactly filled; with 50 a row is added and no filler is left.
void TestGriglia::righeRiempitive_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("righe");
    QTest::newRow("48 item") << 48 << 50;
    QTest::newRow("49 item") << 49 << 50;
    QTest::newRow("50 item") << 50 << 51;
}

void TestGriglia::righeRiempitive() {
    QFETCH(int, item);
    QFETCH(int, righe);
    Banco b;
    QStringList titoli;
    for (int i = 0; i < item; ++i) {
        titoli.append(QString::number(i));
    }
    b.Riempi(titoli);
    QCOMPARE(b.griglia->Righe(), righe);
    QCOMPARE(b.griglia->ChiaveRiga(item), QString::number(item - 1));
    // The last row is a filler only while the items end before it. With 48 items row 49 comes
    // after them and has key "-1"; with 49 the same row holds the last item, key "48".
    QCOMPARE(b.griglia->ChiaveRiga(righe - 1),
             righe - 1 > item ? QStringLiteral("-1") : QString::number(item - 1));
    QVERIFY(b.RigaSelezionata(1));
}

void TestGriglia::celleLunghe_data() {
    QTest::addColumn<QString>("descrizione");
    QTest::addColumn<QString>("cella");

    // One line is 49 letters plus CR LF, 51 characters. Nine of them are 459, and 41 more make
    // exactly 500, the longest description still shown whole with its line breaks.
    const QString riga = QString(49, u'a') + QStringLiteral("\r\n");
    QTest::newRow("fino a 500 caratteri, intera")
        << riga.repeated(9) + QString(41, u'b')
        << QStringLiteral("T\r\n") + riga.repeated(9) + QString(41, u'b');
    // Each CR LF of the 500 characters is one blank.
    const QString unaRiga = (QString(49, u'a') + u' ').repeated(9) + QString(41, u'a');
    // The two leading blanks are trimmed before the count, so the first 500 characters again end
    // 41 letters into the tenth line. The cell shows 491 of them before the ellipsis, as each of
    // the nine CR LF pairs becomes one blank.
    QTest::newRow("oltre, i primi 500 su una riga")
        << QStringLiteral("  ") + riga.repeated(10) + QStringLiteral("coda")
        << QStringLiteral("T\r\n") + unaRiga + QStringLiteral("…");
    // The cut is made before the tab is widened: "x", the tab, "y" and LF are 4 characters, which
    // leaves room for 496 of the z. The tab then shows as four blanks and the LF as one.
    QTest::newRow("a capo LF e tabulazioni")
        << (QStringLiteral("x\ty\n") + QString(600, u'z'))
        << QStringLiteral("T\r\nx    y ") + QString(496, u'z') + QStringLiteral("…");
}

// A long description shows as its beginning on one line; the item keeps the whole text.
void TestGriglia::celleLunghe() {
    QFETCH(QString, descrizione);
    QFETCH(QString, cella);
    Banco b;
    b.Tabella([&descrizione](ItemTable& items) {
        items.Ridimensiona(1);
        items.ImpostaValore(ItemTable::ColTitolo, 0, QStringLiteral("T"));
        items.ImpostaValore(ItemTable::ColDescrizione, 0, descrizione);
    });
    b.comandi->CaricaGriglia(false);
    QCOMPARE(b.griglia->TestoCella(1, 1), cella);
    // The shortening is for display only; a command that took the text back from the cell would
    // lose the rest of the description.
    QCOMPARE(b.tabella.Valore(ItemTable::ColDescrizione, 0), descrizione);
}

void TestGriglia::celle() {
    Banco b;
    // Five items for the cases of the date cell: a readable date, a word, a word with a tab, no
    // date and a blank one. Item 0 also has blanks around its texts and a tab in its title.
    b.Tabella([](ItemTable& items) {
        items.Ridimensiona(5);
        items.ImpostaValore(ItemTable::ColTitolo, 0, QStringLiteral("  Titolo\tcon tab  "));
        items.ImpostaValore(ItemTable::ColDescrizione, 0, QStringLiteral(" Riga 1\r\nRiga 2 "));
        items.ImpostaValore(ItemTable::ColData, 0, QStringLiteral("Sat, 11 Jun 2005 13:00:00 GMT"));
        items.ImpostaValore(ItemTable::ColData, 1, QStringLiteral("domani"));
        items.ImpostaValore(ItemTable::ColData, 2, QStringLiteral("oggi\tdomani"));
        items.ImpostaValore(ItemTable::ColData, 4, QStringLiteral(" "));
    });
    b.comandi->CaricaGriglia(false);

    // 13:00 GMT shows as 15:00 because the cell gives local time, two hours ahead in June. A date
    // that cannot be read is shown as it was written, like "domani" below.
    QCOMPARE(b.griglia->TestoCella(1, 0), QStringLiteral("11/06/2005 15:00:00"));
    // Title and description are trimmed each on its own and then joined with CR LF, with four
    // blanks for the tab. TestoCella returns the breaks as CR LF, while the model below gives the
    // view plain LF for the same cell.
    QCOMPARE(b.griglia->TestoCella(1, 1), QStringLiteral("Titolo    con tab\r\nRiga 1\r\nRiga 2"));
    QCOMPARE(b.griglia->model()->data(b.griglia->model()->index(0, 1)).toString(),
             QStringLiteral("Titolo    con tab\nRiga 1\nRiga 2"));
    QCOMPARE(b.griglia->TestoCella(2, 0), QStringLiteral("domani"));
    // An unreadable date with a tab stays in its own cell, the key in its column.
    QCOMPARE(b.griglia->TestoCella(3, 0), QStringLiteral("oggi    domani"));
    QCOMPARE(b.griglia->ChiaveRiga(3), QStringLiteral("2"));
    // An item without a date shows none; a blank date is the zero date.
    QCOMPARE(b.griglia->TestoCella(4, 0), QString());
    QCOMPARE(b.griglia->TestoCella(5, 0), QStringLiteral("30/12/1899 00:00:00"));
    // The table itself is not touched by the display.
    QCOMPARE(b.tabella.Valore(ItemTable::ColTitolo, 0), QStringLiteral("  Titolo\tcon tab  "));
}

// The rows read the table when shown: until the rebuild that follows every change, a row past
// the table's end shows nothing, paints, and ties to no item.
void TestGriglia::rigaOltreLaTabella() {
    Banco b;
    b.Riempi(QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    {
        // The grid is not told.
        const QSignalBlocker muto(b.documento);
        // With the document's signals blocked the grid misses the deletion: it keeps three item
        // rows over a table of two. The blocker lives only in this inner scope, so signals work
        // again for the checks below.
        b.documento.EliminaItem(2);
    }
    QVERIFY(b.griglia->TestoCella(2, 1).startsWith(QStringLiteral("B\r\n")));
    QCOMPARE(b.griglia->TestoCella(3, 0), QString());
    QCOMPARE(b.griglia->TestoCella(3, 1), QString());
    // The key is empty here, unlike the "-1" of a filler, yet ChiaveSelezionata turns both into
    // -1. Code that compares a row's key with "-1" alone would take this row for an item.
    QCOMPARE(b.griglia->ChiaveRiga(3), QString());
    // Grabbing the widget makes it paint its rows, the one past the end of the table included.
    QVERIFY(!b.griglia->grab().isNull());
    GUI::SelezionaRiga(*b.griglia, 3);
    QCOMPARE(b.comandi->ChiaveSelezionata(), -1);
}

void TestGriglia::modificaSalva() {
    Banco b;
    b.Riempi(QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    const QDateTime dataUltimo = ModGlobale::DataUltimoItem();
    // Grid rows start at 1 and item keys at 0, so row 3 is item 2. The same shift applies wherever
    // a test goes from a row to a table index.
    GUI::SelezionaRiga(*b.griglia, 3);
    QCOMPARE(b.comandi->ChiaveSelezionata(), 2);
    AlDialogo([](FrmEditFeed& dialogo) {
        // The dialog has to open with the values of the selected item; this is checked before
        // Compila replaces them.
        QCOMPARE(dialogo.findChild<QLineEdit*>(QStringLiteral("txtTitolo"))->text(),
                 QStringLiteral("C"));
        QCOMPARE(dialogo.findChild<QLineEdit*>(QStringLiteral("txtAutore"))->text(),
                 QStringLiteral("a C"));
        Compila(dialogo, QStringLiteral("C2"), QStringLiteral("http://c2"),
                QDateTime(QDate(2006, 1, 2), QTime(3, 4, 5)));
        Premi(dialogo, "cmdSalva");
    });
    b.comandi->cmdModifica_Click();

    QCOMPARE(b.Titoli(),
             (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C2")}));
    QCOMPARE(b.tabella.Valore(ItemTable::ColLink, 2), QStringLiteral("http://c2"));
    QCOMPARE(b.tabella.Valore(ItemTable::ColDescrizione, 2), QStringLiteral("Descrizione"));
    QCOMPARE(b.tabella.Valore(ItemTable::ColAutore, 2), QStringLiteral("Autore"));
    // In January local time is one hour ahead of UTC, so the offset differs from the +0200 of the
    // June dates: it is taken for the date typed, not for today.
    QCOMPARE(b.tabella.Valore(ItemTable::ColData, 2),
             QStringLiteral("Mon, 02 Jan 2006 03:04:05 +0100"));
    // An edit keeps the guid, even though the date that a new item's guid starts with has changed.
    // Feed readers use the guid to recognise an item, so a new one would make it look unread.
    QCOMPARE(b.tabella.Valore(ItemTable::ColGuid, 2), QStringLiteral("g C"));
    QCOMPARE(b.tabella.Valore(ItemTable::ColTitolo, 1), QStringLiteral("B"));
    QCOMPARE(b.griglia->TestoCella(3, 0), QStringLiteral("02/01/2006 03:04:05"));
    QVERIFY(b.RigaSelezionata(3));
    // Only adding an item sets the date offered for the next one; saving an edit leaves it alone.
    QCOMPARE(ModGlobale::DataUltimoItem(), dataUltimo);
    QCOMPARE(b.modificato.count(), 1);
}

void TestGriglia::modificaAnnulla() {
    Banco b;
    b.Riempi(QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    GUI::SelezionaRiga(*b.griglia, 3);
    const QString contenuto = b.griglia->TestoCella(3, 1);
    AlDialogo([](FrmEditFeed& dialogo) {
        dialogo.findChild<QLineEdit*>(QStringLiteral("txtTitolo"))->setText(QStringLiteral("X"));
        Premi(dialogo, "cmdAnnulla");
    });
    b.comandi->cmdModifica_Click();
    QCOMPARE(b.Titoli(),
             (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    QCOMPARE(b.tabella.Valore(ItemTable::ColData, 2),
             QStringLiteral("Sat, 11 Jun 2005 13:00:00 GMT"));
    QCOMPARE(b.griglia->TestoCella(3, 1), contenuto);
    QVERIFY(b.RigaSelezionata(3));
    // Opening the dialog and cancelling it must not mark the document as changed, even though a
    // field was typed in.
    QCOMPARE(b.modificato.count(), 0);
}

void TestGriglia::modificaDoppioClic() {
    Banco b;
    b.Riempi(QStringList{QStringLiteral("A"), QStringLiteral("B")});
    QString titoloMostrato;
    // The title is stored and compared after the double-click. If no dialog opens it stays empty,
    // and the comparison at the end fails.
    AlDialogo([&titoloMostrato](FrmEditFeed& dialogo) {
        titoloMostrato = dialogo.findChild<QLineEdit*>(QStringLiteral("txtTitolo"))->text();
        Premi(dialogo, "cmdAnnulla");
    });
    // A real double-click starts with a click; QTest sends only the second half.
    QTest::mouseClick(b.griglia->viewport(), Qt::LeftButton, Qt::NoModifier, b.CentroRiga(2));
    QTest::mouseDClick(b.griglia->viewport(), Qt::LeftButton, Qt::NoModifier, b.CentroRiga(2));
    QCOMPARE(titoloMostrato, QStringLiteral("B"));
}

// After a deletion the selection goes to the row before the deleted one, or stays on row 1 if
// there is none: key 2 was in row 3 and leaves row 2 selected, keys 1 and 0 both leave row 1.
// Deleting the only item leaves row 1 as a filler.
void TestGriglia::cancella_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("chiave");
    QTest::addColumn<QStringList>("rimasti");
    QTest::addColumn<int>("selezionata");
    const QStringList abc{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    QTest::newRow("primo") << 3 << 0 << QStringList{QStringLiteral("B"), QStringLiteral("C")} << 1;
    QTest::newRow("centrale") << 3 << 1 << QStringList{QStringLiteral("A"), QStringLiteral("C")}
                              << 1;
    QTest::newRow("ultimo") << 3 << 2 << QStringList{QStringLiteral("A"), QStringLiteral("B")} << 2;
    QTest::newRow("unico") << 1 << 0 << QStringList() << 1;
}

void TestGriglia::cancella() {
    QFETCH(int, item);
    QFETCH(int, chiave);
    QFETCH(QStringList, rimasti);
    QFETCH(int, selezionata);
    Banco b;
    b.Riempi(
        QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}.mid(0, item));
    // The key selects the row, and below it also picks the title that the question has to name.
    GUI::SelezionaRiga(*b.griglia, static_cast<qint16>(chiave + 1));
    b.dialoghi.AccodaRisposta(RispostaMessaggio::Si);
    b.comandi->cmdCancella_Click();

    QCOMPARE(b.dialoghi.Box_().size(), 1);
    const DialoghiScriptati::Box box = b.dialoghi.Box_().at(0);
    QCOMPARE(box.testo,
             QStringLiteral("Si desidera cancellare realmente l'item \"%1\"?")
                 .arg(QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}.at(
                     chiave)));
    QCOMPARE(box.titolo, QStringLiteral("Attenzione"));
    QCOMPARE(box.icona, IconaMessaggio::Domanda);
    QCOMPARE(box.pulsanti, PulsantiMessaggio::SiNo);
    QCOMPARE(b.Titoli(), rimasti);
    QCOMPARE(b.tabella.NumeroRighe(), static_cast<int>(rimasti.size()));
    QCOMPARE(b.griglia->Righe(), 50);
    // The fillers close up behind the items that are left, and the total stays at 50 rows.
    QCOMPARE(b.griglia->ChiaveRiga(static_cast<int>(rimasti.size()) + 1), QStringLiteral("-1"));
    QVERIFY(b.RigaSelezionata(selezionata));
    QCOMPARE(b.modificato.count(), 1);
}

void TestGriglia::cancellaNo() {
    Banco b;
    b.Riempi(QStringList{QStringLiteral("A"), QStringLiteral("B")});
    GUI::SelezionaRiga(*b.griglia, 2);
    b.dialoghi.AccodaRisposta(RispostaMessaggio::No);
    b.comandi->cmdCancella_Click();
    QCOMPARE(b.Titoli(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    QVERIFY(b.RigaSelezionata(2));
    QCOMPARE(b.modificato.count(), 0);
}

// The columns da and a are grid rows from 1, while the names of the first two cases count items
// from 0. The dragged item takes the place of the one it is dropped on: A dropped on C gives B, C,
// A. The row under the pointer ends up selected even where nothing moves.
void TestGriglia::trascina_data() {
    QTest::addColumn<int>("da");
    QTest::addColumn<int>("a");
    QTest::addColumn<bool>("bordo");
    QTest::addColumn<QStringList>("ordine");
    QTest::addColumn<int>("selezionata");
    QTest::newRow("0 su 2") << 1 << 3 << false
                            << QStringList{QStringLiteral("B"), QStringLiteral("C"),
                                           QStringLiteral("A")}
                            << 3;
    QTest::newRow("2 su 0") << 3 << 1 << false
                            << QStringList{QStringLiteral("C"), QStringLiteral("A"),
                                           QStringLiteral("B")}
                            << 1;
    QTest::newRow("su una riga riempitiva")
        << 1 << 4 << false
        << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")} << 4;
    QTest::newRow("rilascio vicino al bordo")
        << 1 << 3 << true
        << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")} << 3;
    QTest::newRow("da una riga riempitiva")
        << 4 << 1 << false
        << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")} << 1;
    QTest::newRow("sulla stessa riga")
        << 2 << 2 << false
        << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")} << 2;
}

void TestGriglia::trascina() {
    QFETCH(int, da);
    QFETCH(int, a);
    QFETCH(bool, bordo);
    QFETCH(QStringList, ordine);
    QFETCH(int, selezionata);
    Banco b;
    b.Riempi(QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    QWidget* viewport = b.griglia->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, b.CentroRiga(da));
    // A small move inside the pressed row starts the drag there; only the next one carries it to
    // the target row.
    QTest::mouseMove(viewport, b.CentroRiga(da) + QPoint(0, 5));
    QTest::mouseMove(viewport, b.CentroRiga(a));
    QPoint rilascio = b.CentroRiga(a);
    if (bordo) {
        // 4 pixels from the grid's left edge are 60 twips, within the 100 twips of the edge.
        rilascio.setX(viewport->mapFrom(b.griglia, QPoint(4, 0)).x());
        QTest::mouseMove(viewport, rilascio);
        QCOMPARE(b.griglia->PuntatoreMouse(), Griglia::Puntatore::Vietato);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, rilascio);

    // A refused drop leaves the table as it was, though the selection has followed the pointer.
    // The pointer's shape has to be back to normal in either case.
    QCOMPARE(b.Titoli(), ordine);
    QVERIFY(b.RigaSelezionata(selezionata));
    QCOMPARE(b.griglia->PuntatoreMouse(), Griglia::Puntatore::Predefinito);
    const bool spostato =
        ordine != QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    QCOMPARE(b.modificato.count(), spostato ? 1 : 0);
    if (spostato) {
        // The grid shows the new order, each row tied to its item.
        for (int i = 0; i < ordine.size(); ++i) {
            // The CR closes the title, so the check matches the entire title and not just its
            // first letter.
            QVERIFY(b.griglia->TestoCella(i + 1, 1).startsWith(ordine.at(i) + u'\r'));
            QCOMPARE(b.griglia->ChiaveRiga(i + 1), QString::number(i));
        }
    }
}

void TestGriglia::trascinaPuntatore() {
    Banco b;
    b.Riempi(QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    QWidget* viewport = b.griglia->viewport();
    QCOMPARE(b.griglia->PuntatoreMouse(), Griglia::Puntatore::Predefinito);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, b.CentroRiga(2));
    QTest::mouseMove(viewport, b.CentroRiga(2) + QPoint(0, 3));
    // The tag takes the key of the item being dragged, here B from row 2, key 1. It keeps naming
    // that item while the selected row changes with the pointer.
    QCOMPARE(b.griglia->Tag(), QStringLiteral("1"));
    QCOMPARE(b.griglia->PuntatoreMouse(), Griglia::Puntatore::Trascina);
    QCOMPARE(viewport->cursor().shape(), Qt::DragMoveCursor);
    QTest::mouseMove(viewport, b.CentroRiga(5));
    // Row 5 is a filler, so a drop is refused there, but the selection still follows. Going back
    // over an item allows the drop again, so the state is worked out anew as the pointer moves.
    QCOMPARE(b.griglia->PuntatoreMouse(), Griglia::Puntatore::Vietato);
    QCOMPARE(viewport->cursor().shape(), Qt::ForbiddenCursor);
    QVERIFY(b.RigaSelezionata(5));
    QTest::mouseMove(viewport, b.CentroRiga(1));
    QCOMPARE(b.griglia->PuntatoreMouse(), Griglia::Puntatore::Trascina);
    QVERIFY(b.RigaSelezionata(1));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, b.CentroRiga(1));
    QCOMPARE(b.Titoli(),
             (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
    QCOMPARE(viewport->cursor().shape(), Qt::ArrowCursor);
    // The tag keeps the last drag's key.
    QCOMPARE(b.griglia->Tag(), QStringLiteral("1"));

    // A drag from a filler row never allows a drop.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, b.CentroRiga(5));
    QTest::mouseMove(viewport, b.CentroRiga(5) + QPoint(0, 3));
    QCOMPARE(b.griglia->Tag(), QStringLiteral("-1"));
    QTest::mouseMove(viewport, b.CentroRiga(2));
    // Row 2 holds an item, yet the drop is refused because the drag started from key -1. Source
    // and target both have to be items.
    QCOMPARE(b.griglia->PuntatoreMouse(), Griglia::Puntatore::Vietato);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, b.CentroRiga(2));
    QCOMPARE(b.modificato.count(), 1);

    // Held below the grid, the drag takes the next row and scrolls it into sight.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, b.CentroRiga(1));
    // rowAt gives the view's row at the bottom pixel, counted from 0; adding 1 makes it a grid
    // row.
    const int ultimaVisibile = b.griglia->rowAt(viewport->height() - 1) + 1;
    const QPoint sotto(150, viewport->height() + 10);
    QTest::mouseMove(viewport, sotto);
    QVERIFY(b.RigaSelezionata(ultimaVisibile + 1));
    QVERIFY(b.griglia->RigaVisibile(ultimaVisibile + 1));
    QVERIFY(b.griglia->PrimaRigaVisibile() > 1);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, sotto);
    // The three items take up only the first 180 pixels, so the row reached below the grid is a
    // filler and the release moves nothing.
    QCOMPARE(b.Titoli(),
             (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
}

void TestGriglia::menuContestuale() {
    Banco b;
    b.Riempi(QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    GUI::SelezionaRiga(*b.griglia, 2);
    QSignalSpy menu(b.griglia, &Griglia::MenuContestualeRichiesto);
    QWidget* viewport = b.griglia->viewport();
    QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, b.CentroRiga(3));
    QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, b.CentroRiga(3));
    QCOMPARE(menu.count(), 1);
    // The signal carries a position on the screen, not in the viewport, because that is what a
    // popup menu is opened at.
    QCOMPARE(menu.at(0).at(0).toPoint(), viewport->mapToGlobal(b.CentroRiga(3)));
    // A right click on row 3 leaves row 2 selected, so the menu's commands act on the row chosen
    // before and not on the one under the pointer. A right click on the header asks for the menu
    // as well.
    QVERIFY(b.RigaSelezionata(2));
    QWidget* intestazione = b.griglia->horizontalHeader()->viewport();
    QTest::mouseClick(intestazione, Qt::RightButton, Qt::NoModifier, QPoint(20, 5));
    QCOMPARE(menu.count(), 2);
    QVERIFY(b.RigaSelezionata(2));
    QCOMPARE(b.comandi->ChiaveSelezionata(), 1);
}

void TestGriglia::tastiera() {
    Banco b;
    b.Riempi(QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    b.griglia->setFocus();
    QTest::keyClick(b.griglia, Qt::Key_Down);
    QVERIFY(b.RigaSelezionata(2));
    QCOMPARE(b.comandi->ChiaveSelezionata(), 1);
    QTest::keyClick(b.griglia, Qt::Key_Down);
    QTest::keyClick(b.griglia, Qt::Key_Down);
    // The arrow keys go on past the last item into the fillers, where there is no key, so commands
    // reached from the keyboard need the same check for -1.
    QVERIFY(b.RigaSelezionata(4));
    QCOMPARE(b.comandi->ChiaveSelezionata(), -1);

    // A row out of sight is scrolled to the top; one in sight stays where it is.
    GUI::SelezionaRiga(*b.griglia, 30);
    QCOMPARE(b.griglia->PrimaRigaVisibile(), 30);
    GUI::SelezionaRiga(*b.griglia, 31);
    QCOMPARE(b.griglia->PrimaRigaVisibile(), 30);
    QVERIFY(b.RigaSelezionata(31));
}

// Both positions count from 0, and a is where the item ends up, not the gap it is dropped in: with
// 1 and 3, B is taken out of ABCD and put back as the fourth, ACDB.
void TestGriglia::spostaItem_data() {
    QTest::addColumn<int>("da");
    QTest::addColumn<int>("a");
    QTest::addColumn<QString>("ordine");
    QTest::newRow("0 a 2") << 0 << 2 << QStringLiteral("BCAD");
    QTest::newRow("3 a 0") << 3 << 0 << QStringLiteral("DABC");
    QTest::newRow("1 a 3") << 1 << 3 << QStringLiteral("ACDB");
}

void TestGriglia::spostaItem() {
    QFETCH(int, da);
    QFETCH(int, a);
    QFETCH(QString, ordine);
    Banco b;
    b.Riempi(QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                         QStringLiteral("D")});
    b.comandi->SpostaItem(da, a);
    QCOMPARE(b.Titoli().join(QString()), ordine);
    QCOMPARE(b.tabella.Conteggio(), 4);
    // Each row moves whole.
    const int riga = static_cast<int>(ordine.indexOf(u'A'));
    // SpostaItem has to carry the other columns along with the title. The guid "g A" is looked up
    // where A should now be.
    QCOMPARE(b.tabella.Valore(ItemTable::ColGuid, riga), QStringLiteral("g A"));
}

void TestGriglia::identificativo() {
    const QRegularExpression forma(QStringLiteral("^\\{([A-Z0-9]{4}-){7}[A-Z0-9]{4}\\}$"));
    QSet<QString> visti;
    for (int i = 0; i < 200; ++i) {
        const QString id = ModGlobale::NuovoIdentificativo();
        // Eight groups of 4 characters, 7 dashes and 2 braces make 41. The dash positions below
        // count from 1, with the brace first: the first group takes 2 to 5 and the first dash is
        // at 6.
        QCOMPARE(id.size(), 41);
        QCOMPARE(id.front(), u'{');
        QCOMPARE(id.back(), u'}');
        for (int posizione : {6, 11, 16, 21, 26, 31, 36}) {
            QCOMPARE(id.at(posizione - 1), u'-');
        }
        QVERIFY2(forma.match(id).hasMatch(), qPrintable(id));
        visti.insert(id);
    }
    QCOMPARE(visti.size(), 200);
}

void TestGriglia::numeroCasuale() {
    bool minimo = false;
    bool massimo = false;
    // Both ends of the range have to turn up. If the 36 values are equally likely, the chance that
    // a given one is missing from 5000 draws is (35/36)^5000, under 1 in 10^60, so a failure means
    // that an end is excluded.
    for (int i = 0; i < 5000; ++i) {
        const int n = ModGlobale::NumeroCasuale(0, 35);
        QVERIFY(n >= 0 && n <= 35);
        minimo = minimo || n == 0;
        massimo = massimo || n == 35;
    }
    QVERIFY(minimo && massimo);
    // A range of one value and one below zero show that the result is shifted by the lower bound
    // and that equal bounds are accepted.
    QCOMPARE(ModGlobale::NumeroCasuale(7, 7), 7);
    const int n = ModGlobale::NumeroCasuale(-3, -1);
    QVERIFY(n >= -3 && n <= -1);
}

void TestGriglia::grandeTabella() {
    Banco b;
    b.Tabella([](ItemTable& items) {
        items.Ridimensiona(ItemTable::MassimoItem);
        for (int i = 0; i < ItemTable::MassimoItem; ++i) {
            items.ImpostaValore(ItemTable::ColTitolo, i, QString::number(i));
            items.ImpostaValore(ItemTable::ColData, i,
                                QStringLiteral("Sat, 11 Jun 2005 13:00:00 GMT"));
        }
    });
    QElapsedTimer tempo;
    tempo.start();
    b.comandi->CaricaGriglia(false);
    // The time is only printed; no limit is checked, so a slow machine does not fail the test.
    qInfo("CaricaGriglia di %d item: %lld ms", ItemTable::MassimoItem,
          static_cast<long long>(tempo.elapsed()));
    QCOMPARE(b.griglia->Righe(), ItemTable::MassimoItem + 1);
    // The last key is one less than the count of items, which makes the maximum 32767. That is
    // also the largest row that fits the 16-bit number used for SelezionaRiga elsewhere in these
    // tests.
    QCOMPARE(b.griglia->ChiaveRiga(ItemTable::MassimoItem), QStringLiteral("32766"));
    GUI::SelezionaRiga(*b.griglia, ItemTable::MassimoItem);
    // The last row cannot be brought to the top as there is nothing below it, so the view stops at
    // the end of its scroll range. The scroll bar counts rows from 0 and the grid from 1, hence
    // the 1 added.
    QCOMPARE(b.griglia->PrimaRigaVisibile(), b.griglia->verticalScrollBar()->maximum() + 1);
    QVERIFY(b.griglia->RigaVisibile(ItemTable::MassimoItem));
    QVERIFY(b.RigaSelezionata(ItemTable::MassimoItem));
}

void TestGriglia::finestraPrincipale() {
    // Created before the window, so that boxes opened by the window's own commands are answered
    // from this queue.
    DialoghiScriptati dialoghi;
    FrmMain finestra;
    finestra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&finestra));
    auto* griglia = finestra.findChild<Griglia*>(QStringLiteral("Griglia"));
    QVERIFY(griglia != nullptr);
    QCOMPARE(griglia->Righe(), 50);
    QVERIFY(!finestra.DocumentoModificato());

    AlDialogo([](FrmEditFeed& dialogo) {
        // The dialog has to belong to the main window, which keeps it in front of that window
        // while it is open.
        QCOMPARE(dialogo.parentWidget()->objectName(), QStringLiteral("FrmMain"));
        Compila(dialogo, QStringLiteral("Dalla finestra"), QStringLiteral("http://a/f"),
                QDateTime(QDate(2005, 6, 12), QTime(15, 0)));
        Premi(dialogo, "cmdSalva");
    });
    QTest::mouseClick(finestra.findChild<QPushButton*>(QStringLiteral("cmdAggiungi")),
                      Qt::LeftButton);
    QCOMPARE(finestra.Items().Conteggio(), 1);
    QCOMPARE(griglia->ChiaveRiga(1), QStringLiteral("0"));
    QVERIFY(finestra.DocumentoModificato());

    QString titoloMostrato;
    AlDialogo([&titoloMostrato](FrmEditFeed& dialogo) {
        titoloMostrato = dialogo.findChild<QLineEdit*>(QStringLiteral("txtTitolo"))->text();
        Premi(dialogo, "cmdAnnulla");
    });
    // The action works on the selected row, which after the adding above is row 1 with the new
    // item.
    finestra.findChild<QAction*>(QStringLiteral("mnEditFeed"))->trigger();
    QCOMPARE(titoloMostrato, QStringLiteral("Dalla finestra"));

    // A right click opens the window's "&Contenuto" menu over the grid.
    const QPoint punto(100, griglia->rowViewportPosition(0) + 10);
    QTest::mousePress(griglia->viewport(), Qt::RightButton, Qt::NoModifier, punto);
    QTest::mouseRelease(griglia->viewport(), Qt::RightButton, Qt::NoModifier, punto);
    // The menu has to open without waiting for a choice: if it ran its own loop, the release above
    // would not return. It is closed again below so that the popup does not take the click on
    // cmdCancella.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    QCOMPARE(menu->title(), QStringLiteral("&Contenuto"));
    menu->close();

    dialoghi.AccodaRisposta(RispostaMessaggio::Si);
    QTest::mouseClick(finestra.findChild<QPushButton*>(QStringLiteral("cmdCancella")),
                      Qt::LeftButton);
    QCOMPARE(finestra.Items().Conteggio(), 0);
    QCOMPARE(griglia->ChiaveRiga(1), QStringLiteral("-1"));
}

namespace {
// Five titles of one letter, so that the result of Ordine can be read as a word and compared with
// ABCDE.
const QStringList Cinque{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                         QStringLiteral("D"), QStringLiteral("E")};
} // namespace

// Ctrl adds and removes single rows, Shift takes the rows between; releasing a key keeps them.
void TestGriglia::selezioneMultipla() {
    Banco b;
    b.Riempi(Cinque);
    b.Clic({2}, Qt::NoModifier);
    b.Clic({4}, Qt::ControlModifier);
    QCOMPARE(b.griglia->RigheSelezionate(), (QList<int>{2, 4}));
    QCOMPARE(b.comandi->ChiaviSelezionate(), (std::vector<int>{1, 3}));
    // Ctrl on a selected row removes it but still makes it the row last clicked, so the Shift
    // click below selects from 2 and not from 4.
    b.Clic({2}, Qt::ControlModifier);
    QCOMPARE(b.griglia->RigheSelezionate(), (QList<int>{4}));
    // Shift takes the rows from the one last clicked.
    b.Clic({5}, Qt::ShiftModifier);
    QCOMPARE(b.griglia->RigheSelezionate(), (QList<int>{2, 3, 4, 5}));
    b.Clic({1}, Qt::NoModifier);
    QTest::keyClick(b.griglia, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(b.griglia, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(b.griglia->RigheSelezionate(), (QList<int>{1, 2, 3}));
    // Filler rows are no items.
    b.Clic({7}, Qt::ShiftModifier);
    // The range runs from row 1 to 7, of which 6 and 7 are fillers. ChiaviSelezionate leaves those
    // out and gives the keys in rising order, so the commands receive only indexes that exist in
    // the table.
    QCOMPARE(b.comandi->ChiaviSelezionate(), (std::vector<int>{0, 1, 2, 3, 4}));
    // A plain click chooses one row again, and nothing was dragged.
    b.Clic({3}, Qt::NoModifier);
    QVERIFY(b.RigaSelezionata(3));
    QCOMPARE(b.Ordine(), QStringLiteral("ABCDE"));
}

// Several rows are deleted after one question that counts them, as one step.
void TestGriglia::cancellaPiu() {
    Banco b;
    b.Riempi(Cinque);
    b.Clic({2}, Qt::NoModifier);
    b.Clic({4, 5}, Qt::ControlModifier);
    b.dialoghi.AccodaRisposta(RispostaMessaggio::Si);
    b.comandi->cmdCancella_Click();
    QCOMPARE(b.dialoghi.Box_().size(), 1);
    QCOMPARE(b.dialoghi.Box_().at(0).testo,
             QStringLiteral("Si desidera cancellare realmente i 3 item selezionati?"));
    QCOMPARE(b.Ordine(), QStringLiteral("AC"));
    // The selection goes to the row before the first one deleted, the same rule as for a single
    // item.
    QVERIFY(b.RigaSelezionata(1));
    QCOMPARE(b.documento.Cronologia().Numero(), 1);

    b.documento.Cronologia().Annulla();
    QCOMPARE(b.Ordine(), QStringLiteral("ABCDE"));
    // Undoing brings back the selected rows along with the items, so a user can repeat or correct
    // the command at once. The second question below relies on these three rows being selected.
    QCOMPARE(b.griglia->RigheSelezionate(), (QList<int>{2, 4, 5}));

    // Answered No: nothing goes.
    b.dialoghi.AccodaRisposta(RispostaMessaggio::No);
    b.comandi->cmdCancella_Click();
    QCOMPARE(b.Ordine(), QStringLiteral("ABCDE"));
}

void TestGriglia::spostaDiUno_data() {
    QTest::addColumn<QList<int>>("righe");
    QTest::addColumn<bool>("su");
    QTest::addColumn<QString>("ordine");
    QTest::addColumn<QList<int>>("selezionate");
    // The names say which rows go up or down. A row already at the end it is pushed towards stays
    // where it is, and no step to undo is recorded for it.
    QTest::newRow("una su") << QList<int>{2} << true << QStringLiteral("BACDE") << QList<int>{1};
    QTest::newRow("la prima su") << QList<int>{1} << true << QStringLiteral("ABCDE")
                                 << QList<int>{1};
    QTest::newRow("due giù") << QList<int>{2, 3} << false << QStringLiteral("ADBCE")
                             << QList<int>{3, 4};
    QTest::newRow("l'ultima giù") << QList<int>{5} << false << QStringLiteral("ABCDE")
                                  << QList<int>{5};
    // Rows apart move together, after the row below the last of them.
    QTest::newRow("separate giù") << QList<int>{1, 3} << false << QStringLiteral("BDACE")
                                  << QList<int>{3, 4};
    // Upwards the rows land together before the one above the first of them: C and E from rows 3
    // and 5 go before B, which gives ACEBD with rows 2 and 3 selected.
    QTest::newRow("separate su") << QList<int>{3, 5} << true << QStringLiteral("ACEBD")
                                 << QList<int>{2, 3};
}

void TestGriglia::spostaDiUno() {
    QFETCH(QList<int>, righe);
    QFETCH(bool, su);
    QFETCH(QString, ordine);
    QFETCH(QList<int>, selezionate);
    Banco b;
    b.Riempi(Cinque);
    b.Clic({righe.front()}, Qt::NoModifier);
    // For a single row mid(1) is empty, and nothing more is clicked.
    b.Clic(righe.mid(1), Qt::ControlModifier);
    if (su) {
        b.ordine->mnSpostaSu_Click();
    } else {
        b.ordine->mnSpostaGiu_Click();
    }
    QCOMPARE(b.Ordine(), ordine);
    QCOMPARE(b.griglia->RigheSelezionate(), selezionate);
    const bool mosso = ordine != QStringLiteral("ABCDE");
    // However many rows move, there is one step; where nothing moves there is none, so that
    // Annulla does not appear to do nothing.
    QCOMPARE(b.documento.Cronologia().Numero(), mosso ? 1 : 0);
    if (mosso) {
        b.documento.Cronologia().Annulla();
        QCOMPARE(b.Ordine(), QStringLiteral("ABCDE"));
        QCOMPARE(b.griglia->RigheSelezionate(), righe);
    }
}

void TestGriglia::spostaInPosizione() {
    Banco b;
    b.Riempi(Cinque);
    b.Clic({3}, Qt::NoModifier);
    b.Clic({4}, Qt::ControlModifier);
    // Positions are counted from 1, as the prompt shows them. The number is queued first because
    // the command asks for it inside the call.
    b.dialoghi.AccodaNumero(1);
    b.ordine->mnSpostaInPosizione_Click();
    QCOMPARE(b.Ordine(), QStringLiteral("CDABE"));
    QCOMPARE(b.griglia->RigheSelezionate(), (QList<int>{1, 2}));
    QCOMPARE(b.dialoghi.Numeri().size(), 1);
    const RichiestaNumero richiesta = b.dialoghi.Numeri().at(0);
    QCOMPARE(richiesta.titolo, QStringLiteral("Sposta in posizione"));
    QCOMPARE(richiesta.testo, QStringLiteral("Posizione nel feed (da 1 a 4):"));
    QCOMPARE(richiesta.minimo, 1);
    // The position is where the first of the moved rows will stand. With 2 of 5 items moving it
    // can be 4 at most, 5 - 2 + 1, or the second would fall past the end. The value offered is 3,
    // where C stood.
    QCOMPARE(richiesta.massimo, 4);
    QCOMPARE(richiesta.valore, 3);
    // Cancelled: nothing moves.
    b.dialoghi.AccodaNumero(std::nullopt);
    b.ordine->mnSpostaInPosizione_Click();
    QCOMPARE(b.Ordine(), QStringLiteral("CDABE"));
    // Still one step: the cancelled prompt added none to the move before it.
    QCOMPARE(b.documento.Cronologia().Numero(), 1);
}

// The copy comes after its item with the date of now and a new guid, and is selected.
void TestGriglia::duplica() {
    Banco b;
    b.Riempi(Cinque);
    GUI::SelezionaRiga(*b.griglia, 2);
    // The text of the date holds whole seconds, so a copy made at 12:00:00.7 reads back as
    // 12:00:00, earlier than the moment it was made. Starting one second back allows for that.
    const QDateTime prima = QDateTime::currentDateTime().addSecs(-1);
    b.ordine->mnDuplicaFeed_Click();
    QCOMPARE(b.Ordine(), QStringLiteral("ABBCDE"));
    QVERIFY(b.RigaSelezionata(3));
    const QString data = b.tabella.Valore(ItemTable::ColData, 2);
    const QDateTime quando = ClsUTC().ToDate(data);
    QVERIFY2(quando >= prima && quando <= QDateTime::currentDateTime(), qPrintable(data));
    const QString guid = b.tabella.Valore(ItemTable::ColGuid, 2);
    // The date holds a "+" when local time is ahead of UTC, which a pattern would read as a
    // repetition, so it is escaped. The guid has to start with the copy's own date, not with that
    // of the item it was copied from.
    QVERIFY2(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(data) +
                                QStringLiteral(" \\{([A-Z0-9]{4}-){7}[A-Z0-9]{4}\\}$"))
                 .match(guid)
                 .hasMatch(),
             qPrintable(guid));
    QCOMPARE(b.tabella.Valore(ItemTable::ColDescrizione, 2), QStringLiteral("d B"));
    b.documento.Cronologia().Annulla();
    QCOMPARE(b.Ordine(), QStringLiteral("ABCDE"));
    // Without an item selected, the notice.
    GUI::SelezionaRiga(*b.griglia, 8);
    b.dialoghi.AccodaRisposta(RispostaMessaggio::Ok);
    b.ordine->mnDuplicaFeed_Click();
    QCOMPARE(b.dialoghi.Box_().back().testo,
             QStringLiteral("E' necessario selezionare un elemento dalla griglia."));
}

void TestGriglia::ordina() {
    Banco b;
    b.Riempi(QStringList{QStringLiteral("b"), QStringLiteral("C"), QStringLiteral("a")});
    // Only the dates are replaced; the titles from Riempi stay. The order by title and the order
    // by date differ, so the second sort cannot pass by leaving the rows alone.
    b.Tabella([](ItemTable& items) {
        items.ImpostaValore(ItemTable::ColData, 0, QStringLiteral("Sat, 11 Jun 2005 13:00:00 GMT"));
        items.ImpostaValore(ItemTable::ColData, 1, QStringLiteral("Mon, 13 Jun 2005 13:00:00 GMT"));
        items.ImpostaValore(ItemTable::ColData, 2, QStringLiteral("Sun, 12 Jun 2005 13:00:00 GMT"));
    });
    b.comandi->CaricaGriglia(false);
    b.ordine->mnOrdinaTitolo_Click();
    // Upper and lower case are sorted together: by character code C would come before a and b.
    QCOMPARE(b.Ordine(), QStringLiteral("abC"));
    b.ordine->mnOrdinaData_Click();
    // The newest date comes first: C of the 13th, a of the 12th, b of the 11th. Sorting the texts
    // would compare the names of the weekdays instead.
    QCOMPARE(b.Ordine(), QStringLiteral("Cab"));
    QCOMPARE(b.griglia->TestoCella(1, 0), QStringLiteral("13/06/2005 15:00:00"));
    QCOMPARE(b.documento.Cronologia().Numero(), 2);
    // Each sort is a step of its own, undone in reverse: first back to the order by title, then to
    // the order loaded.
    b.documento.Cronologia().Annulla();
    QCOMPARE(b.Ordine(), QStringLiteral("abC"));
    b.documento.Cronologia().Annulla();
    QCOMPARE(b.Ordine(), QStringLiteral("bCa"));
}

void TestGriglia::ricerca_data() {
    QTest::addColumn<QString>("ricerca");
    QTest::addColumn<QStringList>("mostrati");
    // Splits at the commas only, so a title with a blank such as "Il lago" stays in one piece.
    const auto lista = [](const char* testo) { return QString::fromUtf8(testo).split(u','); };
    QTest::newRow("titolo") << QStringLiteral("lago") << lista("Il lago");
    QTest::newRow("maiuscole") << QStringLiteral("LAGO") << lista("Il lago");
    QTest::newRow("descrizione") << QStringLiteral("neve") << lista("Monti,Il lago");
    QTest::newRow("autore") << QStringLiteral("rossi") << lista("Monti");
    QTest::newRow("link") << QStringLiteral("mare.it") << lista("Spiaggia");
    // The two blanks do not produce an empty word. The words may be found in different fields:
    // "neve" is in the description of "Il lago" and "bianchi" in its author.
    QTest::newRow("due parole") << QStringLiteral("neve  bianchi") << lista("Il lago");
    QTest::newRow("nessuno") << QStringLiteral("deserto") << QStringList();
    // A search of blanks alone has no words, so it hides nothing.
    QTest::newRow("vuota") << QStringLiteral("  ") << lista("Monti,Il lago,Spiaggia");
}

// The grid shows only the items whose title, description, author or link hold every word.
void TestGriglia::ricerca() {
    QFETCH(QString, ricerca);
    QFETCH(QStringList, mostrati);
    Banco b;
    b.Riempi(QStringList{QStringLiteral("Monti"), QStringLiteral("Il lago"),
                         QStringLiteral("Spiaggia")});
    b.Tabella([](ItemTable& items) {
        items.ImpostaValore(ItemTable::ColDescrizione, 0, QStringLiteral("<p>Neve fresca</p>"));
        items.ImpostaValore(ItemTable::ColAutore, 0, QStringLiteral("Rossi"));
        items.ImpostaValore(ItemTable::ColDescrizione, 1, QStringLiteral("Neve sulle rive"));
        items.ImpostaValore(ItemTable::ColAutore, 1, QStringLiteral("Bianchi"));
        items.ImpostaValore(ItemTable::ColLink, 2, QStringLiteral("http://mare.it/"));
    });
    b.comandi->CaricaGriglia(false);
    b.comandi->ImpostaRicerca(ricerca);
    QStringList visti;
    for (int riga = 1; riga < b.griglia->Righe(); ++riga) {
        const QString chiave = b.griglia->ChiaveRiga(riga);
        if (chiave != QLatin1String("-1")) {
            // The key is the item's position in the full table, not the row's place among those
            // shown, so it still finds the right title while other items are hidden.
            visti.append(b.tabella.Valore(ItemTable::ColTitolo, chiave.toInt()));
        }
    }
    QCOMPARE(visti, mostrati);
    // Hidden items are made up for with fillers, so the grid keeps its 50 rows. The search changes
    // only what is shown and leaves no step to undo.
    QCOMPARE(b.griglia->Righe(), 50);
    QCOMPARE(b.documento.Cronologia().Numero(), 0);
}

// While a search hides rows, the commands act on the rows shown, and the rows hidden keep
// their places around them.
void TestGriglia::comandiSuRigheMostrate() {
    Banco b;
    b.Riempi(QStringList{QStringLiteral("x1"), QStringLiteral("A"), QStringLiteral("x2"),
                         QStringLiteral("B"), QStringLiteral("x3")});
    b.comandi->ImpostaRicerca(QStringLiteral("x"));
    // The rows shown are x1, x2 and x3 with the keys 0, 2 and 4, so a row number no longer leads
    // to its item by taking away 1.
    QCOMPARE(b.griglia->ChiaveRiga(2), QStringLiteral("2"));
    GUI::SelezionaRiga(*b.griglia, 3);
    b.ordine->mnSpostaSu_Click();
    // Going up one row here means passing x2, the row shown above: x3 lands just before it in the
    // table, while the hidden A keeps its place after x1.
    QCOMPARE(b.Titoli().join(u','), QStringLiteral("x1,A,x3,x2,B"));
    QCOMPARE(b.griglia->ChiaveRiga(2), QStringLiteral("2"));
    QVERIFY(b.RigaSelezionata(2));

    // Rows 1 and 2, x1 and x3, are selected. In the table they are items 0 and 2, and the hidden A
    // between them must survive the deletion.
    b.Clic({1}, Qt::ShiftModifier);
    b.dialoghi.AccodaRisposta(RispostaMessaggio::Si);
    b.comandi->cmdCancella_Click();
    QCOMPARE(b.Titoli().join(u','), QStringLiteral("A,x2,B"));
    // The search is still on after the deletion, and x2 is the only one left that it finds, now
    // with key 1.
    QCOMPARE(b.griglia->ChiaveRiga(1), QStringLiteral("1"));
    QCOMPARE(b.griglia->ChiaveRiga(2), QStringLiteral("-1"));

    // An edit that the search no longer finds leaves the grid.
    b.comandi->ImpostaRicerca(QString());
    // An empty search brings back the hidden items: A, x2 and B take rows 1 to 3 with the keys 0
    // to 2.
    QCOMPARE(b.griglia->ChiaveRiga(3), QStringLiteral("2"));
}

// Through the window: the actions by name, Alt+Up and Alt+Down in the grid only, Ctrl+F and
// Esc in the search field.
void TestGriglia::comandiDallaFinestra() {
    DialoghiScriptati dialoghi;
    FrmMain finestra;
    finestra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&finestra));
    auto* griglia = finestra.findChild<Griglia*>(QStringLiteral("Griglia"));
    for (const QString& titolo :
         {QStringLiteral("Uno"), QStringLiteral("Due"), QStringLiteral("Tre")}) {
        ItemTable::Riga riga;
        riga.campi.at(ItemTable::ColTitolo) = titolo;
        // The items go straight into the document of the window and the grid is not loaded by
        // hand. It has to follow the document's changes on its own for the rows selected below to
        // exist.
        finestra.Documento().AggiungiItem(riga);
    }
    // Reads the titles from the window's table at each call, so that it can be used after every
    // command.
    const auto titoli = [&finestra] {
        QStringList tutti;
        for (int i = 0; i < finestra.Items().Conteggio(); ++i) {
            tutti.append(finestra.Items().Valore(ItemTable::ColTitolo, i));
        }
        return tutti.join(u',');
    };
    griglia->setFocus();
    GUI::SelezionaRiga(*griglia, 3);
    QTest::keyClick(griglia, Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(titoli(), QStringLiteral("Uno,Tre,Due"));
    QTest::keyClick(griglia, Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(titoli(), QStringLiteral("Uno,Due,Tre"));
    auto* data = finestra.findChild<QDateTimeEdit*>(QStringLiteral("txtData"));
    // With the focus on a date picker, Alt and the arrow must leave the items alone, although a
    // row is still selected in the grid.
    data->setFocus();
    QTest::keyClick(data, Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(titoli(), QStringLiteral("Uno,Due,Tre"));

    finestra.findChild<QAction*>(QStringLiteral("mnOrdinaTitolo"))->trigger();
    QCOMPARE(titoli(), QStringLiteral("Due,Tre,Uno"));
    finestra.findChild<QAction*>(QStringLiteral("mnAnnulla"))->trigger();
    QCOMPARE(titoli(), QStringLiteral("Uno,Due,Tre"));
    GUI::SelezionaRiga(*griglia, 1);
    finestra.findChild<QAction*>(QStringLiteral("mnDuplicaFeed"))->trigger();
    QCOMPARE(titoli(), QStringLiteral("Uno,Uno,Due,Tre"));
    // The copy just made is selected in row 2, so it is the one that moves. With one of four items
    // moving the last position allowed is 4, and the copy ends up last.
    dialoghi.AccodaNumero(4);
    finestra.findChild<QAction*>(QStringLiteral("mnSpostaInPosizione"))->trigger();
    QCOMPARE(titoli(), QStringLiteral("Uno,Due,Tre,Uno"));

    auto* cerca = finestra.findChild<QLineEdit*>(QStringLiteral("txtCerca"));
    // The search field exists from the start but stays hidden until Ctrl+F shows it and gives it
    // the focus.
    QVERIFY(cerca != nullptr && !cerca->isVisible());
    griglia->setFocus();
    QTest::keyClick(griglia, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(cerca->isVisible());
    QVERIFY(cerca->hasFocus());
    QTest::keyClicks(cerca, QStringLiteral("tr"));
    // The grid follows the text as it is typed, without Enter. Only "Tre" holds "tr", at position
    // 2 in the table, and a filler comes right after it.
    QCOMPARE(griglia->ChiaveRiga(1), QStringLiteral("2"));
    QCOMPARE(griglia->ChiaveRiga(2), QStringLiteral("-1"));
    // Esc has to clear the text as well as hide the field, or the grid would go on hiding items
    // with no sign of the reason. Row 4 with key 3 below shows that all four items are back.
    QTest::keyClick(cerca, Qt::Key_Escape);
    QVERIFY(!cerca->isVisible());
    QVERIFY(cerca->text().isEmpty());
    QVERIFY(griglia->hasFocus());
    QCOMPARE(griglia->ChiaveRiga(4), QStringLiteral("3"));
}

// Supplies a main that creates the QApplication the widgets need and runs the slots. The generated
// code is included after it because the class is defined in this source and not in a header.
QTEST_MAIN(TestGriglia)
#include "TestGriglia.moc"
