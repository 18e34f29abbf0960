// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialoghiScriptati.h"
#include "model/DocumentoRss.h"
#include "model/ItemTable.h"
#include "ui/Twips.h"
#include "ui/itemdialog/FrmEditFeed.h"
#include "ui/main/ComandiItem.h"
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
    DialoghiScriptati dialoghi;
    QWidget finestra;
    Griglia* griglia = new Griglia(&finestra);
    DocumentoRss documento;
    const ItemTable& tabella = documento.Items();
    ComandiItem* comandi = new ComandiItem(griglia, documento, &finestra);
    // Each command done, undone or redone.
    QSignalSpy modificato{&documento, &DocumentoRss::Cambiato};

    Banco() {
        finestra.resize(700, 460);
        griglia->setGeometry(10, 10, 617, 420);
        finestra.show();
        comandi->CaricaGriglia(true);
    }

    // The document holding the items as riempi leaves a copy of its table, as read from a file.
    void Tabella(const std::function<void(ItemTable&)>& riempi) {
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
        comandi->CaricaGriglia(false);
    }

    QStringList Titoli() const {
        QStringList titoli;
        for (int i = 0; i < tabella.Conteggio(); ++i) {
            titoli.append(tabella.Valore(ItemTable::ColTitolo, i));
        }
        return titoli;
    }

    bool RigaSelezionata(int riga) const {
        return griglia->selectionModel()->isRowSelected(riga - 1, QModelIndex()) &&
               griglia->selectionModel()->selectedRows().size() == 1 &&
               griglia->RigaCorrente() == riga;
    }

    QPoint CentroRiga(int riga) const {
        const int y = griglia->rowViewportPosition(riga - 1) + griglia->rowHeight(riga - 1) / 2;
        return QPoint(150, y);
    }
};

// Acts on the item dialog once it runs modally; closes it with Annulla if the action left it
// open, so that a failing check never leaves the test waiting.
void AlDialogo(std::function<void(FrmEditFeed&)> azione) {
    QTimer::singleShot(0, [azione] {
        auto* dialogo = qobject_cast<FrmEditFeed*>(QApplication::activeModalWidget());
        QVERIFY(dialogo != nullptr);
        azione(*dialogo);
        if (dialogo->isVisible()) {
            dialogo->reject();
        }
    });
}

void Compila(FrmEditFeed& dialogo, const QString& titolo, const QString& link,
             const QDateTime& data) {
    dialogo.findChild<QLineEdit*>(QStringLiteral("txtTitolo"))->setText(titolo);
    dialogo.findChild<QLineEdit*>(QStringLiteral("txtLink"))->setText(link);
    dialogo.findChild<QPlainTextEdit*>(QStringLiteral("txtDescrizione"))
        ->setPlainText(QStringLiteral("Descrizione"));
    dialogo.findChild<QLineEdit*>(QStringLiteral("txtAutore"))->setText(QStringLiteral("Autore"));
    // The pickers hold the wall clock, without a zone.
    const QDateTime orologio(data.date(), data.time(), Qt::UTC);
    dialogo.findChild<QDateTimeEdit*>(QStringLiteral("txtData"))->setDateTime(orologio);
    dialogo.findChild<QDateTimeEdit*>(QStringLiteral("txtOrario"))->setDateTime(orologio);
}

void Premi(FrmEditFeed& dialogo, const char* pulsante) {
    QTest::mouseClick(dialogo.findChild<QPushButton*>(QLatin1String(pulsante)), Qt::LeftButton);
}

} // namespace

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
};

void TestGriglia::nuovoDocumento() {
    Banco b;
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
    QCOMPARE(b.comandi->ChiaveSelezionata(), -1);
    QCOMPARE(b.modificato.count(), 0);
}

