// SPDX-License-Identifier: GPL-3.0-or-later
#include "FeedLetto.h"
#include "ImmaginiDiProva.h"
#include "format/VerificaFeed.h"
#include "format/clsFeedRss.h"
#include "model/ClsUTC.h"
#include "platform/ImmaginiLocali.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// TESSAVO_BIN_DIR must come from the build as a string literal, because the compiler joins it to
// "/qztessavo" as adjacent literals. The tests that exercise the command line start this program
// as a child process.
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

// Keeps the order of the findings, so comparing the result with an expected list checks their
// number, their order and their exact text at once.
QStringList Righe(const std::vector<VerificaFeed::Segnalazione>& segnalazioni) {
    QStringList righe;
    for (const VerificaFeed::Segnalazione& s : segnalazioni) {
        righe << s.Riga();
    }
    return righe;
}

// The check as --check runs it on the file.
std::vector<VerificaFeed::Segnalazione> Trovate(const QString& percorso) {
    // The reader fills header, image and items through its arguments and notes absent elements in
    // contesto.assenti, so it has to run before Verifica. The tables rely on that context: a
    // channel without a title gives an "errore", one with an empty title an "avviso".
    FeedLetto letto;
    VerificaFeed::Contesto contesto;
    clsFeedRss().LeggiDocumentoRSS(percorso, letto.header, letto.image, letto.items, nullptr,
                                   &contesto.assenti);
    // The check gets the picture lookup as a function pointer instead of calling it by name. The
    // cover tests need it to reach a file on disk; tests that call Verifica without a context do
    // not set it.
    contesto.fileImmagine = &ImmaginiLocali::File;
    return VerificaFeed::Verifica(letto.header, letto.image, letto.items, contesto);
}

// Serves the tests that compare text. Those that need the level, place or row of a finding call
// Trovate and read the fields instead.
QStringList RigheDi(const QString& percorso) {
    return Righe(Trovate(percorso));
}

// A podcast that passes every check; each case of the table of values changes one piece.
const QString PodcastPulito = QStringLiteral(
    "<rss version=\"2.0\" xmlns:itunes=\"http://www.itunes.com/dtds/podcast-1.0.dtd\" "
    "xmlns:podcast=\"https://podcastindex.org/namespace/1.0\" "
    "xmlns:atom=\"http://www.w3.org/2005/Atom\"><channel>"
    "<title>Onde</title><link>https://a.it/</link><description>Puntate</description>"
    "<pubDate>Sat, 11 Jun 2005 15:00:00 +0200</pubDate><ttl>60</ttl>"
    "<atom:link href=\"https://a.it/f.xml\" rel=\"self\"/>"
    "<itunes:image href=\"https://a.it/c.jpg\"/><itunes:category text=\"Technology\"/>"
    "<itunes:explicit>false</itunes:explicit>"
    "<podcast:locked owner=\"a@a.it\">yes</podcast:locked>"
    "<podcast:funding url=\"https://a.it/dona\">Sostienici</podcast:funding>"
    "<podcast:person role=\"host\">Anna</podcast:person>"
    "<podcast:value type=\"lightning\" method=\"keysend\">"
    "<podcast:valueRecipient type=\"node\" address=\"02ab\" split=\"100\"/></podcast:value>"
    "<item><title>Uno</title><link>https://a.it/1</link>"
    "<enclosure url=\"https://a.it/1.mp3\" length=\"100\" type=\"audio/mpeg\"/>"
    "<itunes:episode>1</itunes:episode><itunes:season>2</itunes:season>"
    "<itunes:explicit>true</itunes:explicit>"
    "<podcast:transcript url=\"https://a.it/1.vtt\" type=\"text/vtt\"/>"
    "<podcast:chapters url=\"https://a.it/1.json\" type=\"application/json+chapters\"/>"
    "<podcast:season>2</podcast:season><podcast:episode>100.5</podcast:episode>"
    "<podcast:soundbite startTime=\"73.0\" duration=\"60.0\"/>"
    "<guid>g1</guid></item>"
    "<item><title>Due</title><description>d2</description>"
    "<enclosure url=\"https://a.it/2.mp3\" length=\"0\" type=\"audio/mpeg; codecs=mp3\"/>"
    "<guid>g2</guid></item>"
    "</channel></rss>");

} // namespace

// Tests the feed check from three sides: on feeds written to disk and read back, on a document
// saved by the program's own writer, and through the executable run with --check. Most tests start
// from a feed that gives no findings, replace one piece of its text and compare the resulting
// lines, so a line that appears can only come from that piece. The cases share one temporary
// folder, prepared by initTestCase, and a counter that gives each written feed its own file name.
class TestVerificaFeed : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test pairs slots by name: a slot ending in _data fills the table, then the slot without
    // the suffix runs once for each row. Renaming one of a pair without the other breaks the link.
    void regole_data();
    void regole();
    void valori_data();
    void valori();
    void esplicitoSuperatoUnaVolta();
    void copertina_data();
    void copertina();
    void copertinaDallaCache();
    void corpusValido_data();
    void corpusValido();
    void indirizziEmail_data();
    void indirizziEmail();
    void luogoDellItem();
    void feedScrittoDallEditor();
    void rigaDiComando_data();
    void rigaDiComando();

private:
    QString ScriviFeed(const QString& testo);
    // Reads the feed without building a Contesto, for tests that pass just header, image and items
    // to Verifica.
    FeedLetto Leggi(const QString& testo);

    // Deleted with its contents when the test object is destroyed, so nothing written here may be
    // expected to outlive the run.
    QTemporaryDir m_cartella;
    // Number of feeds written so far by ScriviFeed; copertinaDallaCache also puts it into an
    // address.
    int m_file = 0;
};

// Qt Test calls this before the other slots and skips them if it fails. The variable is set here
// because child processes inherit the environment: the cache folder chosen for this process is
// also the one used by the program started with --check.
void TestVerificaFeed::initTestCase() {
    QVERIFY(m_cartella.isValid());
    // Copies of pictures stay inside the test's own folder, for --check too.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_cartella.filePath(QStringLiteral("cache"))));
}

