// SPDX-License-Identifier: GPL-3.0-or-later
#include "FeedLetto.h"
#include "model/ClsUTC.h"
#include "model/DocumentoRss.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using Comando = std::function<void(DocumentoRss&)>;
// Lets a command travel as a QVariant in the data tables, where QFETCH takes it out again by this
// same type. The macro has to be used at global scope, so it cannot move into the anonymous
// namespace below.
Q_DECLARE_METATYPE(Comando)

namespace {
using Campo = DocumentoRss::Campo;

// The expected values below rest on this fixture: items Uno, Due, Tre in that order, a channel
// title with a blank at each end (" Tre voci ") and an image 31 high. Editing the file means
// revisiting them.
const QString TreItem = QStringLiteral(TESSAVO_FIXTURES "/documento/tre_item.xml");
// Loads as one placeholder row that is not counted as an item: NumeroRighe() gives 1 and
// Conteggio() gives 0.
const QString SenzaItem = QStringLiteral(TESSAVO_FIXTURES "/rss/lettura/senza_item.xml");
const QString DaOrdinare = QStringLiteral(TESSAVO_FIXTURES "/documento/ordina.xml");

// A feed read as the window opens it, into a document of the test's own.
void Leggi(DocumentoRss& documento, const QString& percorso) {
    FeedLetto letto = FeedLetto::Da(percorso);
    CampiDocumento campi;
    // The document holds the build date as two fields, so the text is parsed once and split. This
    // has to come before the header is moved from, a few lines down.
    const QDateTime costruzione = ClsUTC().ToDate(letto.header.lastBuildDate);
    campi.data = costruzione.date();
    campi.orario = costruzione.time();
    campi.canale = std::move(letto.header);
    campi.titoloImmagine = letto.image.sTitle();
    campi.urlImmagine = letto.image.sUrl();
    campi.linkImmagine = letto.image.sLink();
    campi.larghezza = letto.image.nWidth();
    campi.altezza = letto.image.nHeight();
    // Carica starts the document afresh, with the modified flag down and an empty history; the
    // tests count their steps from here.
    documento.Carica(std::move(campi), std::move(letto.items));
}

// The whole content of a document at one moment, held by value so that later commands cannot alter
// it. The tests compare two of these to prove that undo and redo restore everything, not only the
// titles or the count.
struct Fotografia {
    CampiDocumento campi;
    ItemTable items;

    explicit Fotografia(const DocumentoRss& documento)
        : campi(documento.Campi()), items(documento.Items()) {}
    // Memberwise comparison of fields and rows: a difference in a single kept element is enough to
    // make two snapshots unequal.
    bool operator==(const Fotografia&) const = default;
};

// A value of the field's type that differs from every value of the fixture.
QVariant NuovoValore(Campo campo) {
    // The variant must hold the type of the field: a date, a time, a number for the two sizes, and
    // text for the rest. A new field that is not text needs its own case here, or the default
    // hands it a string.
    switch (campo) {
    case Campo::Data:
        return QDate(2010, 2, 3);
    case Campo::Orario:
        return QTime(4, 5, 6);
    case Campo::Larghezza:
    case Campo::Altezza:
        return 144.0;
    default:
        // The blanks at both ends are deliberate: undo and redo must bring back the text as typed,
        // not a trimmed form. Field 3, for instance, gets two blanks, "nuovo 3" and one more
        // blank.
        return QStringLiteral("  nuovo %1 ").arg(static_cast<int>(campo));
    }
}

// Fills title, link, date and guid and leaves the other columns empty. The title tells the new row
// apart in the order checks.
ItemTable::Riga RigaNuova(const QString& titolo) {
    ItemTable::Riga riga;
    riga.campi.at(ItemTable::ColTitolo) = titolo;
    riga.campi.at(ItemTable::ColLink) = QStringLiteral("http://www.esempio.it/n");
    riga.campi.at(ItemTable::ColData) = QStringLiteral("Tue, 14 Jun 2005 13:00:00 GMT");
    riga.campi.at(ItemTable::ColGuid) = QStringLiteral("gn");
    return riga;
}

// Goes by Conteggio() and not NumeroRighe(), so the placeholder row of a feed without items does
// not show up as a title.
QStringList Titoli(const DocumentoRss& documento) {
    QStringList titoli;
    for (int i = 0; i < documento.Items().Conteggio(); ++i) {
        titoli.append(documento.Items().Valore(ItemTable::ColTitolo, i));
    }
    return titoli;
}
} // namespace

