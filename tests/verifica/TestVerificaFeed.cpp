// SPDX-License-Identifier: GPL-3.0-or-later
#include "FeedLetto.h"
#include "format/VerificaFeed.h"
#include "format/clsFeedRss.h"
#include "model/ClsUTC.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Programma = QStringLiteral(TESSAVO_BIN_DIR "/qztessavo");

// A feed that passes every check; each case changes one piece of it.
const QString FeedPulito = QStringLiteral(
    "<rss version=\"2.0\"><channel>"
    "<title>Canale</title><link>http://a.it/</link><description>Notizie</description>"
    "<language>it</language><lastBuildDate>Sat, 11 Jun 2005 15:00:00 +0200</lastBuildDate>"
    "<webMaster>wm@a.it (Web Master)</webMaster>"
    "<image><title>Logo</title><url>http://a.it/l.png</url><link>http://a.it/</link>"
    "<width>88</width><height>31</height></image>"
    "<item><title>Uno</title><link>http://a.it/1</link><description>d1</description>"
    "<author>mario@a.it</author><pubDate>Sat, 11 Jun 2005 15:00:00 +0200</pubDate>"
    "<guid>g1</guid></item>"
    "<item><title>Due</title><link>http://a.it/2</link><description>d2</description>"
    "<author>anna@b.a.it</author><pubDate>Sun, 12 Jun 2005 09:30:00 +0200</pubDate>"
    "<guid>g2</guid></item>"
    "</channel></rss>");

QStringList Righe(const std::vector<VerificaFeed::Segnalazione>& segnalazioni) {
    QStringList righe;
    for (const VerificaFeed::Segnalazione& s : segnalazioni) {
        righe << s.Riga();
    }
    return righe;
}

} // namespace

class TestVerificaFeed : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void regole_data();
    void regole();
    void indirizziEmail_data();
    void indirizziEmail();
    void luogoDellItem();
    void feedScrittoDallEditor();
    void rigaDiComando_data();
    void rigaDiComando();

private:
    QString ScriviFeed(const QString& testo);
    FeedLetto Leggi(const QString& testo);

    QTemporaryDir m_cartella;
    int m_file = 0;
};

void TestVerificaFeed::initTestCase() {
    QVERIFY(m_cartella.isValid());
}

QString TestVerificaFeed::ScriviFeed(const QString& testo) {
    const QString percorso = m_cartella.filePath(QStringLiteral("feed%1.xml").arg(++m_file));
    QFile file(percorso);
    if (!file.open(QIODevice::WriteOnly) || file.write(testo.toUtf8()) < 0) {
        qFatal("impossibile scrivere %s", qPrintable(percorso));
    }
    return percorso;
}

FeedLetto TestVerificaFeed::Leggi(const QString& testo) {
    return FeedLetto::Da(ScriviFeed(testo));
}

