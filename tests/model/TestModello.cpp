// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ItemTable.h"
#include "model/ListaCompatta.h"
#include "model/clsImgRss.h"
#include "model/clsItemRss.h"
#include "util/QzErrore.h"

#include <QRandomGenerator>
#include <QTest>

#include <array>
#include <iterator>
#include <list>
#include <vector>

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
    void attributiCopiati();
    void listaComeStdList();
    void elementoDi_data();
    void elementoDi();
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

// A copy of a node owns its attributes: changing one leaves the other as it was.
void TestModello::attributiCopiati() {
    NodoConservato nodo = NodoConservato::Elemento("enclosure");
    QVERIFY(nodo == NodoConservato::Elemento("enclosure"));
    nodo.ImpostaAttributo("url", QStringLiteral("a.mp3"));
    nodo.ImpostaAttributo("type", QStringLiteral("audio/mpeg"));
    NodoConservato copia = nodo;
    copia.ImpostaAttributo("url", QStringLiteral("b.mp3"));
    copia.ImpostaAttributo("type", QString());
    QCOMPARE(*nodo.ValoreAttributo("url"), QStringLiteral("a.mp3"));
    QCOMPARE(*nodo.ValoreAttributo("type"), QStringLiteral("audio/mpeg"));
    QCOMPARE(*copia.ValoreAttributo("url"), QStringLiteral("b.mp3"));
    QCOMPARE(copia.ValoreAttributo("type"), nullptr);
    QVERIFY(!(copia == nodo));
    // Emptied, it equals a node that never had any.
    copia.ImpostaAttributo("url", QString());
    QVERIFY(copia == NodoConservato::Elemento("enclosure"));
}

// The children's list does what std::list does, for every operation the kept nodes use, at
// every position; both are walked forwards and backwards after each step.
void TestModello::listaComeStdList() {
    std::array<ListaCompatta<int>, 2> liste;
    std::array<std::list<int>, 2> attese;
    QRandomGenerator caso(22);
    for (int passo = 0; passo < 3000; ++passo) {
        const auto l = static_cast<std::size_t>(caso.bounded(2));
        ListaCompatta<int>& lista = liste.at(l);
        std::list<int>& attesa = attese.at(l);
        ListaCompatta<int>& altra = liste.at(1 - l);
        std::list<int>& altraAttesa = attese.at(1 - l);
        const int dove = caso.bounded(static_cast<int>(attesa.size()) + 1);
        const int daDove =
            altraAttesa.empty() ? -1 : caso.bounded(static_cast<int>(altraAttesa.size()));
        switch (caso.bounded(7)) {
        case 0:
            lista.push_back(passo);
            attesa.push_back(passo);
            break;
        case 1:
            lista.insert(std::next(lista.cbegin(), dove), passo);
            attesa.insert(std::next(attesa.cbegin(), dove), passo);
            break;
        case 2:
            if (dove < static_cast<int>(attesa.size())) {
                lista.erase(std::next(lista.cbegin(), dove));
                attesa.erase(std::next(attesa.cbegin(), dove));
            }
            break;
        case 3:
            if (daDove >= 0) {
                lista.splice(std::next(lista.cbegin(), dove), altra,
                             std::next(altra.cbegin(), daDove));
                attesa.splice(std::next(attesa.cbegin(), dove), altraAttesa,
                              std::next(altraAttesa.cbegin(), daDove));
            }
            break;
        case 4: {
            // Within the same list.
            const int da = attesa.empty() ? -1 : caso.bounded(static_cast<int>(attesa.size()));
            if (da >= 0) {
                lista.splice(std::next(lista.cbegin(), dove), lista, std::next(lista.cbegin(), da));
                attesa.splice(std::next(attesa.cbegin(), dove), attesa,
                              std::next(attesa.cbegin(), da));
            }
            break;
        }
        case 5:
            if (caso.bounded(8) == 0) {
                lista.splice(std::next(lista.cbegin(), dove), altra);
                attesa.splice(std::next(attesa.cbegin(), dove), altraAttesa);
            } else {
                const int resto = caso.bounded(3);
                lista.remove_if([resto](int x) { return x % 3 == resto; });
                attesa.remove_if([resto](int x) { return x % 3 == resto; });
            }
            break;
        default:
            if (caso.bounded(20) == 0) {
                lista = ListaCompatta<int>(altra);
                attesa = altraAttesa;
            }
            break;
        }
        for (std::size_t i = 0; i < 2; ++i) {
            const ListaCompatta<int>& vista = liste.at(i);
            const std::vector<int> avanti(vista.begin(), vista.end());
            QCOMPARE(avanti, std::vector<int>(attese.at(i).begin(), attese.at(i).end()));
            QCOMPARE(vista.size(), attese.at(i).size());
            QCOMPARE(vista.empty(), attese.at(i).empty());
            const std::vector<int> indietro(std::make_reverse_iterator(vista.end()),
                                            std::make_reverse_iterator(vista.begin()));
            QCOMPARE(indietro, std::vector<int>(attese.at(i).rbegin(), attese.at(i).rend()));
            if (!vista.empty()) {
                QCOMPARE(vista.front(), attese.at(i).front());
                QCOMPARE(vista.back(), attese.at(i).back());
            }
        }
    }
}