QString TestVerificaFeed::ScriviFeed(const QString& testo) {
    // The counter is raised before use, so the first file is feed1.xml, the next feed2.xml. A test
    // can write several feeds, and data rows follow one another in the same folder, without
    // overwriting an earlier file.
    const QString percorso = m_cartella.filePath(QStringLiteral("feed%1.xml").arg(++m_file));
    QFile file(percorso);
    // The feeds built in this file carry no XML declaration, and XML without one is taken as
    // UTF-8, so the text has to be written in that encoding for accented letters to survive.
    if (!file.open(QIODevice::WriteOnly) || file.write(testo.toUtf8()) < 0) {
        // QVERIFY leaves a function with a bare return, which does not compile where a QString
        // must be returned. qFatal stops the run instead.
        qFatal("impossibile scrivere %s", qPrintable(percorso));
    }
    // Leaving the function destroys the QFile, which flushes and closes it, so the caller can read
    // the complete feed straight away.
    return percorso;
}

FeedLetto TestVerificaFeed::Leggi(const QString& testo) {
    return FeedLetto::Da(ScriviFeed(testo));
}

// Each row replaces the text "da" with "a" in FeedPulito and lists the complete expected output,
// in order. An empty "da" leaves the feed as it is. Since "da" must occur exactly once, many
// patterns include a neighbouring tag just to single out one place.
void TestVerificaFeed::regole_data() {
    QTest::addColumn<QString>("da");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QStringList>("attese");

    const auto caso = [](const char* nome, const char* da, const char* a, QStringList attese) {
        QTest::newRow(nome) << QString::fromUtf8(da) << QString::fromUtf8(a) << attese;
    };
    caso("pulito", "", "", {});
    // The title here is a single space: an element that is present but blank counts as empty and
    // gives a notice. The next row removes the element and gets an error.
    caso("canale con il titolo vuoto", "<title>Canale</title>", "<title> </title>",
         {QStringLiteral("avviso - canale: Il titolo del canale (title) è vuoto.")});
    caso("canale senza titolo", "<title>Canale</title>", "",
         {QStringLiteral("errore - canale: Il canale non ha un titolo (title).")});
    // The same link stands in the channel and in its image, so the tag that follows tells them
    // apart. The replacement puts that tag back, and the link alone disappears.
    caso("canale senza link", "<link>http://a.it/</link><description>", "<description>",
         {QStringLiteral("errore - canale: Il canale non ha un collegamento (link).")});
    caso("canale senza descrizione", "<description>Notizie</description>", "",
         {QStringLiteral("errore - canale: Il canale non ha una descrizione (description).")});
    caso("canale con la descrizione vuota", "<description>Notizie</description>", "<description/>",
         {QStringLiteral("avviso - canale: La descrizione del canale (description) è vuota.")});
    // The title is removed and the description left empty, which counts as having neither. With no
    // title to quote, the place is written "item 1" without the «Uno» that other lines show. The
    // two rows that follow prove that one of the pair is enough.
    caso("item senza titolo né descrizione",
         "<title>Uno</title><link>http://a.it/1</link>"
         "<description>d1</description>",
         "<link>http://a.it/1</link><description></description>",
         {QStringLiteral("errore - item 1: L'item non ha né un titolo (title) né una descrizione "
                         "(description).")});
    caso("item con la sola descrizione", "<title>Uno</title>", "", {});
    caso("item con il solo titolo", "<description>d1</description>", "", {});
    // Channel and first item carry the same date text, and the closing tag chooses the item's. The
    // ISO form names a valid instant but is not the RFC 822 form of RSS, so it is an error.
    caso("pubDate illeggibile", "Sat, 11 Jun 2005 15:00:00 +0200</pubDate>",
         "2005-06-11T15:00:00+02:00</pubDate>",
         {QStringLiteral("errore - item 1 «Uno»: La data pubDate «2005-06-11T15:00:00+02:00» non "
                         "è leggibile: il formato è quello di Sat, 11 Jun 2005 15:00:00 +0100.")});
    // Weekday and seconds are optional in the date format: without them the date is still read and
    // there is no weekday to compare.
    caso("pubDate senza giorno della settimana né secondi",
         "Sat, 11 Jun 2005 15:00:00 +0200</pubDate>", "11 Jun 2005 15:00 +0200</pubDate>", {});
    caso("item senza pubDate", "<pubDate>Sat, 11 Jun 2005 15:00:00 +0200</pubDate>", "", {});
    caso("lastBuildDate illeggibile", "Sat, 11 Jun 2005 15:00:00 +0200</lastBuildDate>",
         "Sat, 11 Foo 2005 15:00:00 +0200</lastBuildDate>",
         {QStringLiteral("errore - canale: La data lastBuildDate «Sat, 11 Foo 2005 15:00:00 "
                         "+0200» non è leggibile: il formato è quello di Sat, 11 Jun 2005 "
                         "15:00:00 +0100.")});
    // An empty date element is not treated like a missing one: it is reported as unreadable, with
    // nothing between the quotation marks.
    caso("lastBuildDate vuota", "Sat, 11 Jun 2005 15:00:00 +0200</lastBuildDate>",
         "</lastBuildDate>",
         {QStringLiteral("errore - canale: La data lastBuildDate «» non è leggibile: il formato è "
                         "quello di Sat, 11 Jun 2005 15:00:00 +0100.")});
    // 11 June 2005 was a Saturday, so the 12th was a Sunday. The date itself can be read, so the
    // wrong weekday is a notice and not an error.
    caso("giorno della settimana errato", "Sun, 12 Jun 2005 09:30:00", "Mon, 12 Jun 2005 09:30:00",
         {QStringLiteral("avviso - item 2 «Due»: Nella data pubDate «Mon, 12 Jun 2005 09:30:00 "
                         "+0200» il giorno della settimana è errato: dovrebbe essere Sun.")});
    // Saturday 23:30 in New York is already Sunday in Rome: the day goes with the date as written.
    caso("giorno nella zona della data", "Sat, 11 Jun 2005 15:00:00 +0200</pubDate>",
         "sat, 11 Jun 2005 23:30:00 -0500</pubDate>", {});
    // 23:30 GMT on Saturday is 01:30 on Sunday at +0200. A check that converted the date to such a
    // zone before taking the weekday would report "Sat" here.
    caso("giorno GMT", "Sat, 11 Jun 2005 15:00:00 +0200</lastBuildDate>",
         "Sat, 11 Jun 2005 23:30:00 GMT</lastBuildDate>", {});
    // Zone names of RFC 822 are read like numeric zones.
    caso("fuso con nome", "Sat, 11 Jun 2005 15:00:00 +0200</pubDate>",
         "Sat, 11 Jun 2005 15:00:00 pst</pubDate>", {});
    // 23:30 EDT on the 11th is 03:30 GMT on Sunday the 12th, so "Sun" would pass if the weekday
    // were taken after conversion to GMT. Expecting "Sat" fixes the rule that the day belongs to
    // the zone written in the date.
    caso("fuso con nome e giorno errato", "Sat, 11 Jun 2005 15:00:00 +0200</pubDate>",
         "Sun, 11 Jun 2005 23:30:00 EDT</pubDate>",
         {QStringLiteral("avviso - item 1 «Uno»: Nella data pubDate «Sun, 11 Jun 2005 23:30:00 "
                         "EDT» il giorno della settimana è errato: dovrebbe essere Sat.")});
    // A zone name that is not recognised makes the date unreadable; it must not be taken silently
    // for GMT.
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
    // The limits are inclusive: a width of 144 and a height of 400 pass, 145 and 401 are errors.
    // The rows on both sides of each limit catch a comparison changed from > to >=.
    caso("immagine larga 145", "<width>88</width>", "<width>145</width>",
         {QStringLiteral("errore - immagine: L'immagine è larga 145 pixel: al massimo 144.")});
    caso("immagine larga 144", "<width>88</width>", "<width>144</width>", {});
    caso("immagine alta 401", "<height>31</height>", "<height>401</height>",
         {QStringLiteral("errore - immagine: L'immagine è alta 401 pixel: al massimo 400.")});
    caso("immagine alta 400", "<height>31</height>", "<height>400</height>", {});
    // The image is optional as a whole: without the element nothing is reported, whereas an image
    // that is present must have its url, title and link, as the rows before show.
    caso("senza immagine",
         "<image><title>Logo</title><url>http://a.it/l.png</url><link>http://a.it/</link>"
         "<width>88</width><height>31</height></image>",
         "", {});
    // The finding goes on the later of the two items and names the earlier one by its number
    // counted from 1.
    caso("guid doppio", "<guid>g2</guid>", "<guid>g1</guid>",
         {QStringLiteral("errore - item 2 «Due»: Il guid «g1» è già usato dall'item 1: i lettori "
                         "mostrerebbero uno solo dei due.")});
    // Only the first guid is emptied and g2 stays. An item with an empty guid is not an error in
    // itself.
    caso("guid vuoti", "<guid>g1</guid>", "<guid/>", {});
    caso("lingua in parole", "<language>it</language>", "<language>italiano</language>",
         {QStringLiteral(
             "avviso - canale: La lingua «italiano» non è un codice di lingua (es. it, en-us).")});
    // "qq" has the shape of a language code, two letters, and is still refused. Shape alone is
    // therefore not enough: the code has to be a known one.
    caso("lingua inesistente", "<language>it</language>", "<language>qq</language>",
         {QStringLiteral(
             "avviso - canale: La lingua «qq» non è un codice di lingua (es. it, en-us).")});
    caso("lingua con paese", "<language>it</language>", "<language>en-US</language>", {});
    // The blanks around the value are ignored, and more than one subtag may follow the language.
    caso("lingua con due sottocodici", "<language>it</language>",
         "<language> de-CH-1901 </language>", {});
    // Each value breaks the form in its own way: a word of four letters that is no language, an
    // empty subtag at the end, an empty subtag in the middle, a subtag of nine characters and a
    // digit inside the language.
    for (const char* lingua : {"ital", "it-", "it--IT", "en-abcdefghi", "e1"}) {
        // The joined QByteArray is a temporary that lives until the end of this call. That is long
        // enough, because caso converts the text to a QString before returning.
        caso(lingua, "<language>it</language>",
             (QByteArray("<language>") + lingua + "</language>").constData(),
             {QStringLiteral("avviso - canale: La lingua «%1» non è un codice di lingua (es. "
                             "it, en-us).")
                  .arg(QLatin1String(lingua))});
    }
    // The element is removed altogether: the language is optional, so its absence gives no
    // finding.
    caso("lingua vuota", "<language>it</language>", "", {});
    caso("autore senza indirizzo", "<author>mario@a.it</author>", "<author>Mario Rossi</author>",
         {QStringLiteral("avviso - item 1 «Uno»: Il campo author «Mario Rossi» non è un indirizzo "
                         "e-mail (es. nome@dominio.it (Nome)).")});
    caso("autore con nome", "<author>mario@a.it</author>",
         "<author>mario@a.it (Mario Rossi)</author>", {});
    // The feed holds the angle brackets as entities, while the expected line shows them decoded:
    // findings quote the value as read, not the XML source.
    caso("webMaster alla maniera della posta", "<webMaster>wm@a.it (Web Master)</webMaster>",
         "<webMaster>Web Master &lt;wm@a.it&gt;</webMaster>",
         {QStringLiteral("avviso - canale: Il campo webMaster «Web Master <wm@a.it>» non è un "
                         "indirizzo e-mail (es. nome@dominio.it (Nome)).")});
    // Apple's namespace only on the element: the directory's words are a notice.
    caso("tipo di episodio in un blog", "<guid>g1</guid>",
         "<guid>g1</guid><itunes:episodeType xmlns:itunes=\"http://www.itunes.com/dtds/"
         "podcast-1.0.dtd\">intero</itunes:episodeType>",
         {QStringLiteral("avviso - item 1 «Uno»: Il valore «intero» di itunes:episodeType non è "
                         "full, trailer o bonus.")});
    // The part after the @ needs at least one dot, so a bare host name is not accepted.
    caso("webMaster senza dominio", "<webMaster>wm@a.it (Web Master)</webMaster>",
         "<webMaster>wm@localhost</webMaster>",
         {QStringLiteral("avviso - canale: Il campo webMaster «wm@localhost» non è un indirizzo "
                         "e-mail (es. nome@dominio.it (Nome)).")});
}