// Qt Test runs each slot once, or once per row when a slot of the same name ending in _data fills
// a table for it. Every test builds its own document, so nothing is shared between them and their
// order does not matter.
class TestDocumentoRss : public QObject {
    Q_OBJECT

private slots:
    void annullaRipeti_data();
    void annullaRipeti();
    void piuPassiNellOrdine();
    void nuovoComandoDopoAnnulla();
    void unione_data();
    void unione();
    void comandoFallito_data();
    void comandoFallito();
    void gruppoFallito();
    void segnapostoRitorna();
    void caricaESalva();
    void puntoSalvato_data();
    void puntoSalvato();
    void vuoto_data();
    void vuoto();
    void daScrivere();
    void comandiRighe_data();
    void comandiRighe();
    void duplica();
    void ordinaSenzaCambiNonRegistra();
};

void TestDocumentoRss::annullaRipeti_data() {
    QTest::addColumn<QString>("feed");
    QTest::addColumn<Comando>("comando");
    // The number of items once the command has run, not the change in it: deleting two of three
    // gives 1.
    QTest::addColumn<int>("conteggio");

    // Each field gets its own row, so a field added to the enum is covered without further work.
    // The loop needs the enumerators to run from 0 to NumeroCampi - 1 without gaps, since i serves
    // both as value and as the key looked up.
    for (int i = 0; i < DocumentoRss::NumeroCampi; ++i) {
        const auto campo = static_cast<Campo>(i);
        QTest::addRow("campo %s", QMetaEnum::fromType<Campo>().valueToKey(i))
            << TreItem
            << Comando([campo](DocumentoRss& d) { d.ModificaCampo(campo, NuovoValore(campo)); })
            << 3;
    }
    QTest::newRow("aggiungi") << TreItem << Comando([](DocumentoRss& d) {
        d.AggiungiItem(RigaNuova(QStringLiteral("Quattro")));
    }) << 4;
    // The placeholder was never counted, so the first real item brings the count from 0 to 1.
    QTest::newRow("aggiungi al feed senza item") << SenzaItem << Comando([](DocumentoRss& d) {
        d.AggiungiItem(RigaNuova(QStringLiteral("Primo")));
    }) << 1;
    QTest::newRow("modifica") << TreItem << Comando([](DocumentoRss& d) {
        // Two columns change in a copy of the row, which is then handed back whole: that makes one
        // step and one signal, not one per column.
        ItemTable::Riga riga = d.Items().RigaAt(1);
        riga.campi.at(ItemTable::ColTitolo) = QStringLiteral("Cambiato");
        riga.campi.at(ItemTable::ColDescrizione) = QStringLiteral("Altro");
        d.ModificaItem(1, riga);
    }) << 3;
    QTest::newRow("cancella il primo")
        << TreItem << Comando([](DocumentoRss& d) { d.EliminaItem(0); }) << 2;
    QTest::newRow("cancella l'ultimo")
        << TreItem << Comando([](DocumentoRss& d) { d.EliminaItem(2); }) << 2;
    QTest::newRow("sposta in giù")
        << TreItem << Comando([](DocumentoRss& d) { d.SpostaItem(0, 2); }) << 3;
    QTest::newRow("sposta in su") << TreItem << Comando([](DocumentoRss& d) { d.SpostaItem(2, 0); })
                                  << 3;
    QTest::newRow("cancella più item") << TreItem << Comando([](DocumentoRss& d) {
        d.EliminaItems({2, 0});
    }) << 1;
    QTest::newRow("cancella tutti") << TreItem << Comando([](DocumentoRss& d) {
        d.EliminaItems({0, 1, 2});
    }) << 0;
    QTest::newRow("sposta più item") << TreItem << Comando([](DocumentoRss& d) {
        d.SpostaItems({0, 2}, 1);
    }) << 3;
    QTest::newRow("duplica") << TreItem << Comando([](DocumentoRss& d) {
        d.DuplicaItem(1, QStringLiteral("Wed, 15 Jun 2005 13:00:00 GMT"), QStringLiteral("gd"));
    }) << 4;
    // Both sorts need a fixture that is not yet in the order asked for, because a sort that moves
    // nothing records no step. By title, Uno, Due, Tre becomes Due, Tre, Uno.
    QTest::newRow("ordina per data")
        << TreItem << Comando([](DocumentoRss& d) { d.OrdinaItems(DocumentoRss::Ordine::Data); })
        << 3;
    QTest::newRow("ordina per titolo")
        << TreItem << Comando([](DocumentoRss& d) { d.OrdinaItems(DocumentoRss::Ordine::Titolo); })
        << 3;
    // The kept parts are taken whole from elsewhere: their form is not looked into.
    QTest::newRow("altri elementi dell'item") << TreItem << Comando([](DocumentoRss& d) {
        // Works only while the first two items of the fixture keep different elements; if they
        // were equal, the command would change nothing and the test would fail.
        ItemTable::Riga riga = d.Items().RigaAt(0);
        riga.conservati = d.Items().RigaAt(1).conservati;
        d.ModificaItem(0, riga);
    }) << 3;
    QTest::newRow("altri elementi del canale") << TreItem << Comando([](DocumentoRss& d) {
        ChannelHeader canale = d.Intestazione();
        // A default-constructed value empties the kept part, and decltype avoids naming its type.
        // The fixture's channel must keep something, or there would be no change to undo.
        canale.conservati = decltype(canale.conservati)();
        d.SostituisciIntestazione(canale);
    }) << 3;
    // An item whose new elements declare their namespace on the channel: one step.
    QTest::newRow("item e canale insieme") << TreItem << Comando([](DocumentoRss& d) {
        // Two commands inside one group: the test expects one history step and one Cambiato signal
        // for both, as for any single command.
        d.Gruppo([&d] {
            ChannelHeader canale = d.Intestazione();
            canale.conservati = decltype(canale.conservati)();
            d.SostituisciIntestazione(canale);
            ItemTable::Riga riga = RigaNuova(QStringLiteral("Quattro"));
            riga.conservati = d.Items().RigaAt(1).conservati;
            d.AggiungiItem(riga);
        });
    }) << 4;
}

