// SPDX-License-Identifier: GPL-3.0-or-later
#include "AperturaRegistrata.h"
#include "DialoghiScriptati.h"
#include "format/ClsCodaEliminazione.h"
#include "ui/PuntatoreMouse.h"
#include "ui/main/FrmMain.h"
#include "ui/main/Griglia.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QString Fixture(const QString& nome) {
    return QStringLiteral(TESSAVO_FIXTURES "/html/") + nome;
}

QByteArray LeggiFile(const QString& percorso) {
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

} // namespace

class TestComandiHtml : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void esportaSenzaItem();
    void esporta_data();
    void esporta();
    void esportaAnnullata();
    void esportaNonScrivibile();
    void visualizzaSenzaSelezione();
    void visualizzaItem();
    void visualizzaAllegati();
    void visualizzaFallita();

private:
    void Attiva(const QString& voce) const;
    void ApriFeed() const;

    QTemporaryDir m_radice;
    QString m_cartella;
    std::unique_ptr<DialoghiScriptati> m_dialoghi;
    std::unique_ptr<AperturaRegistrata> m_apertura;
    std::unique_ptr<FrmMain> m_finestra;
};

void TestComandiHtml::initTestCase() {
    QVERIFY(m_radice.isValid());
    // The recent-files store and the previews stay inside the test's own folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_radice.filePath(QStringLiteral("config"))));
    const QString temp = m_radice.filePath(QStringLiteral("temp"));
    QVERIFY(QDir().mkpath(temp));
    qputenv("TMPDIR", QFile::encodeName(temp));
}

void TestComandiHtml::init() {
    m_cartella = m_radice.filePath(QString::fromLatin1(QTest::currentTestFunction()));
    QVERIFY(QDir().mkpath(m_cartella));
    m_dialoghi = std::make_unique<DialoghiScriptati>();
    m_apertura = std::make_unique<AperturaRegistrata>();
    m_finestra = std::make_unique<FrmMain>();
}

void TestComandiHtml::cleanup() {
    m_finestra.reset();
    QCOMPARE(m_dialoghi->RisposteInAttesa(), 0);
    m_apertura.reset();
    m_dialoghi.reset();
    ClsCodaEliminazione::Programma().CancellaFile();
}

void TestComandiHtml::Attiva(const QString& voce) const {
    QAction* azione = m_finestra->findChild<QAction*>(voce);
    QVERIFY(azione != nullptr);
    azione->trigger();
}

void TestComandiHtml::ApriFeed() const {
    QVERIFY(m_finestra->ApriDocumento(Fixture(QStringLiteral("feed_completo.xml"))));
}

void TestComandiHtml::esportaSenzaItem() {
    m_dialoghi->AccodaRisposta(RispostaMessaggio::Ok);
    Attiva(QStringLiteral("mnsalvahtm"));

    QVERIFY(m_dialoghi->DialoghiFile().isEmpty());
    QCOMPARE(m_dialoghi->Box_().size(), 1);
    const DialoghiScriptati::Box& box = m_dialoghi->Box_().at(0);
    QCOMPARE(box.titolo, QStringLiteral("Errore n° 12883"));
    QCOMPARE(box.testo, QStringLiteral("Per salvare il documento è necessario immettere almeno un "
                                       "contenuto. Salvataggio non consentito."));
    QCOMPARE(box.icona, IconaMessaggio::Critico);
}

void TestComandiHtml::esporta_data() {
    QTest::addColumn<bool>("apri");
    QTest::newRow("senza aprirla") << false;
    QTest::newRow("aprendola") << true;
}