void TestVerificaFeed::regole() {
    QFETCH(QString, da);
    QFETCH(QString, a);
    QFETCH(QStringList, attese);
    // Works on a copy, since the constant is shared by the rows and by other tests.
    QString feed = FeedPulito;
    if (!da.isEmpty()) {
        // Guards the table itself. If FeedPulito changes and a pattern no longer occurs, or occurs
        // twice, the row fails here with the pattern shown; otherwise it would test the wrong
        // place or nothing.
        QVERIFY2(feed.count(da) == 1, qPrintable(da));
        feed.replace(da, a);
    }
    // The whole list is compared, so an additional finding fails the row just as a missing one
    // does.
    QCOMPARE(RigheDi(ScriviFeed(feed)), attese);
}

// Same scheme as regole_data, on PodcastPulito. Here caso takes a single expected line, or nullptr
// for none; the last row expects three lines and therefore calls newRow directly.
void TestVerificaFeed::valori_data() {
    QTest::addColumn<QString>("da");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QStringList>("attese");

    const auto caso = [](const char* nome, const char* da, const char* a, const char* attesa) {
        QTest::newRow(nome) << QString::fromUtf8(da) << QString::fromUtf8(a)
                            << (attesa == nullptr ? QStringList()
                                                  : QStringList{QString::fromUtf8(attesa)});
    };
    caso("pulito", "", "", nullptr);
    caso("explicit sì", "<itunes:explicit>false</itunes:explicit>",
         "<itunes:explicit>sì</itunes:explicit>",
         "errore - canale: Il valore «sì» di itunes:explicit non è true o false.");
    // The clean podcast says false in the channel and true in the first item, so the value is
    // enough to tell which of the two explicit elements a row changes.
    caso("explicit forse nell'item", "<itunes:explicit>true</itunes:explicit>",
         "<itunes:explicit>forse</itunes:explicit>",
         "errore - item 1 «Uno»: Il valore «forse» di itunes:explicit non è true o false.");
    // "yes" is still understood, so it is a notice with advice, while a word with no known
    // meaning, such as «sì» or «forse», is an error.
    caso("explicit yes", "<itunes:explicit>false</itunes:explicit>",
         "<itunes:explicit>yes</itunes:explicit>",
         "avviso - canale: Il valore «yes» di itunes:explicit è una forma superata: Apple "
         "Podcasts chiede true o false.");
    caso("explicit maiuscolo", "<itunes:explicit>false</itunes:explicit>",
         "<itunes:explicit>False</itunes:explicit>", nullptr);
    // An episode number has to be a whole number from 1 up. This row and the next two cover zero,
    // a sign and a decimal part; podcast:episode further down does accept decimals.
    caso("episodio zero", "<itunes:episode>1</itunes:episode>",
         "<itunes:episode>0</itunes:episode>",
         "errore - item 1 «Uno»: Il numero di episodio «0» (itunes:episode) non è un numero "
         "intero positivo.");
    caso("episodio negativo", "<itunes:episode>1</itunes:episode>",
         "<itunes:episode>-1</itunes:episode>",
         "errore - item 1 «Uno»: Il numero di episodio «-1» (itunes:episode) non è un numero "
         "intero positivo.");
    caso("episodio con decimali", "<itunes:episode>1</itunes:episode>",
         "<itunes:episode>1.5</itunes:episode>",
         "errore - item 1 «Uno»: Il numero di episodio «1.5» (itunes:episode) non è un numero "
         "intero positivo.");
    caso("stagione in parole", "<itunes:season>2</itunes:season>",
         "<itunes:season>due</itunes:season>",
         "errore - item 1 «Uno»: Il numero di stagione «due» (itunes:season) non è un numero "
         "intero positivo.");
    // The same word gives a notice in the blog of regole_data. Here the feed is a podcast, so the
    // directories' rule counts as an error.
    caso("tipo di episodio sconosciuto", "<itunes:episode>1</itunes:episode>",
         "<itunes:episode>1</itunes:episode><itunes:episodeType>intero</itunes:episodeType>",
         "errore - item 1 «Uno»: Il valore «intero» di itunes:episodeType non è full, trailer o "
         "bonus.");
    // Neither capitals nor surrounding blanks matter for this value.
    caso("tipo di episodio maiuscolo", "<itunes:episode>1</itunes:episode>",
         "<itunes:episode>1</itunes:episode><itunes:episodeType> Trailer </itunes:episodeType>",
         nullptr);
    caso("tipo del podcast in italiano", "<ttl>60</ttl>",
         "<ttl>60</ttl><itunes:type>seriale</itunes:type>",
         "errore - canale: Il valore «seriale» di itunes:type non è episodic o serial.");
    caso("tipo del podcast seriale", "<ttl>60</ttl>",
         "<ttl>60</ttl><itunes:type>serial</itunes:type>", nullptr);
    caso("ttl in parole", "<ttl>60</ttl>", "<ttl>un'ora</ttl>",
         "errore - canale: Il valore «un'ora» di ttl non è un numero intero di minuti.");
    caso("ttl negativo", "<ttl>60</ttl>", "<ttl>-5</ttl>",
         "errore - canale: Il valore «-5» di ttl non è un numero intero di minuti.");
    caso("link del canale senza schema", "<link>https://a.it/</link>", "<link>www.a.it</link>",
         "errore - canale: Il collegamento del canale «www.a.it» non è un indirizzo assoluto http "
         "o https (link).");
    caso("link del canale ftp", "<link>https://a.it/</link>", "<link>ftp://a.it/</link>",
         "errore - canale: Il collegamento del canale «ftp://a.it/» non è un indirizzo assoluto "
         "http o https (link).");
    caso("link dell'item relativo", "<link>https://a.it/1</link>", "<link>/1</link>",
         "errore - item 1 «Uno»: Il collegamento «/1» non è un indirizzo assoluto http o https "
         "(link).");
    // Zero is allowed, as the second item of the clean podcast has length 0 and gives no line.
    // What fails is a sign, a unit after the number or, two rows down with its own message, a
    // missing attribute.
    caso("lunghezza negativa", "length=\"100\"", "length=\"-5\"",
         "errore - item 1 «Uno»: La lunghezza «-5» dell'allegato «https://a.it/1.mp3» non è un "
         "numero intero di byte (enclosure length).");
    caso("lunghezza in kilobyte", "length=\"100\"", "length=\"100 KB\"",
         "errore - item 1 «Uno»: La lunghezza «100 KB» dell'allegato «https://a.it/1.mp3» non è "
         "un numero intero di byte (enclosure length).");
    caso("lunghezza assente", " length=\"100\"", "",
         "errore - item 1 «Uno»: L'allegato «https://a.it/1.mp3» non ha la lunghezza in byte "
         "(enclosure length).");
    caso("tipo senza sottotipo", "type=\"audio/mpeg\"/><itunes:episode>",
         "type=\"mp3\"/><itunes:episode>",
         "errore - item 1 «Uno»: Il tipo «mp3» dell'allegato «https://a.it/1.mp3» non è un tipo "
         "MIME (es. audio/mpeg).");
    // Parameters after the semicolon are allowed, with a blank before it and with a quoted value.
    // The type itself must be two non-empty parts around a single slash, as the next two rows
    // check.
    caso("tipo con parametri dopo spazi", "type=\"audio/mpeg\"/><itunes:episode>",
         "type=\"audio/mp4 ;codecs=&quot;mp4a.40.2&quot;\"/><itunes:episode>", nullptr);
    caso("tipo con il sottotipo vuoto", "type=\"audio/mpeg\"/><itunes:episode>",
         "type=\"audio/\"/><itunes:episode>",
         "errore - item 1 «Uno»: Il tipo «audio/» dell'allegato «https://a.it/1.mp3» non è un "
         "tipo MIME (es. audio/mpeg).");
    caso("tipo con due barre", "type=\"audio/mpeg\"/><itunes:episode>",
         "type=\"audio/mpeg/x\"/><itunes:episode>",
         "errore - item 1 «Uno»: Il tipo «audio/mpeg/x» dell'allegato «https://a.it/1.mp3» non "
         "è un tipo MIME (es. audio/mpeg).");
    // The newline is written as a character reference because XML turns a literal one inside an
    // attribute into a space. Written this way it reaches the check as a real line break, which
    // makes the type invalid and shows up in the message.
    caso("tipo con i parametri su due righe", "type=\"audio/mpeg\"/><itunes:episode>",
         "type=\"audio/mpeg; a&#10;b\"/><itunes:episode>",
         "errore - item 1 «Uno»: Il tipo «audio/mpeg; a\nb» dell'allegato «https://a.it/1.mp3» "
         "non è un tipo MIME (es. audio/mpeg).");
    // The second enclosure is inserted behind the first, within the same item. Both are well
    // formed, so the count alone causes the notice.
    caso("due allegati", "<itunes:episode>",
         "<enclosure url=\"https://a.it/1.ogg\" length=\"90\" type=\"audio/ogg\"/><itunes:episode>",
         "avviso - item 1 «Uno»: L'item ha 2 allegati (enclosure): molti lettori e le directory "
         "dei podcast usano solo il primo.");
    caso("trascrizione senza tipo", " type=\"text/vtt\"", "",
         "errore - item 1 «Uno»: Il tag podcast:transcript non ha l'attributo type, che è "
         "obbligatorio.");
    caso("capitoli senza indirizzo", "<podcast:chapters url=\"https://a.it/1.json\"",
         "<podcast:chapters",
         "errore - item 1 «Uno»: Il tag podcast:chapters non ha l'attributo url, che è "
         "obbligatorio.");
    caso("finanziamento senza indirizzo", " url=\"https://a.it/dona\"", "",
         "errore - canale: Il tag podcast:funding non ha l'attributo url, che è obbligatorio.");
    // A text made of one blank counts as empty, as it does for titles.
    caso("persona senza nome", ">Anna<", "> <",
         "errore - canale: Il tag podcast:person è vuoto: il suo testo è obbligatorio.");
    // The recipient stands inside podcast:value, so the required attributes are also checked in
    // nested elements; the finding still names the channel as its place.
    caso("destinatario senza quota", " split=\"100\"", "",
         "errore - canale: Il tag podcast:valueRecipient non ha l'attributo split, che è "
         "obbligatorio.");
    caso("soundbite senza durata", " duration=\"60.0\"", "",
         "errore - item 1 «Uno»: Il tag podcast:soundbite non ha l'attributo duration, che è "
         "obbligatorio.");
    caso("locked forse", ">yes</podcast:locked>", ">forse</podcast:locked>",
         "errore - canale: Il valore «forse» di podcast:locked non è yes o no.");
    caso("stagione podcast in parole", "<podcast:season>2</podcast:season>",
         "<podcast:season>due</podcast:season>",
         "errore - item 1 «Uno»: Il valore «due» di podcast:season non è un numero intero.");
    caso("episodio podcast in parole", "<podcast:episode>100.5</podcast:episode>",
         "<podcast:episode>cento</podcast:episode>",
         "errore - item 1 «Uno»: Il valore «cento» di podcast:episode non è un numero.");
    // Decimals are allowed, and 100.5 passes in the clean podcast, but a point must be followed by
    // at least one digit.
    caso("episodio podcast con il punto finale", "<podcast:episode>100.5</podcast:episode>",
         "<podcast:episode>100.</podcast:episode>",
         "errore - item 1 «Uno»: Il valore «100.» di podcast:episode non è un numero.");
    caso("titolo del canale doppio", "<title>Onde</title>",
         "<title>Onde</title><title>Mare</title>",
         "errore - canale: L'elemento title compare 2 volte: ne è ammesso uno solo.");
    caso("explicit del canale doppio", "<itunes:explicit>false</itunes:explicit>",
         "<itunes:explicit>false</itunes:explicit><itunes:explicit>false</itunes:explicit>",
         "errore - canale: L'elemento itunes:explicit compare 2 volte: ne è ammesso uno solo.");
    // The item of the clean podcast has no pubDate, so this row adds two, one on each side of the
    // guid. The count is 2 although they are equal and not adjacent, and the channel's own pubDate
    // is not added to it.
    caso("data dell'item doppia", "<guid>g1</guid>",
         "<pubDate>Sat, 11 Jun 2005 15:00:00 +0200</pubDate><guid>g1</guid>"
         "<pubDate>Sat, 11 Jun 2005 15:00:00 +0200</pubDate>",
         "errore - item 1 «Uno»: L'elemento pubDate compare 2 volte: ne è ammesso uno solo.");
    // The first title holds more than its text: it is kept as it was, the second is the field.
    caso("titolo dell'item doppio", "<title>Uno</title>",
         "<title xml:lang=\"it\">Primo</title><title>Uno</title>",
         "errore - item 1 «Uno»: L'elemento title compare 2 volte: ne è ammesso uno solo.");
    // The podcast:chapters already in the item makes the first and this one the second. A
    // different address does not make the repetition acceptable.
    caso("capitoli doppi", "<podcast:season>",
         "<podcast:chapters url=\"https://a.it/2.json\" type=\"application/json+chapters\"/>"
         "<podcast:season>",
         "errore - item 1 «Uno»: L'elemento podcast:chapters compare 2 volte: ne è ammesso uno "
         "solo.");
    // Repetition is an error just for elements that may occur once; a podcast may belong to
    // several categories.
    caso("categorie ripetute", "<itunes:category text=\"Technology\"/>",
         "<itunes:category text=\"Technology\"/><itunes:category text=\"News\"/>", nullptr);
    caso("pubDate del canale illeggibile", "<pubDate>Sat, 11 Jun 2005 15:00:00 +0200</pubDate>",
         "<pubDate>ieri</pubDate>",
         "errore - canale: La data pubDate «ieri» non è leggibile: il formato è quello di Sat, 11 "
         "Jun 2005 15:00:00 +0100.");
    caso("podcast senza immagine", "<itunes:image href=\"https://a.it/c.jpg\"/>", "",
         "errore - canale: Il podcast non ha un'immagine (itunes:image), che le directory dei "
         "podcast richiedono.");
    // Elements under the prefix itunes in another namespace are not Apple's: the feed is a blog
    // that carries a file, and the directories' rules are notices.
    QTest::newRow("blog con un allegato")
        << QStringLiteral("xmlns:itunes=\"http://www.itunes.com/dtds/podcast-1.0.dtd\"")
        << QStringLiteral("xmlns:itunes=\"https://a.it/altro\"")
        << QStringList{
               QStringLiteral("avviso - canale: Il podcast non ha un'immagine (itunes:image), che "
                              "le directory dei podcast richiedono."),
               QStringLiteral("avviso - canale: Il podcast non ha una categoria (itunes:category), "
                              "che le directory dei podcast richiedono."),
               QStringLiteral("avviso - canale: Il podcast non dice se ha contenuti espliciti "
                              "(itunes:explicit), come le directory dei podcast richiedono.")};
}