// Every command is undone to the exact document before it and done again to the one after;
// the document stays modified, as closing must still ask.
void TestDocumentoRss::annullaRipeti() {
    QFETCH(QString, feed);
    QFETCH(Comando, comando);
    QFETCH(int, conteggio);

    DocumentoRss documento;
    Leggi(documento, feed);
    QVERIFY(!documento.Modificato());
    QVERIFY(!documento.Cronologia().PuoAnnullare());
    const Fotografia prima(documento);
    // The spies are attached after loading, so the signals of Carica stay out of the counts below.
    QSignalSpy cambiato(&documento, &DocumentoRss::Cambiato);
    QSignalSpy modificato(&documento, &DocumentoRss::ModificatoCambiato);

    comando(documento);
    const Fotografia dopo(documento);
    // Guards the rest of the test: with a command that did nothing, the comparisons after undo and
    // redo would pass without proving anything.
    QVERIFY(!(dopo == prima));
    QCOMPARE(documento.Items().Conteggio(), conteggio);
    QVERIFY(documento.Modificato());
    QCOMPARE(cambiato.count(), 1);
    QCOMPARE(modificato.count(), 1);
    QCOMPARE(documento.Cronologia().Numero(), 1);

    // Undone back to the file's content, the document no longer differs from its file.
    documento.Cronologia().Annulla();
    QVERIFY(Fotografia(documento) == prima);
    QVERIFY(!documento.Modificato());
    QVERIFY(!documento.Cronologia().PuoAnnullare());
    QVERIFY(documento.Cronologia().PuoRipetere());

    documento.Cronologia().Ripeti();
    QVERIFY(Fotografia(documento) == dopo);
    QVERIFY(documento.Modificato());
    QVERIFY(documento.Cronologia().PuoAnnullare());
    QVERIFY(!documento.Cronologia().PuoRipetere());
    // One signal each for the command, the undo and the redo. The flag went up, down and up again,
    // so it has also been announced three times.
    QCOMPARE(cambiato.count(), 3);
    QCOMPARE(modificato.count(), 3);
}

void TestDocumentoRss::piuPassiNellOrdine() {
    DocumentoRss documento;
    Leggi(documento, TreItem);
    // Holds one snapshot more than there are commands: the first is the document as loaded, and
    // the one at position i is the document after i commands.
    std::vector<Fotografia> stati{Fotografia(documento)};
    // The two title edits have other commands between them, so they cannot merge and the six
    // commands leave six steps. The deletion at 1 takes out Uno, because the move before it has
    // put Quattro at the top.
    const std::vector<Comando> comandi = {
        [](DocumentoRss& d) { d.ModificaCampo(Campo::Titolo, QStringLiteral("Altro")); },
        [](DocumentoRss& d) { d.AggiungiItem(RigaNuova(QStringLiteral("Quattro"))); },
        [](DocumentoRss& d) { d.SpostaItem(3, 0); },
        [](DocumentoRss& d) { d.ModificaCampo(Campo::Larghezza, 10); },
        [](DocumentoRss& d) { d.EliminaItem(1); },
        [](DocumentoRss& d) { d.ModificaCampo(Campo::Titolo, QStringLiteral("Ancora")); },
    };
    for (const Comando& comando : comandi) {
        comando(documento);
        stati.emplace_back(documento);
    }
    QCOMPARE(documento.Cronologia().Numero(), 6);
    // Starts one before the last snapshot, since the document is already in the last state: the
    // first undo must give the state after five commands, and the sixth the loaded one.
    for (auto stato = stati.rbegin() + 1; stato != stati.rend(); ++stato) {
        documento.Cronologia().Annulla();
        QVERIFY(Fotografia(documento) == *stato);
    }
    QVERIFY(!documento.Cronologia().PuoAnnullare());
    for (auto stato = stati.begin() + 1; stato != stati.end(); ++stato) {
        documento.Cronologia().Ripeti();
        QVERIFY(Fotografia(documento) == *stato);
    }
}

