// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestConvenzioniFinestra.h"

#include "BancoFinestra.h"
#include "ui/main/Griglia.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace {

// The request of the last file dialog shown.
const RichiestaFile& UltimaRichiesta(const BancoFinestra& banco) {
    return banco.dialoghi.DialoghiFile().constLast().richiesta;
}

void ScriviTitolo(BancoFinestra& banco, const QString& testo) {
    banco.Controllo<QLineEdit>(QStringLiteral("txtTitolo"))->setText(testo);
}

} // namespace

// The current document's folder, else the folder last chosen in a dialog, else the home folder;
// a folder that is gone is passed over.
void TestConvenzioniFinestra::cartelleDeiDialoghi() {
    BancoFinestra banco;
    banco.dialoghi.AccodaFile(std::nullopt);
    banco.Voce(QStringLiteral("mnApri"))->trigger();
    QCOMPARE(UltimaRichiesta(banco).cartellaIniziale, QDir::homePath());

    // Chosen in a folder of its own: the next dialog of a new document starts there.
    const QString scelta = banco.Percorso(QStringLiteral("scelta"));
    QVERIFY(QDir().mkpath(scelta));
    const QString feed = scelta + QStringLiteral("/tre_item.xml");
    QVERIFY(QFile::copy(BancoFinestra::Fixture(QStringLiteral("tre_item.xml")), feed));
    banco.ApriConDialogo(feed);
    QCOMPARE(banco.Finestra().PercorsoCorrente(), feed);
    banco.Finestra().NuovoDocumento();
    banco.dialoghi.AccodaFile(std::nullopt);
    banco.Voce(QStringLiteral("mnApri"))->trigger();
    QCOMPARE(UltimaRichiesta(banco).cartellaIniziale, scelta);

    // It is kept in the settings: a new window starts there too.
    banco.Riavvia();
    banco.dialoghi.AccodaFile(std::nullopt);
    banco.Voce(QStringLiteral("mnApri"))->trigger();
    QCOMPARE(UltimaRichiesta(banco).cartellaIniziale, scelta);

    // An open document's own folder comes first, though it was opened without a dialog.
    const QString altra = banco.Percorso(QStringLiteral("altra"));
    QVERIFY(QDir().mkpath(altra));
    const QString secondo = altra + QStringLiteral("/tre_item.xml");
    QVERIFY(QFile::copy(BancoFinestra::Fixture(QStringLiteral("tre_item.xml")), secondo));
    QVERIFY(banco.Finestra().ApriDocumento(secondo));
    banco.dialoghi.AccodaFile(std::nullopt);
    banco.Voce(QStringLiteral("mnApri"))->trigger();
    QCOMPARE(UltimaRichiesta(banco).cartellaIniziale, altra);

    // The last folder removed: the home folder.
    banco.Finestra().NuovoDocumento();
    QVERIFY(QDir(scelta).removeRecursively());
    banco.dialoghi.AccodaFile(std::nullopt);
    banco.Voce(QStringLiteral("mnApri"))->trigger();
    QCOMPARE(UltimaRichiesta(banco).cartellaIniziale, QDir::homePath());
    QVERIFY(banco.dialoghi.Box_().isEmpty());
}

void TestConvenzioniFinestra::salvaConNomeProponeIlFile() {
    BancoFinestra banco;
    const QString aperto = banco.Copia(QStringLiteral("tre_item.xml"));
    QVERIFY(banco.Finestra().ApriDocumento(aperto));
    banco.dialoghi.AccodaFile(std::nullopt);
    banco.Voce(QStringLiteral("mnSalvaCon"))->trigger();
    const RichiestaFile& richiesta = UltimaRichiesta(banco);
    QVERIFY(banco.dialoghi.DialoghiFile().constLast().salva);
    QCOMPARE(richiesta.cartellaIniziale, QFileInfo(aperto).absolutePath());
    QCOMPARE(richiesta.nomeIniziale, QStringLiteral("tre_item.xml"));

    // A new document proposes no name.
    banco.Finestra().NuovoDocumento();
    banco.AggiungiItem(QStringLiteral("Uno"), QStringLiteral("https://www.esempio.it/1"));
    banco.dialoghi.AccodaFile(std::nullopt);
    banco.Voce(QStringLiteral("mnsalva"))->trigger();
    QCOMPARE(UltimaRichiesta(banco).nomeIniziale, QString());
    // The folder last chosen was the one of the open file's dialog, none here: the home folder.
    QCOMPARE(UltimaRichiesta(banco).cartellaIniziale, QDir::homePath());
}