void TestVerificaFeed::regole_data() {
    QTest::addColumn<QString>("da");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QStringList>("attese");

    const auto caso = [](const char* nome, const char* da, const char* a, QStringList attese) {
        QTest::newRow(nome) << QString::fromUtf8(da) << QString::fromUtf8(a) << attese;
    };
    caso("pulito", "", "", {});
    caso("canale senza titolo", "<title>Canale</title>", "<title> </title>",
         {QStringLiteral("errore - canale: Il canale non ha un titolo (title).")});
    caso("canale senza link", "<link>http://a.it/</link><description>", "<description>",
         {QStringLiteral("errore - canale: Il canale non ha un collegamento (link).")});
    caso("canale senza descrizione", "<description>Notizie</description>", "",
         {QStringLiteral("errore - canale: Il canale non ha una descrizione (description).")});
    caso("item senza titolo né descrizione",
         "<title>Uno</title><link>http://a.it/1</link>"
         "<description>d1</description>",
         "<link>http://a.it/1</link><description></description>",
         {QStringLiteral("errore - item 1: L'item non ha né un titolo (title) né una descrizione "
                         "(description).")});
    caso("item con la sola descrizione", "<title>Uno</title>", "", {});
    caso("item con il solo titolo", "<description>d1</description>", "", {});
    caso("pubDate illeggibile", "Sat, 11 Jun 2005 15:00:00 +0200</pubDate>",
         "2005-06-11T15:00:00+02:00</pubDate>",
         {QStringLiteral("errore - item 1 «Uno»: La data pubDate «2005-06-11T15:00:00+02:00» non "
                         "è leggibile: il formato è quello di Sat, 11 Jun 2005 15:00:00 +0100.")});
    caso("pubDate senza giorno della settimana né secondi",
         "Sat, 11 Jun 2005 15:00:00 +0200</pubDate>", "11 Jun 2005 15:00 +0200</pubDate>", {});
    caso("item senza pubDate", "<pubDate>Sat, 11 Jun 2005 15:00:00 +0200</pubDate>", "", {});
    caso("lastBuildDate illeggibile", "Sat, 11 Jun 2005 15:00:00 +0200</lastBuildDate>",
         "Sat, 11 Foo 2005 15:00:00 +0200</lastBuildDate>",
         {QStringLiteral("errore - canale: La data lastBuildDate «Sat, 11 Foo 2005 15:00:00 "
                         "+0200» non è leggibile: il formato è quello di Sat, 11 Jun 2005 "
                         "15:00:00 +0100.")});
    caso("lastBuildDate vuota", "Sat, 11 Jun 2005 15:00:00 +0200</lastBuildDate>",
         "</lastBuildDate>",
         {QStringLiteral("errore - canale: La data lastBuildDate «» non è leggibile: il formato è "
                         "quello di Sat, 11 Jun 2005 15:00:00 +0100.")});
    caso("giorno della settimana errato", "Sun, 12 Jun 2005 09:30:00", "Mon, 12 Jun 2005 09:30:00",
         {QStringLiteral("avviso - item 2 «Due»: Nella data pubDate «Mon, 12 Jun 2005 09:30:00 "
                         "+0200» il giorno della settimana è errato: dovrebbe essere Sun.")});
    // Saturday 23:30 in New York is already Sunday in Rome: the day goes with the date as written.
    caso("giorno nella zona della data", "Sat, 11 Jun 2005 15:00:00 +0200</pubDate>",
         "sat, 11 Jun 2005 23:30:00 -0500</pubDate>", {});
    caso("giorno GMT", "Sat, 11 Jun 2005 15:00:00 +0200</lastBuildDate>",
         "Sat, 11 Jun 2005 23:30:00 GMT</lastBuildDate>", {});
    // Zone names of RFC 822 are read like numeric zones.
    caso("fuso con nome", "Sat, 11 Jun 2005 15:00:00 +0200</pubDate>",
         "Sat, 11 Jun 2005 15:00:00 pst</pubDate>", {});
    caso("fuso con nome e giorno errato", "Sat, 11 Jun 2005 15:00:00 +0200</pubDate>",
         "Sun, 11 Jun 2005 23:30:00 EDT</pubDate>",
         {QStringLiteral("avviso - item 1 «Uno»: Nella data pubDate «Sun, 11 Jun 2005 23:30:00 "
                         "EDT» il giorno della settimana è errato: dovrebbe essere Sat.")});
    caso("fuso sconosciuto", "Sat, 11 Jun 2005 15:00:00 +0200</pubDate>",
         "Sat, 11 Jun 2005 15:00:00 XYZ</pubDate>",
         {QStringLiteral("errore - item 1 «Uno»: La data pubDate «Sat, 11 Jun 2005 15:00:00 XYZ» "
                         "non è leggibile: il formato è quello di Sat, 11 Jun 2005 15:00:00 "
                         "+0100.")});
    caso("immagine senza url", "<url>http://a.it/l.png</url>", "",
         {QStringLiteral("errore - immagine: L'immagine non ha un indirizzo (url).")});
    caso("immagine senza titolo", "<title>Logo</title>", "<title/>",
         {QStringLiteral("errore - immagine: L'immagine non ha un titolo (title).")});
    caso("immagine senza link", "<link>http://a.it/</link><width>", "<width>",
         {QStringLiteral("errore - immagine: L'immagine non ha un collegamento (link).")});
    caso("immagine larga 145", "<width>88</width>", "<width>145</width>",
         {QStringLiteral("errore - immagine: L'immagine è larga 145 pixel: al massimo 144.")});
    caso("immagine larga 144", "<width>88</width>", "<width>144</width>", {});
    caso("immagine alta 401", "<height>31</height>", "<height>401</height>",
         {QStringLiteral("errore - immagine: L'immagine è alta 401 pixel: al massimo 400.")});
    caso("immagine alta 400", "<height>31</height>", "<height>400</height>", {});
    caso("senza immagine",
         "<image><title>Logo</title><url>http://a.it/l.png</url><link>http://a.it/</link>"
         "<width>88</width><height>31</height></image>",
         "", {});
    caso("guid doppio", "<guid>g2</guid>", "<guid>g1</guid>",
         {QStringLiteral("errore - item 2 «Due»: Il guid «g1» è già usato dall'item 1: i lettori "
                         "mostrerebbero uno solo dei due.")});
    caso("guid vuoti", "<guid>g1</guid>", "<guid/>", {});
    caso("lingua in parole", "<language>it</language>", "<language>italiano</language>",
         {QStringLiteral(
             "avviso - canale: La lingua «italiano» non è un codice di lingua (es. it, en-us).")});
    caso("lingua inesistente", "<language>it</language>", "<language>qq</language>",
         {QStringLiteral(
             "avviso - canale: La lingua «qq» non è un codice di lingua (es. it, en-us).")});
    caso("lingua con paese", "<language>it</language>", "<language>en-US</language>", {});
    caso("lingua vuota", "<language>it</language>", "", {});
    caso("autore senza indirizzo", "<author>mario@a.it</author>", "<author>Mario Rossi</author>",
         {QStringLiteral("avviso - item 1 «Uno»: Il campo author «Mario Rossi» non è un indirizzo "
                         "e-mail (es. nome@dominio.it (Nome)).")});
    caso("autore con nome", "<author>mario@a.it</author>",
         "<author>mario@a.it (Mario Rossi)</author>", {});
    caso("webMaster alla maniera della posta", "<webMaster>wm@a.it (Web Master)</webMaster>",
         "<webMaster>Web Master &lt;wm@a.it&gt;</webMaster>",
         {QStringLiteral("avviso - canale: Il campo webMaster «Web Master <wm@a.it>» non è un "
                         "indirizzo e-mail (es. nome@dominio.it (Nome)).")});
    caso("webMaster senza dominio", "<webMaster>wm@a.it (Web Master)</webMaster>",
         "<webMaster>wm@localhost</webMaster>",
         {QStringLiteral("avviso - canale: Il campo webMaster «wm@localhost» non è un indirizzo "
                         "e-mail (es. nome@dominio.it (Nome)).")});
}