void TestDocumentoRss::nuovoComandoDopoAnnulla() {
    DocumentoRss documento;
    Leggi(documento, TreItem);
    // From Uno, Due, Tre the two deletions leave Tre, and the undo gives Due, Tre. The move then
    // makes it Tre, Due, which is why the first title at the end is Tre.
    documento.EliminaItem(0);
    documento.EliminaItem(0);
    documento.Cronologia().Annulla();
    QVERIFY(documento.Cronologia().PuoRipetere());
    // Attached after the undo, so the one signal counted is the loss of redo when the new command
    // arrives.
    QSignalSpy ripetere(&documento.Cronologia(), &CronologiaDocumento::PuoRipetereCambiato);
    documento.SpostaItem(0, 1);
    QVERIFY(!documento.Cronologia().PuoRipetere());
    QCOMPARE(ripetere.count(), 1);
    // The first deletion and the move. The undone deletion has been dropped from the history; had
    // it stayed, this would be 3.
    QCOMPARE(documento.Cronologia().Numero(), 2);
    QCOMPARE(documento.Items().Valore(ItemTable::ColTitolo, 0), QStringLiteral("Tre"));
}

void TestDocumentoRss::unione_data() {
    // The two lists run in parallel: edit i writes valori[i] into campi[i], so they must have the
    // same length.
    QTest::addColumn<QList<int>>("campi");
    QTest::addColumn<QStringList>("valori");
    QTest::addColumn<bool>("interrotta");
    QTest::addColumn<int>("passi");

    const int titolo = static_cast<int>(Campo::Titolo);
    const int link = static_cast<int>(Campo::Link);
    QTest::newRow("un campo") << QList<int>{titolo, titolo, titolo}
                              << QStringList{QStringLiteral("a"), QStringLiteral("ab"),
                                             QStringLiteral("abc")}
                              << false << 1;
    // The third edit returns to the title, but the link edit lies between, so it cannot join the
    // first: three steps.
    QTest::newRow("due campi") << QList<int>{titolo, link, titolo}
                               << QStringList{QStringLiteral("a"), QStringLiteral("b"),
                                              QStringLiteral("ac")}
                               << false << 3;
    QTest::newRow("campo lasciato")
        << QList<int>{titolo, titolo} << QStringList{QStringLiteral("a"), QStringLiteral("ab")}
        << true << 2;
    // Typing back to where the field started leaves nothing to undo in it.
    QTest::newRow("tornato all'inizio")
        << QList<int>{titolo, titolo}
        << QStringList{QStringLiteral("a"), QStringLiteral(" Tre voci ")} << false << 0;
}

// Typing in a field is one step until another field or command comes between, or the user
// leaves the field.
void TestDocumentoRss::unione() {
    QFETCH(QList<int>, campi);
    QFETCH(QStringList, valori);
    QFETCH(bool, interrotta);
    QFETCH(int, passi);

    DocumentoRss documento;
    Leggi(documento, TreItem);
    const Fotografia prima(documento);
    for (qsizetype i = 0; i < campi.size(); ++i) {
        // The break goes between edits, not before the first, so two edits with one break give two
        // steps.
        if (interrotta && i > 0) {
            documento.Cronologia().InterrompiUnione();
        }
        documento.ModificaCampo(static_cast<Campo>(campi.at(i)), valori.at(i));
    }
    QCOMPARE(documento.Cronologia().Numero(), passi);
    // Holds for the row with no steps too: typing the original text back removes the step but
    // leaves the flag up.
    QVERIFY(documento.Modificato());
    const Fotografia dopo(documento);
    // With no steps neither loop runs, and both comparisons then check that the document equals
    // the loaded one as it stands.
    while (documento.Cronologia().PuoAnnullare()) {
        documento.Cronologia().Annulla();
    }
    QVERIFY(Fotografia(documento) == prima);
    while (documento.Cronologia().PuoRipetere()) {
        documento.Cronologia().Ripeti();
    }
    QVERIFY(Fotografia(documento) == dopo);
}