// Same steps as regole, applied to the podcast.
void TestVerificaFeed::valori() {
    QFETCH(QString, da);
    QFETCH(QString, a);
    QFETCH(QStringList, attese);
    QString feed = PodcastPulito;
    if (!da.isEmpty()) {
        QVERIFY2(feed.count(da) == 1, qPrintable(da));
        feed.replace(da, a);
    }
    QCOMPARE(RigheDi(ScriviFeed(feed)), attese);
}

// An earlier form in every item is said once, on the first.
void TestVerificaFeed::esplicitoSuperatoUnaVolta() {
    // The first item gets «clean» and the second, which has no explicit element, gets «no». The
    // words differ but belong to the same kind of finding, so one line on item 1 stands for both
    // and ends with the number of the others, 1. The channel keeps «false» and adds nothing.
    QString feed = PodcastPulito;
    feed.replace(QStringLiteral("<itunes:explicit>true</itunes:explicit>"),
                 QStringLiteral("<itunes:explicit>clean</itunes:explicit>"));
    feed.replace(QStringLiteral("<guid>g2</guid>"),
                 QStringLiteral("<guid>g2</guid><itunes:explicit>no</itunes:explicit>"));
    QCOMPARE(RigheDi(ScriviFeed(feed)),
             QStringList{QStringLiteral("avviso - item 1 «Uno»: Il valore «clean» di "
                                        "itunes:explicit è una forma superata: Apple Podcasts "
                                        "chiede true o false. Così anche in altri 1 item.")});
}