void TestVerificaFeed::regole() {
    QFETCH(QString, da);
    QFETCH(QString, a);
    QFETCH(QStringList, attese);
    QString feed = FeedPulito;
    if (!da.isEmpty()) {
        QVERIFY2(feed.count(da) == 1, qPrintable(da));
        feed.replace(da, a);
    }
    const FeedLetto letto = Leggi(feed);
    QCOMPARE(Righe(VerificaFeed::Verifica(letto.header, letto.image, letto.items)), attese);
}

void TestVerificaFeed::indirizziEmail_data() {
    QTest::addColumn<QString>("autore");
    QTest::addColumn<bool>("indirizzo");
    const auto caso = [](const char* autore, bool indirizzo) {
        QTest::newRow(autore) << QString::fromUtf8(autore) << indirizzo;
    };
    caso("a.b-c@d.e.it", true);
    caso("  a@b.it  ", true);
    caso("a@b", false);
    caso("a@b..it", false);
    caso("a@.b.it", false);
    caso("a@b.it.", false);
    caso("@a.it", false);
    caso("a@b@c.it", false);
    caso("a b@c.it", false);
    caso("a&lt;b@c.it", false);
    caso("a@b.it \t(Nome Cognome)", true);
    caso("a@b.it\n(Nome)", true);
    caso("a@b.it ()", true);
    caso("a@b.it(Nome)", false);
    caso("a@b.it (a(b))", false);
    caso("a@b.it (Nome) x", false);
    caso("a@b.it (Nome", false);
    // Beyond ASCII: letters belong to the address, and only ASCII white space separates the
    // name.
    caso("mário@città.it", true);
    caso("a@b.it (Nómé)", true);
    caso("a@b.it\u00a0(Nome)", false);
    caso("a@b.it\u2003(Nome)", false);
}

void TestVerificaFeed::indirizziEmail() {
    QFETCH(QString, autore);
    QFETCH(bool, indirizzo);
    QString feed = FeedPulito;
    feed.replace(QStringLiteral("<author>mario@a.it</author>"),
                 QStringLiteral("<author>") + autore + QStringLiteral("</author>"));
    const FeedLetto letto = Leggi(feed);
    const QStringList righe = Righe(VerificaFeed::Verifica(letto.header, letto.image, letto.items));
    QCOMPARE(righe.size(), indirizzo ? 0 : 1);
    if (!indirizzo) {
        QVERIFY2(righe.at(0).contains(QStringLiteral("non è un indirizzo e-mail")),
                 qPrintable(righe.at(0)));
    }
}