// The page shows the window, unsaved changes included, and the document stays as it was.
void TestComandiHtml::esporta() {
    QFETCH(bool, apri);
    ApriFeed();
    const QString feed = m_finestra->PercorsoCorrente();
    const QString titolo = m_finestra->windowTitle();
    // Trailing blanks are typed, and trimmed on the page.
    m_finestra->findChild<QLineEdit*>(QStringLiteral("txtTitolo"))
        ->setText(QStringLiteral("Notizie dal Comune di Forlì   "));
    QVERIFY(m_finestra->DocumentoModificato());

    const QString pagina = m_cartella + QStringLiteral("/esportata.htm");
    m_dialoghi->AccodaFile(pagina);
    m_dialoghi->AccodaRisposta(apri ? RispostaMessaggio::Si : RispostaMessaggio::No);
    Attiva(QStringLiteral("mnsalvahtm"));

    QCOMPARE(m_dialoghi->DialoghiFile().size(), 1);
    const DialoghiScriptati::DialogoFile& dialogo = m_dialoghi->DialoghiFile().at(0);
    QVERIFY(dialogo.salva);
    QCOMPARE(dialogo.richiesta.filtro,
             QStringLiteral("Pagina Web (*.htm; *.html)|*.htm; *.html|Tutti i File (*.*)|*.*"));
    QCOMPARE(dialogo.richiesta.estensionePredefinita, QStringLiteral(".htm"));
    QVERIFY(dialogo.richiesta.chiediSovrascrittura);
    QVERIFY(dialogo.richiesta.cartellaDeveEsistere);

    QCOMPARE(m_dialoghi->Box_().size(), 1);
    const DialoghiScriptati::Box& box = m_dialoghi->Box_().at(0);
    QCOMPARE(box.titolo, QStringLiteral("Salva come pagina Web..."));
    QCOMPARE(box.testo, QStringLiteral("Si desidera aprire il file salvato?"));
    QCOMPARE(box.icona, IconaMessaggio::Domanda);
    QCOMPARE(box.pulsanti, PulsantiMessaggio::SiNo);

    QCOMPARE(LeggiFile(pagina), LeggiFile(Fixture(QStringLiteral("esporta_completa.htm"))));
    QCOMPARE(m_apertura->Richieste().size(), apri ? 1 : 0);
    if (apri) {
        QCOMPARE(m_apertura->Richieste().at(0).documento, pagina);
    }
    QVERIFY(!PuntatoreMouse::InClessidra());
    QVERIFY(m_finestra->DocumentoModificato());
    QCOMPARE(m_finestra->PercorsoCorrente(), feed);
    QCOMPARE(m_finestra->windowTitle(), titolo);
}

void TestComandiHtml::esportaAnnullata() {
    ApriFeed();
    m_dialoghi->AccodaFile(std::nullopt);
    Attiva(QStringLiteral("mnsalvahtm"));

    QCOMPARE(m_dialoghi->DialoghiFile().size(), 1);
    QVERIFY(m_dialoghi->Box_().isEmpty());
    QVERIFY(QDir(m_cartella).isEmpty());
}

void TestComandiHtml::esportaNonScrivibile() {
    ApriFeed();
    const QString pagina = m_cartella + QStringLiteral("/manca/pagina.htm");
    m_dialoghi->AccodaFile(pagina);
    m_dialoghi->AccodaRisposta(RispostaMessaggio::Ok);
    Attiva(QStringLiteral("mnsalvahtm"));

    QCOMPARE(m_dialoghi->Box_().size(), 1);
    const DialoghiScriptati::Box& box = m_dialoghi->Box_().at(0);
    QCOMPARE(box.titolo, QStringLiteral("Errore n° 75"));
    QCOMPARE(box.icona, IconaMessaggio::Critico);
    QVERIFY2(box.testo.contains(QDir::toNativeSeparators(pagina)), qPrintable(box.testo));
    QVERIFY(!PuntatoreMouse::InClessidra());
    QVERIFY(m_apertura->Richieste().isEmpty());
}

void TestComandiHtml::visualizzaSenzaSelezione() {
    m_dialoghi->AccodaRisposta(RispostaMessaggio::Ok);
    Attiva(QStringLiteral("mnvisualhtml"));

    QCOMPARE(m_dialoghi->Box_().size(), 1);
    const DialoghiScriptati::Box& box = m_dialoghi->Box_().at(0);
    QCOMPARE(box.titolo, QStringLiteral("Attenzione"));
    QCOMPARE(box.testo, QStringLiteral("E' necessario selezionare un elemento dalla griglia."));
    QCOMPARE(box.icona, IconaMessaggio::Informazione);
    QCOMPARE(box.pulsanti, PulsantiMessaggio::Ok);
    QVERIFY(m_apertura->Richieste().isEmpty());
    QVERIFY(!ClsCodaEliminazione::Programma().filePresenti());
}