void TestVerificaFeed::copertina_data() {
    // The bytes of the picture; an empty array means that no file is written. In the other column
    // an empty string means that no finding is expected.
    QTest::addColumn<QByteArray>("dati");
    QTest::addColumn<QString>("attesa");

    // The rows fill both places in one call and put "%1" back in the first, so that copertina can
    // insert the address later. Calling arg with the size alone would place it at %1, the lowest
    // number, where the address belongs.
    const QString misura = QStringLiteral("errore - canale: La copertina «%1» misura %2 pixel: le "
                                          "directory dei podcast la vogliono quadrata, da "
                                          "1400×1400 a 3000×3000 pixel.");
    QTest::newRow("png da 1400") << ImmaginiDiProva::Png(1400, 1400) << QString();
    QTest::newRow("jpeg da 3000") << ImmaginiDiProva::Jpeg(3000, 3000) << QString();
    // One pixel outside each end of the range: 1400 and 3000 are accepted by the rows before, 1399
    // and 3001 are not.
    QTest::newRow("png da 1399") << ImmaginiDiProva::Png(1399, 1399)
                                 << misura.arg(u"%1", u"1399×1399");
    QTest::newRow("jpeg da 3001") << ImmaginiDiProva::Jpeg(3001, 3001)
                                  << misura.arg(u"%1", u"3001×3001");
    // Both sides lie within the range, so what fails is the square shape alone.
    QTest::newRow("non quadrata") << ImmaginiDiProva::Png(1400, 1500)
                                  << misura.arg(u"%1", u"1400×1500");
    // The length of 10 is given explicitly and covers the six letters and the four bytes after
    // them. The expected line speaks of the format and quotes no size.
    QTest::newRow("gif") << QByteArray("GIF89a\x78\x05\x78\x05", 10)
                         << QStringLiteral(
                                "errore - canale: La copertina «%1» non è un'immagine "
                                "JPEG o PNG, come le directory dei podcast la vogliono.");
    // Without the picture the check does not guess.
    QTest::newRow("file assente") << QByteArray() << QString();
}