void TestModello::elementoDi_data() {
    QTest::addColumn<QByteArray>("nome");
    QTest::addColumn<QByteArray>("spazio");
    QTest::addColumn<QByteArray>("cercato");
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<bool>("e");
    const QByteArray itunes = "http://www.itunes.com/dtds/podcast-1.0.dtd";
    QTest::newRow("senza spazio") << QByteArray("title") << QByteArray() << QByteArray()
                                  << QByteArray("title") << true;
    QTest::newRow("altro nome") << QByteArray("link") << QByteArray() << QByteArray()
                                << QByteArray("title") << false;
    QTest::newRow("stessa fine") << QByteArray("subtitle") << QByteArray() << QByteArray()
                                 << QByteArray("title") << false;
    QTest::newRow("nome più corto")
        << QByteArray("tle") << QByteArray() << QByteArray() << QByteArray("title") << false;
    QTest::newRow("con prefisso") << QByteArray("itunes:title") << itunes << itunes
                                  << QByteArray("title") << true;
    QTest::newRow("prefisso, altra fine")
        << QByteArray("itunes:subtitle") << itunes << itunes << QByteArray("title") << false;
    QTest::newRow("prefisso e nessuno spazio cercato")
        << QByteArray("itunes:title") << itunes << QByteArray() << QByteArray("title") << false;
    QTest::newRow("spazio predefinito, nessuno cercato")
        << QByteArray("title") << itunes << QByteArray() << QByteArray("title") << false;
    QTest::newRow("spazio predefinito cercato")
        << QByteArray("title") << itunes << itunes << QByteArray("title") << true;
    QTest::newRow("altro spazio") << QByteArray("a:title") << QByteArray("urn:a") << itunes
                                  << QByteArray("title") << false;
    QTest::newRow("prefisso non dichiarato")
        << QByteArray("x:title") << QByteArray() << QByteArray() << QByteArray("title") << false;
    QTest::newRow("due volte i due punti") << QByteArray("a:b:title") << QByteArray("urn:a")
                                           << QByteArray("urn:a") << QByteArray("title") << false;
}

// An element is of a name when its local name and its namespace are those; with no namespace
// asked for, it has none and no prefix either.
void TestModello::elementoDi() {
    QFETCH(QByteArray, nome);
    QFETCH(QByteArray, spazio);
    QFETCH(QByteArray, cercato);
    QFETCH(QByteArray, locale);
    QFETCH(bool, e);
    const NodoConservato nodo = NodoConservato::Elemento(nome, spazio);
    QCOMPARE(nodo.E(cercato.isEmpty() ? nullptr : cercato.constData(), locale.constData()), e);
    QVERIFY(!NodoConservato::DiTesto(NodoConservato::Tipo::Testo, nome).E(nullptr, nome));
}

QTEST_APPLESS_MAIN(TestModello)
#include "TestModello.moc"
