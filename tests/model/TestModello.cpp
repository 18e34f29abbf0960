// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ItemTable.h"
#include "model/clsImgRss.h"
#include "model/clsItemRss.h"
#include "util/QzErrore.h"

#include <QTest>

class TestModello : public QObject {
    Q_OBJECT

private slots:
    void itemModificato();
    void scrittureSenzaCambio();
    void immagineSoloLarghezza();
    void tabellaAggiungiElimina();
    void tabellaSposta_data();
    void tabellaSposta();
    void tabellaLimite();
    void tabellaPassiInversi();
    void testoConservato_data();
    void testoConservato();
};

void TestModello::itemModificato() {
    clsItemRss item;
    QVERIFY(!item.Modificato());
    item.setSTitle(QStringLiteral("a"));
    QVERIFY(item.Modificato());
    item.setSTitle(QStringLiteral("a"));
    QVERIFY(item.Modificato());
    item.setSTitle(QString());
    QVERIFY(item.Modificato()); // writing the earlier value back does not clear the flag
    item.setSLink(QStringLiteral("l"));
    item.setSGuid(QStringLiteral("g"));
    item.Svuota();
    QVERIFY(!item.Modificato());
    QVERIFY(item.sTitle().isEmpty() && item.sLink().isEmpty() && item.sGuid().isEmpty());
}

void TestModello::scrittureSenzaCambio() {
    clsItemRss item;
    item.setSTitle(QString());
    item.setSLink(QString());
    item.setSDescription(QString());
    item.setSAuthor(QString());
    item.setSPubDate(QString());
    item.setSGuid(QString());
    QVERIFY(!item.Modificato());

    clsImgRss img;
    img.setNWidth(0);
    img.setNHeight(0);
    img.setSTitle(QString());
    QVERIFY(!img.Modificato());

    // A change of letter case alone is a change: the new text is stored.
    clsImgRss caso;
    caso.setSTitle(QStringLiteral("Logo"));
    caso.setSTitle(QStringLiteral("logo"));
    QCOMPARE(caso.sTitle(), QStringLiteral("logo"));
}

void TestModello::immagineSoloLarghezza() {
    clsImgRss img;
    img.setNWidth(88);
    QVERIFY(img.Modificato());
    QVERIFY(img.sTitle().isEmpty() && img.sUrl().isEmpty() && img.sLink().isEmpty());
}

void TestModello::tabellaAggiungiElimina() {
    ItemTable t;
    QCOMPARE(t.NumeroRighe(), 0);
    for (int i = 0; i < 3; ++i) {
        const int riga = t.Aggiungi();
        QCOMPARE(riga, i);
        t.ImpostaValore(ItemTable::ColTitolo, riga, QString::number(i));
    }
    QCOMPARE(t.Conteggio(), qint16(3));
    QCOMPARE(t.NumeroRighe(), 3);
    t.Elimina(1);
    QCOMPARE(t.Conteggio(), qint16(2));
    QCOMPARE(t.Valore(ItemTable::ColTitolo, 0), QStringLiteral("0"));
    QCOMPARE(t.Valore(ItemTable::ColTitolo, 1), QStringLiteral("2"));
    t.Elimina(0);
    t.Elimina(0);
    QCOMPARE(t.Conteggio(), qint16(0));
    QCOMPARE(t.NumeroRighe(), 0);

    // A placeholder row is dropped by the first add.
    t.ReimpostaSegnaposto();
    QCOMPARE(t.NumeroRighe(), 1);
    QCOMPARE(t.Conteggio(), qint16(0));
    t.Aggiungi();
    QCOMPARE(t.NumeroRighe(), 1);
    QCOMPARE(t.Conteggio(), qint16(1));
}

void TestModello::tabellaSposta_data() {
    QTest::addColumn<int>("da");
    QTest::addColumn<int>("a");
    QTest::addColumn<QString>("ordine");
    QTest::newRow("0 su 2") << 0 << 2 << QStringLiteral("120");
    QTest::newRow("2 su 0") << 2 << 0 << QStringLiteral("201");
    QTest::newRow("1 su 1") << 1 << 1 << QStringLiteral("012");
    QTest::newRow("1 su 2") << 1 << 2 << QStringLiteral("021");
}