void TestVerificaFeed::luogoDellItem() {
    QString feed = FeedPulito;
    feed.replace(QStringLiteral("<author>anna@b.a.it</author>"),
                 QStringLiteral("<author>anna</author>"));
    feed.replace(QStringLiteral("<title>Canale</title>"), QString());
    const FeedLetto letto = Leggi(feed);
    const std::vector<VerificaFeed::Segnalazione> trovate =
        VerificaFeed::Verifica(letto.header, letto.image, letto.items);
    QCOMPARE(trovate.size(), std::size_t(2));
    QCOMPARE(trovate.at(0).luogo, VerificaFeed::Luogo::Canale);
    QCOMPARE(trovate.at(0).riga, -1);
    QCOMPARE(trovate.at(1).livello, VerificaFeed::Livello::Avviso);
    QCOMPARE(trovate.at(1).luogo, VerificaFeed::Luogo::Item);
    QCOMPARE(trovate.at(1).riga, 1);
    QCOMPARE(trovate.at(1).titolo, QStringLiteral("Due"));
    QVERIFY(VerificaFeed::ContieneErrori(trovate));
    QVERIFY(!VerificaFeed::ContieneErrori({trovate.at(1)}));
}

void TestVerificaFeed::feedScrittoDallEditor() {
    // What the editor holds after a new document is filled in: dates from GetDataUtc, a guid
    // made of the date and an identifier.
    const ClsUTC utc;
    ChannelHeader header;
    header.title = QStringLiteral("Canale");
    header.link = QStringLiteral("http://a.it/");
    header.description = QStringLiteral("Righe\r\nsu due");
    header.language = QStringLiteral("it");
    header.lastBuildDate = utc.GetDataUtc(QDateTime::currentDateTime());
    header.webMaster = QStringLiteral("wm@a.it");
    clsImgRss image;
    image.setSTitle(QStringLiteral("Logo"));
    image.setSUrl(QStringLiteral("http://a.it/l.png"));
    image.setSLink(QStringLiteral("http://a.it/"));
    image.setNWidth(144);
    image.setNHeight(400);
    ItemTable items;
    for (int i = 0; i < 3; ++i) {
        const int riga = items.Aggiungi();
        const QString data = utc.GetDataUtc(QDateTime(QDate(2024, 2, 27 + i), QTime(23, 59, 59)));
        items.ImpostaValore(ItemTable::ColTitolo, riga, QStringLiteral("Item %1").arg(i));
        items.ImpostaValore(ItemTable::ColData, riga, data);
        items.ImpostaValore(ItemTable::ColGuid, riga,
                            data + QStringLiteral(" {AAAA-BBBB-CCCC-DDD%1}").arg(i));
    }
    const QString percorso = m_cartella.filePath(QStringLiteral("editor.xml"));
    clsFeedRss().CreaDocumentoRSS(percorso, header, image, items);

    const FeedLetto letto = FeedLetto::Da(percorso);
    QCOMPARE(Righe(VerificaFeed::Verifica(letto.header, letto.image, letto.items)), QStringList());
}

void TestVerificaFeed::rigaDiComando_data() {
    QTest::addColumn<QString>("da");
    QTest::addColumn<QString>("a");
    QTest::addColumn<int>("codice");
    QTest::addColumn<QString>("uscita");

    QTest::newRow("pulito") << QString() << QString() << 0 << QString();
    QTest::newRow("solo avvisi") << QStringLiteral("<language>it</language>")
                                 << QStringLiteral("<language>italiano</language>") << 0
                                 << QStringLiteral("avviso - canale: La lingua «italiano» non è "
                                                   "un codice di lingua (es. it, en-us).\n");
    QTest::newRow("errore") << QStringLiteral("<guid>g2</guid><")
                            << QStringLiteral("<guid>g1</guid><") << 1
                            << QStringLiteral("errore - item 2 «Due»: Il guid «g1» è già usato "
                                              "dall'item 1: i lettori mostrerebbero uno solo dei "
                                              "due.\n");
}

void TestVerificaFeed::rigaDiComando() {
    QFETCH(QString, da);
    QFETCH(QString, a);
    QFETCH(int, codice);
    QFETCH(QString, uscita);
    QString feed = FeedPulito;
    if (!da.isEmpty()) {
        feed.replace(da, a);
    }
    QProcess processo;
    processo.start(Programma, {QStringLiteral("--check"), ScriviFeed(feed)});
    QVERIFY(processo.waitForFinished(60000));
    QCOMPARE(processo.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QString::fromUtf8(processo.readAllStandardOutput()), uscita);
    QCOMPARE(processo.readAllStandardError(), QByteArray());
    QCOMPARE(processo.exitCode(), codice);
}

QTEST_GUILESS_MAIN(TestVerificaFeed)
#include "TestVerificaFeed.moc"