void TestVerificaFeed::copertina() {
    QFETCH(QByteArray, dati);
    QFETCH(QString, attesa);
    // The row's name becomes part of the file name, so rows do not find each other's pictures and
    // "file assente" points to a file that was never written.
    const QString immagine = m_cartella.filePath(
        QStringLiteral("copertina-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
    // The block also closes the file at its end, so the bytes are on disk before the check opens
    // it.
    if (!dati.isEmpty()) {
        QFile file(immagine);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(dati);
    }
    const QString indirizzo = QUrl::fromLocalFile(immagine).toString();
    QString feed = PodcastPulito;
    // The address is escaped because it goes into an XML attribute; the expected line uses it
    // unescaped, as the reader returns it.
    feed.replace(QStringLiteral("https://a.it/c.jpg"), indirizzo.toHtmlEscaped());
    QCOMPARE(RigheDi(ScriviFeed(feed)),
             attesa.isEmpty() ? QStringList() : QStringList{attesa.arg(indirizzo)});
}

// A web address is judged by the copy kept when its picture was taken from a local file; for
// a blog whose only picture is the channel's, as a notice. --check finds the same copy.
void TestVerificaFeed::copertinaDallaCache() {
    const QString locale = m_cartella.filePath(QStringLiteral("logo.png"));
    QFile file(locale);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ImmaginiDiProva::Png(88, 31));
    // The data must leave the buffer before Memorizza copies the file.
    file.close();
    const QString indirizzo = QStringLiteral("http://a.it/logo-%1.png").arg(m_file);
    ImmaginiLocali::Memorizza(indirizzo, locale);
    // The lookup has to return a path, as the next line checks, and not the original one: this
    // shows that a separate copy was kept for the web address.
    QVERIFY(ImmaginiLocali::File(indirizzo) != locale);
    QVERIFY(!ImmaginiLocali::File(indirizzo).isEmpty());

    QString feed = FeedPulito;
    feed.replace(QStringLiteral("http://a.it/l.png"), indirizzo);
    // The attachment brings the podcast rules into play: without it FeedPulito passes with its
    // small 88×31 logo.
    feed.replace(QStringLiteral("<guid>g1</guid>"),
                 QStringLiteral("<guid>g1</guid><enclosure url=\"http://a.it/1.mp3\" "
                                "length=\"1\" type=\"audio/mpeg\"/>"));
    const QString attesa = QStringLiteral("avviso - canale: La copertina «%1» misura 88×31 pixel: "
                                          "le directory dei podcast la vogliono quadrata, da "
                                          "1400×1400 a 3000×3000 pixel.")
                               .arg(indirizzo);
    // Looks for one line among the results instead of comparing the list, because a blog with an
    // attachment can also receive notices about its category and explicit content.
    QVERIFY2(RigheDi(ScriviFeed(feed)).contains(attesa),
             qPrintable(RigheDi(ScriviFeed(feed)).join(u'\n')));

    QProcess processo;
    processo.start(Programma, {QStringLiteral("--check"), ScriviFeed(feed)});
    // Waits up to a minute; the result is also false if the program could not be started.
    QVERIFY(processo.waitForFinished(60000));
    // Notices leave the exit code at 0.
    QCOMPARE(processo.exitCode(), 0);
    QVERIFY(QString::fromUtf8(processo.readAllStandardOutput()).contains(attesa));
}

void TestVerificaFeed::corpusValido_data() {
    QTest::addColumn<QString>("feed");
    // The second text says what the sample is worth testing for and becomes the name of the row.
    // The path leads straight to the sample, which is not rewritten by ScriviFeed, so a feed in
    // another encoding is read from its own bytes.
    const auto caso = [](const char* percorso, const char* perche) {
        QTest::newRow(perche) << QStringLiteral(TESSAVO_FIXTURES "/corpus/") +
                                     QString::fromLatin1(percorso);
    };
    caso("danmactough/node-feedparser/test/feeds/rss2sample.xml",
         "il feed d'esempio della definizione di RSS 2.0");
    caso("danmactough/node-feedparser/test/feeds/wapowellness.xml",
         "un quotidiano, con dc, media e spazi propri dichiarati");
    caso("feedjira/feedjira/sample_feeds/CRE.xml",
         "un podcast con lo spazio di Apple, allegati e capitoli");
    caso("kurtmckee/feedparser/tests/wellformed/namespace/rss2.0withAtomNS.xml",
         "RSS 2.0 con atom:link rel=self");
    caso("kurtmckee/feedparser/tests/wellformed/namespace/rss2.0noNSwithModules.xml",
         "RSS 2.0 senza spazio proprio, con i moduli di RSS 1.0");
    caso("simplepie/simplepie/tests/data/feed_rss-2.0_for_file_mock.xml",
         "un blog WordPress con immagine e content:encoded");
    caso("rbren/rss-parser/test/input/customfields.rss",
         "un sito di notizie con elementi di spazi propri");
    caso("rbren/rss-parser/test/input/guardian.rss", "un quotidiano con media:content");
    caso("rbren/rss-parser/test/input/giantbomb-podcast.rss",
         "un podcast con una categoria che Apple non elenca più (un avviso)");
    caso("rbren/rss-parser/test/input/encoding.rss", "un feed in ISO-8859-1 con l'immagine");
}

void TestVerificaFeed::corpusValido() {
    QFETCH(QString, feed);
    QStringList errori;
    // Only errors fail the test. Real feeds may well give notices, and the row for
    // giantbomb-podcast announces one.
    for (const VerificaFeed::Segnalazione& s : Trovate(feed)) {
        if (s.livello == VerificaFeed::Livello::Errore) {
            errori << s.Riga();
        }
    }
    QVERIFY2(errori.isEmpty(), qPrintable(errori.join(u'\n')));
}

// The text goes into the author element as it stands, so a "<" has to be written as an entity.
// True means that the check must stay silent, false that it must give exactly one line.
void TestVerificaFeed::indirizziEmail_data() {
    QTest::addColumn<QString>("autore");
    QTest::addColumn<bool>("indirizzo");
    const auto caso = [](const char* autore, bool indirizzo) {
        QTest::newRow(autore) << QString::fromUtf8(autore) << indirizzo;
    };
    caso("a.b-c@d.e.it", true);
    caso("  a@b.it  ", true);
    caso("a@b", false);
    // Together with the next two rows: no part of the domain may be empty, whether in the middle,
    // at the start or at the end.
    caso("a@b..it", false);
    caso("a@.b.it", false);
    caso("a@b.it.", false);
    caso("@a.it", false);
    caso("a@b@c.it", false);
    caso("a b@c.it", false);
    caso("a&lt;b@c.it", false);
    caso("a@b.it \t(Nome Cognome)", true);
    caso("a@b.it\n(Nome)", true);
    // The name in brackets may be empty, but white space must come before the bracket, no bracket
    // may be nested inside and nothing may follow it, as the next rows show.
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
    // The size is compared first because QCOMPARE leaves the function on failure, so at(0) below
    // is reached only when there is a line.
    QCOMPARE(righe.size(), indirizzo ? 0 : 1);
    if (!indirizzo) {
        QVERIFY2(righe.at(0).contains(QStringLiteral("non è un indirizzo e-mail")),
                 qPrintable(righe.at(0)));
    }
}

// Checks the fields of a finding, which the text of the other tests shows only in part. The two
// changes put one error in the channel and one notice in the second item, to be returned in that
// order.
void TestVerificaFeed::luogoDellItem() {
    QString feed = FeedPulito;
    feed.replace(QStringLiteral("<author>anna@b.a.it</author>"),
                 QStringLiteral("<author>anna</author>"));
    feed.replace(QStringLiteral("<title>Canale</title>"), QString());
    const std::vector<VerificaFeed::Segnalazione> trovate = Trovate(ScriviFeed(feed));
    QCOMPARE(trovate.size(), std::size_t(2));
    QCOMPARE(trovate.at(0).luogo, VerificaFeed::Luogo::Canale);
    // The channel has no row in the item table, so -1 stands for "no row".
    QCOMPARE(trovate.at(0).riga, -1);
    QCOMPARE(trovate.at(1).livello, VerificaFeed::Livello::Avviso);
    QCOMPARE(trovate.at(1).luogo, VerificaFeed::Luogo::Item);
    // The field counts from 0, whereas the text of a finding counts from 1: row 1 here is the one
    // written as "item 2 «Due»".
    QCOMPARE(trovate.at(1).riga, 1);
    QCOMPARE(trovate.at(1).titolo, QStringLiteral("Due"));
    QVERIFY(VerificaFeed::ContieneErrori(trovate));
    // Passing the notice alone shows that a list without errors does not count as containing one.
    QVERIFY(!VerificaFeed::ContieneErrori({trovate.at(1)}));
}

// Saves a document with the program's writer, reads it back and checks it, so writer, reader and
// rules have to agree on what a clean feed is.
void TestVerificaFeed::feedScrittoDallEditor() {
    // What the editor holds after a new document is filled in: dates from GetDataUtc, a guid
    // made of the date and an identifier.
    const ClsUTC utc;
    ChannelHeader header;
    header.title = QStringLiteral("Canale");
    header.link = QStringLiteral("http://a.it/");
    // A Windows line break inside the text has to survive saving and reading without causing a
    // finding.
    header.description = QStringLiteral("Righe\r\nsu due");
    header.language = QStringLiteral("it");
    header.lastBuildDate = utc.GetDataUtc(QDateTime::currentDateTime());
    header.webMaster = QStringLiteral("wm@a.it");
    clsImgRss image;
    image.setSTitle(QStringLiteral("Logo"));
    image.setSUrl(QStringLiteral("http://a.it/l.png"));
    image.setSLink(QStringLiteral("http://a.it/"));
    // The largest width and height the check accepts.
    image.setNWidth(144);
    image.setNHeight(400);
    ItemTable items;
    for (int i = 0; i < 3; ++i) {
        const int riga = items.Aggiungi();
        // The days run from 27 to 29 February 2024, the last a leap day, and the time is one
        // second before midnight: an error in a zone or weekday would easily move the date to
        // another day.
        const QString data = utc.GetDataUtc(QDateTime(QDate(2024, 2, 27 + i), QTime(23, 59, 59)));
        items.ImpostaValore(ItemTable::ColTitolo, riga, QStringLiteral("Item %1").arg(i));
        items.ImpostaValore(ItemTable::ColData, riga, data);
        // Here arg applies to the last piece alone, before the two are joined. Item 2 ends in
        // DDD2, so the three guids differ both in date and in identifier.
        items.ImpostaValore(ItemTable::ColGuid, riga,
                            data + QStringLiteral(" {AAAA-BBBB-CCCC-DDD%1}").arg(i));
    }
    const QString percorso = m_cartella.filePath(QStringLiteral("editor.xml"));
    clsFeedRss().CreaDocumentoRSS(percorso, header, image, items);

    const FeedLetto letto = FeedLetto::Da(percorso);
    // The check runs without a context here, so neither absent elements nor local pictures are
    // passed to it.
    QCOMPARE(Righe(VerificaFeed::Verifica(letto.header, letto.image, letto.items)), QStringList());
}

// "codice" is the expected exit code and "uscita" the complete standard output, with a newline
// after each finding. The rows fix the contract for scripts: 0 for a clean feed or notices alone,
// 1 when there is an error.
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
    // Comes before the exit code because Qt gives that code a meaning only when the process ended
    // normally, not after a crash.
    QCOMPARE(processo.exitStatus(), QProcess::NormalExit);
    // The output is decoded as UTF-8, which the program must write whatever the locale, since the
    // findings contain accents and «».
    QCOMPARE(QString::fromUtf8(processo.readAllStandardOutput()), uscita);
    // Findings belong on standard output alone; even a stray warning on standard error fails the
    // row.
    QCOMPARE(processo.readAllStandardError(), QByteArray());
    QCOMPARE(processo.exitCode(), codice);
}

// Builds a main around QCoreApplication, so the tests need no display. The .moc file is included
// after it because a class with Q_OBJECT declared in a .cpp file needs its generated code in the
// same translation unit.
QTEST_GUILESS_MAIN(TestVerificaFeed)
#include "TestVerificaFeed.moc"