// The selected item alone, without its guid; each preview is a page of its own.
void TestComandiHtml::visualizzaItem() {
    ApriFeed();
    m_finestra->findChild<Griglia*>(QStringLiteral("Griglia"))->ImpostaRigaCorrente(1);
    Attiva(QStringLiteral("mnvisualhtml"));
    Attiva(QStringLiteral("mnvisualhtml"));

    QVERIFY(m_dialoghi->Box_().isEmpty());
    QCOMPARE(m_apertura->Richieste().size(), 2);
    const QString prima = m_apertura->Richieste().at(0).documento;
    const QString seconda = m_apertura->Richieste().at(1).documento;
    QVERIFY(prima != seconda);
    const QByteArray attesa = LeggiFile(Fixture(QStringLiteral("anteprima_una.htm")));
    QCOMPARE(LeggiFile(prima), attesa);
    QCOMPARE(LeggiFile(seconda), attesa);
    // Each preview's folder, its unique file and its page.
    QCOMPARE(ClsCodaEliminazione::Programma().Conteggio(), 6);
    QVERIFY(!m_finestra->DocumentoModificato());
}

// The preview lists the item's enclosures as the exported page does.
void TestComandiHtml::visualizzaAllegati() {
    const QString feed = m_cartella + QStringLiteral("/podcast.xml");
    QFile file(feed);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<rss version=\"2.0\"><channel><title>P</title><link>http://a.it/</link>"
               "<description>d</description><item><title>Uno</title>"
               "<enclosure url=\"https://a.it/1.mp3\" length=\"1572864\" type=\"audio/mpeg\"/>"
               "<enclosure url=\"https://a.it/1.ogg\" length=\"12\" type=\"audio/ogg\"/>"
               "</item></channel></rss>");
    file.close();
    QVERIFY(m_finestra->ApriDocumento(feed));
    m_finestra->findChild<Griglia*>(QStringLiteral("Griglia"))->ImpostaRigaCorrente(1);
    Attiva(QStringLiteral("mnvisualhtml"));

    QCOMPARE(m_apertura->Richieste().size(), 1);
    const QByteArray pagina = LeggiFile(m_apertura->Richieste().at(0).documento);
    QVERIFY2(pagina.contains("<p>Allegato: <a href=\"https://a.it/1.mp3\">https://a.it/1.mp3</a> "
                             "(audio/mpeg, 1,5 MB)\r\n<p>Allegato: <a href=\"https://a.it/1.ogg\">"
                             "https://a.it/1.ogg</a> (audio/ogg, 12 byte)\r\n"),
             pagina.constData());
}

// A preview that cannot be made is reported in the window's error box.
void TestComandiHtml::visualizzaFallita() {
    ApriFeed();
    ClsCodaEliminazione& coda = ClsCodaEliminazione::Programma();
    for (int n = 0; n < ClsCodaEliminazione::MassimoFile; ++n) {
        coda.Push(m_cartella + QStringLiteral("/inesistente"));
    }
    m_finestra->findChild<Griglia*>(QStringLiteral("Griglia"))->ImpostaRigaCorrente(1);
    m_dialoghi->AccodaRisposta(RispostaMessaggio::Ok);
    const QDir temp(QDir::tempPath());
    const QStringList prima = temp.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    Attiva(QStringLiteral("mnvisualhtml"));

    QCOMPARE(m_dialoghi->Box_().size(), 1);
    QCOMPARE(m_dialoghi->Box_().at(0).titolo, QStringLiteral("Errore n° 6"));
    // Nothing was made that the list could not have deleted.
    QCOMPARE(temp.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), prima);
    QCOMPARE(m_dialoghi->Box_().at(0).icona, IconaMessaggio::Critico);
    QVERIFY(m_apertura->Richieste().isEmpty());
    coda.Svuota();
}

QTEST_MAIN(TestComandiHtml)
#include "TestComandiHtml.moc"