void TestDocumentoRss::comandoFallito_data() {
    QTest::addColumn<Comando>("comando");
    QTest::addColumn<int>("numero");

    QTest::newRow("cancella oltre la fine") << Comando([](DocumentoRss& d) { d.EliminaItem(3); })
                                            << int(TabellaErrori::IndiceFuoriIntervallo);
    QTest::newRow("modifica prima dell'inizio")
        << Comando([](DocumentoRss& d) { d.ModificaItem(-1, ItemTable::Riga()); })
        << int(TabellaErrori::IndiceFuoriIntervallo);
    QTest::newRow("sposta oltre la fine") << Comando([](DocumentoRss& d) { d.SpostaItem(0, 3); })
                                          << int(TabellaErrori::IndiceFuoriIntervallo);
    // The title edit after loading the full table leaves one step, so this row shows that a failed
    // addition leaves an existing history alone. The other rows fail with an empty history.
    QTest::newRow("aggiungi alla tabella piena") << Comando([](DocumentoRss& d) {
        ItemTable piena;
        piena.Ridimensiona(ItemTable::MassimoItem);
        d.Carica(d.Campi(), std::move(piena));
        d.ModificaCampo(Campo::Titolo, QStringLiteral("prima"));
        d.AggiungiItem(ItemTable::Riga());
    }) << int(TabellaErrori::Overflow);
}

// A command that fails changes nothing and leaves no step.
void TestDocumentoRss::comandoFallito() {
    QFETCH(Comando, comando);
    QFETCH(int, numero);

    DocumentoRss documento;
    Leggi(documento, TreItem);
    try {
        comando(documento);
        QFAIL("nessun errore");
    } catch (const QzErrore& errore) {
        QCOMPARE(errore.Numero(), numero);
    }
    // Is 1 only for the full table, from its title edit, and 0 for the other rows. A higher number
    // would mean that the failed command had been recorded.
    const int passi = documento.Cronologia().Numero();
    QVERIFY(passi <= 1);
    const Fotografia dopo(documento);
    // Undoing and redoing the earlier step would bring out any damage the failed command did to
    // the history; with no step there is nothing to try.
    if (passi == 1) {
        documento.Cronologia().Annulla();
        documento.Cronologia().Ripeti();
    }
    QVERIFY(Fotografia(documento) == dopo);
    QVERIFY(!documento.Cronologia().PuoRipetere());
}

void TestDocumentoRss::gruppoFallito() {
    DocumentoRss documento;
    Leggi(documento, TreItem);
    const Fotografia prima(documento);
    // The first two commands succeed and the third fails, as only two items are left by then. The
    // group must take back both changes, leave no step, and let the error through to the caller.
    QVERIFY_THROWS_EXCEPTION(QzErrore, documento.Gruppo([&documento] {
        documento.ModificaCampo(Campo::Titolo, QStringLiteral("Altro"));
        documento.EliminaItem(0);
        documento.EliminaItem(5);
    }));
    QVERIFY(Fotografia(documento) == prima);
    QCOMPARE(documento.Cronologia().Numero(), 0);
}

// A feed read without items holds a placeholder row; undoing the first item brings it back.
void TestDocumentoRss::segnapostoRitorna() {
    DocumentoRss documento;
    Leggi(documento, SenzaItem);
    QCOMPARE(documento.Items().NumeroRighe(), 1);
    documento.AggiungiItem(RigaNuova(QStringLiteral("Primo")));
    documento.EliminaItem(0);
    // Deleting the last item leaves a table with no rows at all. The placeholder belongs to the
    // state before the addition, so only undoing the addition brings it back: the first undo
    // restores the item, the second removes it and restores the placeholder.
    QCOMPARE(documento.Items().NumeroRighe(), 0);
    documento.Cronologia().Annulla();
    documento.Cronologia().Annulla();
    QCOMPARE(documento.Items().NumeroRighe(), 1);
    QCOMPARE(documento.Items().Conteggio(), 0);
}

void TestDocumentoRss::caricaESalva() {
    DocumentoRss documento;
    QSignalSpy caricato(&documento, &DocumentoRss::Caricato);
    QSignalSpy annullare(&documento.Cronologia(), &CronologiaDocumento::PuoAnnullareCambiato);
    // The half second is there to be lost: a new document keeps its time in whole seconds, so
    // 23:59:45.500 becomes 23:59:45.
    const QDateTime adesso(QDate(2006, 2, 9), QTime(23, 59, 45, 500));
    documento.Nuovo(adesso);
    QCOMPARE(documento.Valore(Campo::Data), QVariant(adesso.date()));
    QCOMPARE(documento.Valore(Campo::Orario), QVariant(QTime(23, 59, 45)));
    QCOMPARE(documento.Items().NumeroRighe(), 0);
    QVERIFY(documento.Vuoto());

    documento.AggiungiItem(RigaNuova(QStringLiteral("Primo")));
    QVERIFY(documento.Modificato());
    documento.SegnaSalvato();
    QVERIFY(!documento.Modificato());
    // Saving lowers the flag but keeps the history, so steps made before the save can still be
    // undone.
    QVERIFY(documento.Cronologia().PuoAnnullare());

    Leggi(documento, TreItem);
    QVERIFY(!documento.Modificato());
    QVERIFY(!documento.Cronologia().PuoAnnullare());
    // One signal from Nuovo and one from Carica. Undo became possible with the added item and
    // impossible again with the load, hence two changes there as well.
    QCOMPARE(caricato.count(), 2);
    QCOMPARE(annullare.count(), 2);
    documento.SegnaModificato();
    QVERIFY(documento.Modificato());
}