void TestConvenzioniFinestra::esportazioneAccantoAlFeed() {
    BancoFinestra banco;
    const QString aperto = banco.Copia(QStringLiteral("tre_item.xml"));
    QVERIFY(banco.Finestra().ApriDocumento(aperto));
    banco.dialoghi.AccodaFile(std::nullopt);
    banco.Voce(QStringLiteral("mnsalvahtm"))->trigger();
    QCOMPARE(UltimaRichiesta(banco).cartellaIniziale, QFileInfo(aperto).absolutePath());
    QCOMPARE(UltimaRichiesta(banco).nomeIniziale, QStringLiteral("tre_item.htm"));
}

void TestConvenzioniFinestra::ctrlQChiudeChiedendo() {
    BancoFinestra banco;
    FrmMain& finestra = banco.Finestra();
    finestra.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&finestra));
    const QString aperto = banco.Copia(QStringLiteral("tre_item.xml"));
    QVERIFY(finestra.ApriDocumento(aperto));
    ScriviTitolo(banco, QStringLiteral("Cambiato"));

    banco.dialoghi.AccodaRisposta(RispostaMessaggio::Annulla);
    QTest::keyClick(&finestra, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(banco.dialoghi.Box_().size(), 1);
    QCOMPARE(banco.dialoghi.Box_().constLast().titolo, QStringLiteral("Salvataggio"));
    QVERIFY(finestra.isVisible());

    banco.dialoghi.AccodaRisposta(RispostaMessaggio::No);
    QTest::keyClick(&finestra, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(banco.dialoghi.Box_().size(), 2);
    QVERIFY(!finestra.isVisible());
}

void TestConvenzioniFinestra::menuDellaGrigliaDaTastiera_data() {
    QTest::addColumn<int>("tasto");
    QTest::addColumn<Qt::KeyboardModifiers>("modificatori");
    QTest::newRow("Maiusc+F10") << int(Qt::Key_F10) << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("tasto Menu") << int(Qt::Key_Menu) << Qt::KeyboardModifiers();
}

// The grid's menu opens under the selected row, as the right button opens it.
void TestConvenzioniFinestra::menuDellaGrigliaDaTastiera() {
    QFETCH(int, tasto);
    QFETCH(Qt::KeyboardModifiers, modificatori);
    BancoFinestra banco;
    FrmMain& finestra = banco.Finestra();
    finestra.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&finestra));
    QVERIFY(finestra.ApriDocumento(banco.Copia(QStringLiteral("tre_item.xml"))));
    auto* griglia = banco.Controllo<Griglia>(QStringLiteral("Griglia"));
    QVERIFY(griglia != nullptr);
    griglia->setFocus();
    griglia->ImpostaRigaCorrente(2);
    auto* menu = banco.Controllo<QMenu>(QStringLiteral("mnGriglia"));
    QVERIFY(!menu->isVisible());

    QTest::keyClick(griglia, static_cast<Qt::Key>(tasto), modificatori);
    QTRY_VERIFY(menu->isVisible());
    const QRect riga = griglia->visualRect(griglia->model()->index(1, 0));
    QCOMPARE(menu->pos(), griglia->viewport()->mapToGlobal(riga.bottomLeft()));
    menu->hide();
    // No other key opens it.
    QTest::keyClick(griglia, Qt::Key_F10);
    QVERIFY(!menu->isVisible());
}

// F1 is the Guida; when no program starts for the help file, a box says so.
void TestConvenzioniFinestra::guidaSenzaBrowser() {
    BancoFinestra banco;
    FrmMain& finestra = banco.Finestra();
    finestra.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&finestra));
    banco.apertura.AccodaEsito(EsitoApertura::NessunProgramma);
    banco.dialoghi.AccodaRisposta(RispostaMessaggio::Ok);
    QTest::keyClick(&finestra, Qt::Key_F1);
    QCOMPARE(banco.apertura.Richieste().size(), 1);
    QVERIFY(banco.apertura.Richieste().constFirst().documento.endsWith(QLatin1String(".htm")));
    QCOMPARE(banco.dialoghi.Box_().size(), 1);
    const auto& box = banco.dialoghi.Box_().constFirst();
    QCOMPARE(box.titolo, QStringLiteral("Errore"));
    QVERIFY2(
        box.testo.endsWith(QLatin1String(": nessun programma associato a questo tipo di file!")),
        qPrintable(box.testo));
}