void TestModello::tabellaSposta() {
    QFETCH(int, da);
    QFETCH(int, a);
    QFETCH(QString, ordine);
    ItemTable t;
    for (int i = 0; i < 3; ++i) {
        t.ImpostaValore(ItemTable::ColTitolo, t.Aggiungi(), QString::number(i));
    }
    t.Sposta(da, a);
    QString risultato;
    for (int i = 0; i < t.NumeroRighe(); ++i) {
        risultato += t.Valore(ItemTable::ColTitolo, i);
    }
    QCOMPARE(risultato, ordine);
}

void TestModello::tabellaLimite() {
    ItemTable t;
    t.Ridimensiona(ItemTable::MassimoItem);
    QCOMPARE(t.Conteggio(), qint16(32767));
    try {
        t.Aggiungi();
        QFAIL("l'aggiunta oltre il limite deve fallire");
    } catch (const QzErrore& e) {
        QCOMPARE(e.Numero(), 6);
    }
    QCOMPARE(t.Conteggio(), qint16(32767));
    QVERIFY_THROWS_EXCEPTION(QzErrore, t.Ridimensiona(32768));
    QVERIFY_THROWS_EXCEPTION(QzErrore, t.Prendi(std::vector<ItemTable::Riga>(32768)));
    QCOMPARE(t.Conteggio(), qint16(32767));

    // The rows taken as they are, their number the count.
    std::vector<ItemTable::Riga> righe(2);
    righe.at(1).campi.at(ItemTable::ColTitolo) = QStringLiteral("secondo");
    t.Prendi(std::move(righe));
    QCOMPARE(t.Conteggio(), qint16(2));
    QCOMPARE(t.NumeroRighe(), 2);
    QCOMPARE(t.Valore(ItemTable::ColTitolo, 1), QStringLiteral("secondo"));
}

// A deletion undone by putting the row back, and a move undone by the opposite move, give the
// table that was, kept XML and guid as read included.
void TestModello::tabellaPassiInversi() {
    ItemTable t;
    for (int i = 0; i < 4; ++i) {
        const int riga = t.Aggiungi();
        t.ImpostaValore(ItemTable::ColTitolo, riga, QString::number(i));
        NodoConservato x = NodoConservato::Elemento("x");
        x.AggiungiTesto(QByteArray::number(i));
        t.RigaAt(riga).conservati.figli.push_back(x);
        t.RigaAt(riga).campiConservati.push_back({ItemTable::ColGuid, QString::number(i), false});
    }
    const ItemTable prima = t;
    for (int riga = 0; riga < 4; ++riga) {
        ItemTable::Riga tolta = t.RigaAt(riga);
        t.Elimina(riga);
        QVERIFY(!(t == prima));
        t.Inserisci(riga, std::move(tolta));
        QVERIFY(t == prima);
    }
    for (int da = 0; da < 4; ++da) {
        for (int a = 0; a < 4; ++a) {
            t.Sposta(da, a);
            QCOMPARE(t == prima, da == a);
            t.Sposta(a, da);
            QVERIFY(t == prima);
        }
    }
    // Only the kept nodes of one row differ: another table; so does a text deep in them.
    t.RigaAt(2).conservati.figli.front().figli.front().testo = "altro";
    QVERIFY(!(t == prima));
    t.RigaAt(2).conservati = ItemTable::Riga{}.conservati;
    QVERIFY(!(t == prima));
}

void TestModello::testoConservato_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QByteArray>("utf8");
    QTest::newRow("latino1 e oltre") << QStringLiteral("caff\u00e8 \u20ac \U0001F600")
                                     << QByteArray("caff\xc3\xa8 \xe2\x82\xac \xf0\x9f\x98\x80");
    // What no writer can write is not kept: it would come back as "?".
    QTest::newRow("surrogati soli") << QString(QChar(0xDC00)) + u'a' + QChar(0xD800) + u'b' +
                                           QStringLiteral("\U0001F600") + QChar(0xDBFF)
                                    << QByteArray("ab\xf0\x9f\x98\x80");
}

// A text kept in a node is UTF-8 and reads back as the same text.
void TestModello::testoConservato() {
    QFETCH(QString, testo);
    QFETCH(QByteArray, utf8);
    NodoConservato elemento = NodoConservato::Elemento("x");
    elemento.AggiungiTesto(NodoConservato::Utf8(testo));
    QCOMPARE(elemento.figli.front().testo, utf8);
    QCOMPARE(elemento.TestoTutto(), QString::fromUtf8(utf8));
}

QTEST_APPLESS_MAIN(TestModello)
#include "TestModello.moc"