void TestDocumentoRss::puntoSalvato_data() {
    // A small script of words: item, salva, annulla, ripeti and fuori are actions, and anything
    // else is typed into the title as it stands.
    QTest::addColumn<QString>("passi");
    // The document's modified flag after each step, 1 or 0.
    QTest::addColumn<QString>("modificato");

    QTest::newRow("annulla e ripeti fino al salvataggio")
        << QStringLiteral("item salva annulla ripeti annulla") << QStringLiteral("1 0 1 0 1");
    // The save falls after the undo, with one item in place. Redo leaves that place (1), undo
    // returns to it (0), and a further undo goes past it (1).
    QTest::newRow("salvato dopo un annulla")
        << QStringLiteral("item item annulla salva ripeti annulla annulla")
        << QStringLiteral("1 1 1 0 1 0 1");
    // The second item has the same content as the saved one, yet the flag stays up: what counts is
    // the place in the history, and the new command has discarded the saved place along with the
    // redo.
    QTest::newRow("un comando nuovo cancella il ritorno")
        << QStringLiteral("item salva annulla item annulla ripeti")
        << QStringLiteral("1 0 1 1 1 1");
    // Typing after a save opens a new step even in the same field. If "ab" joined the step of "a",
    // undo could not stop at the saved text.
    QTest::newRow("battitura dopo il salvataggio")
        << QStringLiteral("a salva ab annulla ripeti") << QStringLiteral("1 0 1 0 1");
    // Going back to "a" by typing removes the step of "ab" but leaves the flag up. Undo then takes
    // away "a" itself, and redo arrives at the saved place, which lowers the flag.
    QTest::newRow("battitura che ritorna al testo salvato")
        << QStringLiteral("a salva ab a annulla ripeti") << QStringLiteral("1 0 1 1 1 0");
    // A change marked from outside has no step to undo, so the saved place no longer counts:
    // coming back to it by redo leaves the flag up.
    QTest::newRow("cambio fuori dalla cronologia")
        << QStringLiteral("item salva fuori annulla ripeti") << QStringLiteral("1 0 1 1 1");
}

// The saved state is a place in the history: undo and redo back to it clear the flag.
void TestDocumentoRss::puntoSalvato() {
    QFETCH(QString, passi);
    QFETCH(QString, modificato);
    DocumentoRss documento;
    documento.Nuovo(QDateTime(QDate(2006, 2, 9), QTime(10, 0)));
    QString ottenuto;
    for (const QString& passo : passi.split(QLatin1Char(' '))) {
        if (passo == QLatin1String("item")) {
            documento.AggiungiItem(RigaNuova(QStringLiteral("Primo")));
        } else if (passo == QLatin1String("salva")) {
            documento.SegnaSalvato();
        } else if (passo == QLatin1String("annulla")) {
            documento.Cronologia().Annulla();
        } else if (passo == QLatin1String("ripeti")) {
            documento.Cronologia().Ripeti();
        } else if (passo == QLatin1String("fuori")) {
            documento.SegnaModificato();
        } else {
            documento.ModificaCampo(Campo::Titolo, passo);
        }
        ottenuto += QLatin1String(documento.Modificato() ? "1 " : "0 ");
    }
    QCOMPARE(ottenuto.trimmed(), modificato);
}

void TestDocumentoRss::vuoto_data() {
    QTest::addColumn<int>("campo");
    QTest::addColumn<QVariant>("valore");
    QTest::addColumn<bool>("vuoto");

    QTest::newRow("titolo di spazi")
        << int(Campo::Titolo) << QVariant(QStringLiteral("   ")) << true;
    QTest::newRow("titolo") << int(Campo::Titolo) << QVariant(QStringLiteral(" t ")) << false;
    QTest::newRow("url dell'immagine")
        << int(Campo::UrlImmagine) << QVariant(QStringLiteral("u")) << false;
    QTest::newRow("data") << int(Campo::Data) << QVariant(QDate(2001, 1, 1)) << true;
    QTest::newRow("larghezza") << int(Campo::Larghezza) << QVariant(88.0) << true;
}

// Blank, as closing a new document asks about: the texts, not the dates and sizes.
void TestDocumentoRss::vuoto() {
    QFETCH(int, campo);
    QFETCH(QVariant, valore);
    QFETCH(bool, vuoto);
    DocumentoRss documento;
    documento.Nuovo(QDateTime::currentDateTime());
    documento.ModificaCampo(static_cast<Campo>(campo), valore);
    // Blank and unmodified are separate questions: a title of spaces modifies the document and
    // still leaves it blank.
    QVERIFY(documento.Modificato());
    QCOMPARE(documento.Vuoto(), vuoto);
}