void TestGriglia::impostazioni() {
    Banco b;
    Griglia& g = *b.griglia;
    QCOMPARE(g.selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(g.selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(g.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(g.verticalHeader()->isHidden());
    QCOMPARE(g.verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    QCOMPARE(g.horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    QVERIFY(!g.horizontalHeader()->sectionsClickable());
    QCOMPARE(g.rowHeight(0), 60);
    QCOMPARE(g.rowHeight(48), 60);
    QStyleOptionViewItem opzione;
    QCOMPARE(QColor::fromRgba(static_cast<QRgb>(
                 g.style()->styleHint(QStyle::SH_Table_GridLineColor, &opzione, &g))),
             QColor(128, 128, 128));
    // 2000 twips for the date, the width less 2300 twips for the content, the key out of sight.
    QCOMPARE(g.columnWidth(0), Twips::InPixel(2000));
    QCOMPARE(g.columnWidth(1), Twips::InPixel(617 * 15 - 2300));
    // The key is the model's own: no column of the view, so no cell for a screen reader.
    QCOMPARE(g.model()->columnCount(), 2);
    QCOMPARE(g.Colonne(), 3);
    QVERIFY(g.columnWidth(0) + g.columnWidth(1) <= g.viewport()->width());
    const QVariant allineamento = g.model()->data(g.model()->index(0, 1), Qt::TextAlignmentRole);
    QCOMPARE(allineamento.value<Qt::Alignment>(), Qt::Alignment(Qt::AlignLeft | Qt::AlignTop));
}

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
        GUI::SelezionaRiga(*b.griglia, static_cast<qint16>(item + 1));
    }
    b.dialoghi.AccodaRisposta(RispostaMessaggio::Ok);
    if (cancella) {
        b.comandi->cmdCancella_Click();
    } else {
        b.comandi->cmdModifica_Click();
    }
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
    b.comandi->cmdAggiungi_Click();

    QCOMPARE(b.tabella.Conteggio(), 1);
    QCOMPARE(b.tabella.NumeroRighe(), 1);
    QCOMPARE(b.tabella.Valore(ItemTable::ColTitolo, 0), QStringLiteral("Primo"));
    QCOMPARE(b.tabella.Valore(ItemTable::ColLink, 0), QStringLiteral("http://a/1"));
    QCOMPARE(b.tabella.Valore(ItemTable::ColDescrizione, 0), QStringLiteral("Descrizione"));
    QCOMPARE(b.tabella.Valore(ItemTable::ColAutore, 0), QStringLiteral("Autore"));
    const QString pubDate = QStringLiteral("Sun, 12 Jun 2005 15:00:00 +0200");
    QCOMPARE(b.tabella.Valore(ItemTable::ColData, 0), pubDate);
    const QString guid = b.tabella.Valore(ItemTable::ColGuid, 0);
    QVERIFY2(guid.startsWith(pubDate + u' '), qPrintable(guid));
    QVERIFY(QRegularExpression(QStringLiteral("^\\{([A-Z0-9]{4}-){7}[A-Z0-9]{4}\\}$"))
                .match(guid.mid(pubDate.size() + 1))
                .hasMatch());
    QCOMPARE(ModGlobale::DataUltimoItem(), data);

    QCOMPARE(b.griglia->Righe(), 50);
    QCOMPARE(b.griglia->ChiaveRiga(1), QStringLiteral("0"));
    QCOMPARE(b.griglia->ChiaveRiga(2), QStringLiteral("-1"));
    QCOMPARE(b.griglia->TestoCella(1, 0), QStringLiteral("12/06/2005 15:00:00"));
    QVERIFY(b.RigaSelezionata(1));
    QCOMPARE(b.modificato.count(), 1);

    // The next new item is offered the date of the last one added.
    AlDialogo([data](FrmEditFeed& dialogo) {
        QCOMPARE(dialogo.findChild<QDateTimeEdit*>(QStringLiteral("txtData"))->date(), data.date());
        QCOMPARE(dialogo.findChild<QDateTimeEdit*>(QStringLiteral("txtOrario"))->time(),
                 data.time());
        Compila(dialogo, QStringLiteral("Secondo"), QStringLiteral("http://a/2"), data);
        Premi(dialogo, "cmdSalva");
    });
    b.comandi->cmdAggiungi_Click();
    QCOMPARE(b.Titoli(), (QStringList{QStringLiteral("Primo"), QStringLiteral("Secondo")}));
    QVERIFY(b.RigaSelezionata(2));
    QVERIFY(b.tabella.Valore(ItemTable::ColGuid, 0) != b.tabella.Valore(ItemTable::ColGuid, 1));
}

void TestGriglia::aggiungiAnnulla() {
    Banco b;
    b.Riempi(QStringList{QStringLiteral("A")});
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
    QTimer::singleShot(0, [&dialogo] {
        if (QWidget* aperto = QApplication::activeModalWidget()) {
            dialogo = true;
            aperto->close();
        }
    });
    b.comandi->cmdAggiungi_Click();
    QCoreApplication::processEvents();
    QVERIFY(!dialogo);
    QCOMPARE(b.dialoghi.Box_().size(), 1);
    QCOMPARE(b.dialoghi.Box_().at(0).titolo, QStringLiteral("Attenzione"));
    QCOMPARE(b.dialoghi.Box_().at(0).testo, ComandiItem::SuggerimentoPieno());
    QCOMPARE(b.tabella.Conteggio(), ItemTable::MassimoItem);
    QCOMPARE(b.modificato.count(), 0);
}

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
    QCOMPARE(b.griglia->ChiaveRiga(righe - 1),
             righe - 1 > item ? QStringLiteral("-1") : QString::number(item - 1));
    QVERIFY(b.RigaSelezionata(1));
}

void TestGriglia::celle() {
    Banco b;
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

    QCOMPARE(b.griglia->TestoCella(1, 0), QStringLiteral("11/06/2005 15:00:00"));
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
        b.documento.EliminaItem(2);
    }
    QVERIFY(b.griglia->TestoCella(2, 1).startsWith(QStringLiteral("B\r\n")));
    QCOMPARE(b.griglia->TestoCella(3, 0), QString());
    QCOMPARE(b.griglia->TestoCella(3, 1), QString());
    QCOMPARE(b.griglia->ChiaveRiga(3), QString());
    QVERIFY(!b.griglia->grab().isNull());
    GUI::SelezionaRiga(*b.griglia, 3);
    QCOMPARE(b.comandi->ChiaveSelezionata(), -1);
}

void TestGriglia::modificaSalva() {
    Banco b;
    b.Riempi(QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    const QDateTime dataUltimo = ModGlobale::DataUltimoItem();
    GUI::SelezionaRiga(*b.griglia, 3);
    QCOMPARE(b.comandi->ChiaveSelezionata(), 2);
    AlDialogo([](FrmEditFeed& dialogo) {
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
    QCOMPARE(b.tabella.Valore(ItemTable::ColData, 2),
             QStringLiteral("Mon, 02 Jan 2006 03:04:05 +0100"));
    QCOMPARE(b.tabella.Valore(ItemTable::ColGuid, 2), QStringLiteral("g C"));
    QCOMPARE(b.tabella.Valore(ItemTable::ColTitolo, 1), QStringLiteral("B"));
    QCOMPARE(b.griglia->TestoCella(3, 0), QStringLiteral("02/01/2006 03:04:05"));
    QVERIFY(b.RigaSelezionata(3));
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
    QCOMPARE(b.modificato.count(), 0);
}

void TestGriglia::modificaDoppioClic() {
    Banco b;
    b.Riempi(QStringList{QStringLiteral("A"), QStringLiteral("B")});
    QString titoloMostrato;
    AlDialogo([&titoloMostrato](FrmEditFeed& dialogo) {
        titoloMostrato = dialogo.findChild<QLineEdit*>(QStringLiteral("txtTitolo"))->text();
        Premi(dialogo, "cmdAnnulla");
    });
    // A real double-click starts with a click; QTest sends only the second half.
    QTest::mouseClick(b.griglia->viewport(), Qt::LeftButton, Qt::NoModifier, b.CentroRiga(2));
    QTest::mouseDClick(b.griglia->viewport(), Qt::LeftButton, Qt::NoModifier, b.CentroRiga(2));
    QCOMPARE(titoloMostrato, QStringLiteral("B"));
}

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
    GUI::SelezionaRiga(*b.griglia, static_cast<qint16>(chiave + 1));
    b.dialoghi.AccodaRisposta(RispostaMessaggio::Si);
    b.comandi->cmdCancella_Click();

    QCOMPARE(b.dialoghi.Box_().size(), 1);
    const DialoghiScriptati::Box box = b.dialoghi.Box_().at(0);
    QCOMPARE(box.testo,
             QStringLiteral("Si desidera cancellare realmente il contenuto selezionato?"));
    QCOMPARE(box.titolo, QStringLiteral("Attenzione"));
    QCOMPARE(box.icona, IconaMessaggio::Domanda);
    QCOMPARE(box.pulsanti, PulsantiMessaggio::SiNo);
    QCOMPARE(b.Titoli(), rimasti);
    QCOMPARE(b.tabella.NumeroRighe(), static_cast<int>(rimasti.size()));
    QCOMPARE(b.griglia->Righe(), 50);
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

    QCOMPARE(b.Titoli(), ordine);
    QVERIFY(b.RigaSelezionata(selezionata));
    QCOMPARE(b.griglia->PuntatoreMouse(), Griglia::Puntatore::Predefinito);
    const bool spostato =
        ordine != QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    QCOMPARE(b.modificato.count(), spostato ? 1 : 0);
    if (spostato) {
        // The grid shows the new order, each row tied to its item.
        for (int i = 0; i < ordine.size(); ++i) {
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
    QCOMPARE(b.griglia->Tag(), QStringLiteral("1"));
    QCOMPARE(b.griglia->PuntatoreMouse(), Griglia::Puntatore::Trascina);
    QCOMPARE(viewport->cursor().shape(), Qt::DragMoveCursor);
    QTest::mouseMove(viewport, b.CentroRiga(5));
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
    QCOMPARE(b.griglia->PuntatoreMouse(), Griglia::Puntatore::Vietato);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, b.CentroRiga(2));
    QCOMPARE(b.modificato.count(), 1);

    // Held below the grid, the drag takes the next row and scrolls it into sight.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, b.CentroRiga(1));
    const int ultimaVisibile = b.griglia->rowAt(viewport->height() - 1) + 1;
    const QPoint sotto(150, viewport->height() + 10);
    QTest::mouseMove(viewport, sotto);
    QVERIFY(b.RigaSelezionata(ultimaVisibile + 1));
    QVERIFY(b.griglia->RigaVisibile(ultimaVisibile + 1));
    QVERIFY(b.griglia->PrimaRigaVisibile() > 1);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, sotto);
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
    QCOMPARE(menu.at(0).at(0).toPoint(), viewport->mapToGlobal(b.CentroRiga(3)));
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
    QVERIFY(b.RigaSelezionata(4));
    QCOMPARE(b.comandi->ChiaveSelezionata(), -1);

    // A row out of sight is scrolled to the top; one in sight stays where it is.
    GUI::SelezionaRiga(*b.griglia, 30);
    QCOMPARE(b.griglia->PrimaRigaVisibile(), 30);
    GUI::SelezionaRiga(*b.griglia, 31);
    QCOMPARE(b.griglia->PrimaRigaVisibile(), 30);
    QVERIFY(b.RigaSelezionata(31));
}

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
    QCOMPARE(b.tabella.Valore(ItemTable::ColGuid, riga), QStringLiteral("g A"));
}

void TestGriglia::identificativo() {
    const QRegularExpression forma(QStringLiteral("^\\{([A-Z0-9]{4}-){7}[A-Z0-9]{4}\\}$"));
    QSet<QString> visti;
    for (int i = 0; i < 200; ++i) {
        const QString id = ModGlobale::NuovoIdentificativo();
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
    for (int i = 0; i < 5000; ++i) {
        const int n = ModGlobale::NumeroCasuale(0, 35);
        QVERIFY(n >= 0 && n <= 35);
        minimo = minimo || n == 0;
        massimo = massimo || n == 35;
    }
    QVERIFY(minimo && massimo);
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
    qInfo("CaricaGriglia di %d item: %lld ms", ItemTable::MassimoItem,
          static_cast<long long>(tempo.elapsed()));
    QCOMPARE(b.griglia->Righe(), ItemTable::MassimoItem + 1);
    QCOMPARE(b.griglia->ChiaveRiga(ItemTable::MassimoItem), QStringLiteral("32766"));
    GUI::SelezionaRiga(*b.griglia, ItemTable::MassimoItem);
    QCOMPARE(b.griglia->PrimaRigaVisibile(), b.griglia->verticalScrollBar()->maximum() + 1);
    QVERIFY(b.griglia->RigaVisibile(ItemTable::MassimoItem));
    QVERIFY(b.RigaSelezionata(ItemTable::MassimoItem));
}

void TestGriglia::finestraPrincipale() {
    DialoghiScriptati dialoghi;
    FrmMain finestra;
    finestra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&finestra));
    auto* griglia = finestra.findChild<Griglia*>(QStringLiteral("Griglia"));
    QVERIFY(griglia != nullptr);
    QCOMPARE(griglia->Righe(), 50);
    QVERIFY(!finestra.DocumentoModificato());

    AlDialogo([](FrmEditFeed& dialogo) {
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
    finestra.findChild<QAction*>(QStringLiteral("mnEditFeed"))->trigger();
    QCOMPARE(titoloMostrato, QStringLiteral("Dalla finestra"));

    // A right click opens the window's "&Contenuto" menu over the grid.
    const QPoint punto(100, griglia->rowViewportPosition(0) + 10);
    QTest::mousePress(griglia->viewport(), Qt::RightButton, Qt::NoModifier, punto);
    QTest::mouseRelease(griglia->viewport(), Qt::RightButton, Qt::NoModifier, punto);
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

QTEST_MAIN(TestGriglia)
#include "TestGriglia.moc"