void TestDocumentoRss::daScrivere() {
    DocumentoRss documento;
    Leggi(documento, TreItem);
    // Only the end of the description is trimmed, and only of blanks: the two leading ones and the
    // line break stay. The title loses its blanks at both ends, so " Tre voci " is written as "Tre
    // voci".
    documento.ModificaCampo(Campo::Descrizione, QStringLiteral("  Righe\r\n  "));
    documento.ModificaCampo(Campo::Larghezza, 88.5);
    const ChannelHeader header = documento.IntestazioneDaScrivere();
    QCOMPARE(header.title, QStringLiteral("Tre voci"));
    QCOMPARE(header.description, QStringLiteral("  Righe\r\n"));
    // Compared as an instant, so the check does not depend on how the date is spelled in the
    // header.
    QCOMPARE(ClsUTC().ToDate(header.lastBuildDate),
             ClsUTC::DataOraLocale(documento.Campi().data, documento.Campi().orario));
    // The kept part goes along untouched.
    QVERIFY(header.conservati == documento.Intestazione().conservati);
    const clsImgRss image = documento.ImmagineDaScrivere();
    // The field may hold a fraction but the image takes whole numbers: 88.5 is written as 88, not
    // 89.
    QCOMPARE(image.nWidth(), 88);
    QCOMPARE(image.nHeight(), 31);

    // A title of blanks is written as empty without dropping the image: its size and address are
    // still there.
    documento.ModificaCampo(Campo::TitoloImmagine, QStringLiteral("  "));
    QCOMPARE(documento.ImmagineDaScrivere().sTitle(), QString());
    QCOMPARE(documento.ImmagineDaScrivere().nWidth(), 88);
    QCOMPARE(documento.ImmagineDaScrivere().sUrl(),
             QStringLiteral("http://www.esempio.it/logo.png"));
}

// The commands on several rows: the order they leave, and the rows they tell the views to
// show as concerned, done and undone.
void TestDocumentoRss::comandiRighe_data() {
    QTest::addColumn<QString>("feed");
    QTest::addColumn<Comando>("comando");
    QTest::addColumn<QStringList>("titoli");
    // Row numbers in the order after the command; righePrima holds those told after the undo, in
    // the original order.
    QTest::addColumn<QList<int>>("righeDopo");
    QTest::addColumn<QList<int>>("righePrima");

    // These helpers capture their arguments by value, because the command runs long after this
    // function has returned.
    const auto elimina = [](std::vector<int> righe) {
        return Comando([righe](DocumentoRss& d) { d.EliminaItems(righe); });
    };
    const auto sposta = [](std::vector<int> righe, int a) {
        return Comando([righe, a](DocumentoRss& d) { d.SpostaItems(righe, a); });
    };
    const auto ordina = [](DocumentoRss::Ordine ordine) {
        return Comando([ordine](DocumentoRss& d) { d.OrdinaItems(ordine); });
    };
    // Decoded as UTF-8 for the accented titles. An empty text would split into one empty title, so
    // the row that deletes everything passes an empty list instead.
    const auto lista = [](const char* testo) { return QString::fromUtf8(testo).split(u','); };
    QTest::newRow("cancella il primo e l'ultimo")
        << TreItem << elimina({2, 0}) << lista("Due") << QList<int>{0} << QList<int>{0, 2};
    QTest::newRow("cancella in mezzo e in fondo")
        << TreItem << elimina({1, 2}) << lista("Uno") << QList<int>{0} << QList<int>{1, 2};
    QTest::newRow("cancella tutti")
        << TreItem << elimina({0, 1, 2}) << QStringList() << QList<int>() << QList<int>{0, 1, 2};
    // The target is a position among the rows that stay. Taking out Uno and Tre leaves Due, and
    // inserting at 1 gives Due, Uno, Tre. The moved rows keep their order in the table, although
    // they are given as 2, 0.
    QTest::newRow("il primo e l'ultimo in mezzo")
        << TreItem << sposta({2, 0}, 1) << lista("Due,Uno,Tre") << QList<int>{1, 2}
        << QList<int>{0, 2};
    QTest::newRow("l'ultimo in cima")
        << TreItem << sposta({2}, 0) << lista("Tre,Uno,Due") << QList<int>{0} << QList<int>{2};
    QTest::newRow("due in fondo") << TreItem << sposta({0, 1}, 1) << lista("Tre,Uno,Due")
                                  << QList<int>{1, 2} << QList<int>{0, 1};
    QTest::newRow("per data, i più nuovi prima")
        << DaOrdinare << ordina(DocumentoRss::Ordine::Data)
        << lista("Item 9,zebra,Àncora,Item 10,banana") << QList<int>() << QList<int>();
    // Plain character order would fail here: the accented capital sorts beside a, case is ignored,
    // and the 9 in "Item 9" comes before the 10 as a number. A sort names no rows as concerned, so
    // both lists are empty.
    QTest::newRow("per titolo, in ordine italiano")
        << DaOrdinare << ordina(DocumentoRss::Ordine::Titolo)
        << lista("Àncora,banana,Item 9,Item 10,zebra") << QList<int>() << QList<int>();
}

void TestDocumentoRss::comandiRighe() {
    QFETCH(QString, feed);
    QFETCH(Comando, comando);
    QFETCH(QStringList, titoli);
    QFETCH(QList<int>, righeDopo);
    QFETCH(QList<int>, righePrima);

    DocumentoRss documento;
    Leggi(documento, feed);
    const QStringList inizio = Titoli(documento);
    QSignalSpy riordinati(&documento, &DocumentoRss::ItemsRiordinati);
    QSignalSpy cambiati(&documento, &DocumentoRss::ItemsCambiati);

    comando(documento);
    QCOMPARE(Titoli(documento), titoli);
    QCOMPARE(documento.Cronologia().Numero(), 1);
    // One signal for the whole change, however many rows it moves.
    QCOMPARE(riordinati.count(), 1);
    // The views get either the reordering signal or the one for single changes; sending both would
    // make them handle the same change twice.
    QCOMPARE(cambiati.count(), 0);
    QCOMPARE(riordinati.at(0).at(0).value<QList<int>>(), righeDopo);

    documento.Cronologia().Annulla();
    QCOMPARE(Titoli(documento), inizio);
    QCOMPARE(riordinati.count(), 2);
    QCOMPARE(riordinati.at(1).at(0).value<QList<int>>(), righePrima);
}

// The copy follows its original with the date and guid given; everything else, its other
// elements too, is the original's.
void TestDocumentoRss::duplica() {
    DocumentoRss documento;
    Leggi(documento, TreItem);
    // Taken as a copy, since the duplication inserts into the very table this row comes from.
    const ItemTable::Riga originale = documento.Items().RigaAt(1);
    QSignalSpy cambiati(&documento, &DocumentoRss::ItemsCambiati);
    const QString data = QStringLiteral("Wed, 15 Jun 2005 13:00:00 GMT");
    documento.DuplicaItem(1, data, QStringLiteral("nuovo"));

    QCOMPARE(Titoli(documento), QString::fromLatin1("Uno,Due,Due,Tre").split(u','));
    QVERIFY(documento.Items().RigaAt(1) == originale);
    const ItemTable::Riga& copia = documento.Items().RigaAt(2);
    QCOMPARE(copia.campi.at(ItemTable::ColData), data);
    QCOMPARE(copia.campi.at(ItemTable::ColGuid), QStringLiteral("nuovo"));
    // The guid given replaces the original's entirely: CampoDi gives a null pointer for that
    // column in the copy, while the other kept elements are still compared as equal below.
    QVERIFY(copia.CampoDi(ItemTable::ColGuid) == nullptr);
    QVERIFY(copia.conservati == originale.conservati);
    for (const int colonna : {ItemTable::ColTitolo, ItemTable::ColLink, ItemTable::ColDescrizione,
                              ItemTable::ColAutore}) {
        QCOMPARE(copia.campi.at(colonna), originale.campi.at(colonna));
    }
    QCOMPARE(cambiati.count(), 1);
    QCOMPARE(cambiati.at(0).at(1).toInt(), 2);
}

// A sort that leaves the order as it is, and a move onto the rows' own place, are no step.
void TestDocumentoRss::ordinaSenzaCambiNonRegistra() {
    DocumentoRss documento;
    Leggi(documento, TreItem);
    // The first sort really reorders the fixture and is the one step counted; the second finds the
    // rows already in order and adds nothing.
    documento.OrdinaItems(DocumentoRss::Ordine::Data);
    documento.OrdinaItems(DocumentoRss::Ordine::Data);
    QCOMPARE(documento.Cronologia().Numero(), 1);
    documento.SpostaItems({1, 2}, 1);
    QCOMPARE(documento.Cronologia().Numero(), 1);
    // With two of three rows taken out only one stays, so the highest target is 1 and 2 is
    // refused. Neither this nor the deletion of row 3 may leave a step.
    QVERIFY_THROWS_EXCEPTION(QzErrore, documento.SpostaItems({1, 2}, 2));
    QVERIFY_THROWS_EXCEPTION(QzErrore, documento.EliminaItems({3}));
    QCOMPARE(documento.Cronologia().Numero(), 1);
}

// Runs the slots under a QCoreApplication, so the document is tested without a display. The moc
// include that follows is needed because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_GUILESS_MAIN(TestDocumentoRss)
#include "TestDocumentoRss.moc"
