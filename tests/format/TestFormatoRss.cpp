// SPDX-License-Identifier: GPL-3.0-or-later
#include "FeedLetto.h"
#include "format/CampiRss.h"
#include "format/ElementiCanale.h"
#include "format/ElementiItem.h"
#include "format/ScritturaXml.h"
#include "format/TestoScritto.h"
#include "format/XmlConservato.h"
#include "format/clsFeedRss.h"
#include "model/ClsUTC.h"
#include "model/NodoConservato.h"
#include "model/clsItemRss.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <csignal>
#include <sys/resource.h>

namespace {

// TESSAVO_FIXTURES has to be a macro that expands to a plain string literal, because it is joined
// to the next literal at compile time. The closing slash lets the tests append relative names such
// as "lettura/completo.xml" directly.
const QString Fixture = QStringLiteral(TESSAVO_FIXTURES "/rss/");

// A feed read by LeggiDocumentoRSS, with the error it raised if any.
struct Letto : FeedLetto {
    // 0 stands for a read that raised nothing, so the tests check this number before they look at
    // the fields.
    int errore = 0;
    QString descrizione;
    QString motivo;
};

// Turns the exception of a failed read into data, so a test can compare number, description and
// reason like other values. Whatever the read had left in header, image and items stays in the
// result; limiteItem relies on this to look at the table after an overflow. Exceptions of other
// types are not caught here and go up to the caller.
Letto Leggi(const QString& percorso) {
    Letto letto;
    try {
        letto.Leggi(percorso);
    } catch (const QzErrore& e) {
        letto.errore = e.Numero();
        letto.descrizione = e.Descrizione();
        letto.motivo = e.Motivo();
    }
    return letto;
}

// A value of the read feed named as in "title", "image.width", "items.1.guid", "conteggio".
QString Campo(const Letto& letto, const QString& nome) {
    // The name is cut at its dots: "title" gives one part, "image.width" two, "items.1.guid"
    // three, with the row in the middle. A name that matches none of the cases below is taken for
    // an item, so it must have three parts.
    const QStringList parti = nome.split(u'.');
    const ChannelHeader& h = letto.header;
    const QMap<QString, QString> canale = {{QStringLiteral("title"), h.title},
                                           {QStringLiteral("link"), h.link},
                                           {QStringLiteral("description"), h.description},
                                           {QStringLiteral("language"), h.language},
                                           {QStringLiteral("copyright"), h.copyright},
                                           {QStringLiteral("lastBuildDate"), h.lastBuildDate},
                                           {QStringLiteral("webMaster"), h.webMaster}};
    if (parti.size() == 1 && canale.contains(nome)) {
        return canale.value(nome);
    }
    if (nome == QLatin1String("conteggio")) {
        return QString::number(letto.conteggio);
    }
    if (nome == QLatin1String("righe")) {
        return QString::number(letto.items.NumeroRighe());
    }
    // The numbers and the modified flag are returned as text, so that one QString column can hold
    // the expected value of a row whatever the type of the field. A name missing from the map
    // gives "?" and not an empty string, which a row expecting an empty field would take for a
    // pass.
    if (parti.first() == QLatin1String("image")) {
        const clsImgRss& i = letto.image;
        const QMap<QString, QString> immagine = {
            {QStringLiteral("modificato"),
             i.Modificato() ? QStringLiteral("si") : QStringLiteral("no")},
            {QStringLiteral("title"), i.sTitle()},
            {QStringLiteral("url"), i.sUrl()},
            {QStringLiteral("link"), i.sLink()},
            {QStringLiteral("width"), QString::number(i.nWidth())},
            {QStringLiteral("height"), QString::number(i.nHeight())}};
        return immagine.value(parti.at(1), QStringLiteral("?"));
    }
    // The position in this list is the column number given to the table, so the order must stay
    // that of the ItemTable columns. For "items.1.guid" the list gives column 5 and the middle
    // part row 1; Valore takes the column first, then the row.
    const QStringList colonne = {QStringLiteral("title"),       QStringLiteral("link"),
                                 QStringLiteral("description"), QStringLiteral("author"),
                                 QStringLiteral("pubDate"),     QStringLiteral("guid")};
    return letto.items.Valore(static_cast<int>(colonne.indexOf(parti.at(2))), parti.at(1).toInt());
}

// A file that cannot be opened gives the same empty array as an empty file. Checks for some
// expected content still fail on a missing file, but a check that something is absent would pass
// on it.
QByteArray Contenuto(const QString& percorso) {
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// WriteOnly also truncates, so earlier content of the file is gone. The checks are macros that
// return from the function they stand in: after a failure the test is marked as failed, but the
// calling function carries on.
void ScriviFile(const QString& percorso, const QByteArray& byte) {
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(byte), byte.size());
}

// The six strings go in column order: title, link, description, author, pubDate, guid. A shorter
// list is allowed and leaves the remaining fields null, as in the calls that give just a title, or
// a title, a link and a description.
void AggiungiItem(ItemTable& items, const std::array<QString, 6>& campi) {
    items.RigaAt(items.Aggiungi()).campi = campi;
}

// The feed of the hand-written file scritto_a_mano.xml.
void FeedCampione(ChannelHeader& header, clsImgRss& image, ItemTable& items) {
    header.title = QStringLiteral("Notizie di QZTessavo");
    header.link = QStringLiteral("https://www.qztessavo.it/");
    header.description = QStringLiteral("Le <b>novità</b>\r\ndel programma");
    header.language = QStringLiteral("it");
    header.lastBuildDate = QStringLiteral("Sat, 11 Jun 2005 15:00:00 +0100");
    header.webMaster = QStringLiteral("redazione@qztessavo.it");
    image.setSTitle(QStringLiteral("Logo"));
    image.setSUrl(QStringLiteral("https://www.qztessavo.it/logo.png"));
    image.setSLink(QStringLiteral("https://www.qztessavo.it/"));
    image.setNWidth(88);
    image.setNHeight(31);
    AggiungiItem(items,
                 {QStringLiteral("Prima versione"), QStringLiteral("https://www.qztessavo.it/1"),
                  QStringLiteral("Riga uno<br>\r\n<b>Riga due</b> & altro"),
                  QStringLiteral("mario@qztessavo.it (Mario)"),
                  QStringLiteral("Sat, 11 Jun 2005 15:00:00 +0100"),
                  QStringLiteral("https://www.qztessavo.it/1")});
    AggiungiItem(items, {QStringLiteral("Seconda"), QStringLiteral("https://www.qztessavo.it/2"),
                         QString(), QString(), QStringLiteral("Sun, 12 Jun 2005 09:30:00 +0100"),
                         QStringLiteral("Sun, 12 Jun 2005 09:30:00 +0100 {5F1C}")});
}

// The bytes libxml2 writes for the document it reads from these bytes, in ISO-8859-1: the
// same bytes when they are escaped as the library escapes a tree.
QByteArray ComeLaLibreria(const QByteArray& scritto) {
    // No option merges CDATA sections into text or drops blank nodes: either would change the
    // tree, and the bytes dumped below would differ from correct input. XML_PARSE_HUGE lifts the
    // parser's size limits for the long texts, and the NOERROR and NOWARNING options keep its
    // messages out of the test log.
    xmlDoc* documento =
        xmlReadMemory(scritto.constData(), static_cast<int>(scritto.size()), nullptr, nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE);
    // Bytes that do not parse give an empty array, which cannot equal the saved file, so the
    // comparison in scritturaDiretta fails without a separate check.
    if (documento == nullptr) {
        return {};
    }
    xmlChar* memoria = nullptr;
    int dimensione = 0;
    // The last argument, 0, asks for no indentation, which would add white space the writer does
    // not produce. With ISO-8859-1 as target, the library writes a character beyond U+00FF in a
    // text as a numeric reference, for instance &#8364; for the euro sign.
    xmlDocDumpFormatMemoryEnc(documento, &memoria, &dimensione, "ISO-8859-1", 0);
    // The array takes a copy with the explicit length, so the library's buffer can be released
    // right after. The buffer belongs to the caller and needs xmlFree; the document is released
    // separately.
    QByteArray byte(reinterpret_cast<const char*>(memoria), dimensione);
    xmlFree(memoria);
    xmlFreeDoc(documento);
    return byte;
}

// Peak memory of the process so far, in kilobytes.
long PiccoMemoria() {
    // ru_maxrss is a high-water mark that does not go down when memory is released. The difference
    // between two calls is therefore the growth beyond the earlier peak: 0 if the work in between
    // fitted into memory the process had already reached before.
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

} // namespace

// Tests of clsFeedRss in both directions: feeds built in memory or read from fixtures are saved to
// m_uscita, and the bytes, the model read back or the reported error are compared with what is
// expected. Qt Test pairs a slot with the one of the same name ending in _data, runs it once per
// row and calls init before each run. Slots run in the order of their declaration, and they share
// m_cartella, so files left there by one test are still present in the next.
class TestFormatoRss : public QObject {
    Q_OBJECT

private slots:
    void init();
    void scritturaCampione();
    void scrittura_data();
    void scrittura();
    void guidPermaLink_data();
    void guidPermaLink();
    void guidLetto_data();
    void guidLetto();
    void caratteriFuoriLatino1();
    void caratteriNonXml();
    void inCDATA_data();
    void inCDATA();
    void scritturaDiretta_data();
    void scritturaDiretta();
    void scritturaDaUtf8_data();
    void scritturaDaUtf8();
    void salvataggioSostituisce();
    void codificaScritta_data();
    void codificaScritta();
    void letturaLatino1_data();
    void letturaLatino1();
    // Has to stay above nienteInventato. It expects uscita.xml to be the one visible file in
    // m_cartella, while nienteInventato leaves ingresso.xml there; slots run in declaration order,
    // so swapping the two would make this one fail.
    void salvataggioFallito();
    void lettura_data();
    void lettura();
    void conservati_data();
    void conservati();
    void dataDelMomento_data();
    void dataDelMomento();
    void nienteInventato_data();
    void nienteInventato();
    void salvataggioRiletto_data();
    void salvataggioRiletto();
    void errori_data();
    void errori();
    void ostili_data();
    void ostili();
    void testoGrande();
    void limiteItem();

private:
    // Shared by the whole run and removed with its content when the test object is destroyed.
    // Tests that need an input file of their own mostly create a separate QTemporaryDir, which
    // keeps this directory predictable for the tests that list its files.
    QTemporaryDir m_cartella;
    // Path of the output file, set in init. The name is the same for every run, which is why init
    // removes the file first.
    QString m_uscita;
};

void TestFormatoRss::init() {
    // Qt Test does not run the test function when a check in init fails, so a directory that could
    // not be created is reported here and not as a series of failed saves.
    QVERIFY(m_cartella.isValid());
    m_uscita = m_cartella.filePath(QStringLiteral("uscita.xml"));
    // Without this, a save that wrote nothing could pass on the file left by the previous row. The
    // result is ignored on purpose: on the first run there is no file to remove.
    QFile::remove(m_uscita);
}

// Compares the whole file, so it also covers the declaration, the order of the elements and the
// white space between them, which the substring checks of scrittura see in part. Rows of lettura
// read the same fixture, so both directions are tied to one file.
void TestFormatoRss::scritturaCampione() {
    ChannelHeader header;
    clsImgRss image;
    ItemTable items;
    FeedCampione(header, image, items);
    clsFeedRss().CreaDocumentoRSS(m_uscita, header, image, items);
    QCOMPARE(Contenuto(m_uscita), Contenuto(Fixture + QStringLiteral("scritto_a_mano.xml")));
}

void TestFormatoRss::scrittura_data() {
    // "campo" is the name of a channel field, or "image." or "items." followed by a field, without
    // a row number. "atteso" must occur in the saved file; "assente" must not, and when it is
    // empty nothing is checked for absence.
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valore");
    QTest::addColumn<QByteArray>("atteso");
    QTest::addColumn<QByteArray>("assente");
    const auto riga = [](const char* nome, const char* campo, const QString& valore,
                         const QByteArray& atteso, const QByteArray& assente = {}) {
        QTest::newRow(nome) << QString::fromLatin1(campo) << valore << atteso << assente;
    };
    // The expected pieces include the neighbouring elements, so they fix the position as well as
    // the form. "<channel><title/><link>l</link>" says that the empty title is written, that it
    // comes first and that the link follows it directly.
    const QString vuoto;
    // Always written, also empty.
    riga("title vuoto", "title", vuoto, "<channel><title/><link>l</link>");
    riga("link vuoto", "link", vuoto, "</title><link/><description>");
    riga("description vuota", "description", vuoto, "<description/>");
    riga("lastBuildDate vuota", "lastBuildDate", vuoto, "<lastBuildDate/>");
    // Left out when empty, written otherwise.
    riga("language vuota", "language", vuoto, "<lastBuildDate>", "<language");
    riga("language", "language", QStringLiteral("it"), "<language>it</language>");
    riga("copyright vuoto", "copyright", vuoto, "<lastBuildDate>", "<copyright");
    riga("copyright", "copyright", QStringLiteral("(c)"), "<copyright>(c)</copyright>");
    // The item directly after </lastBuildDate> shows that neither webMaster nor an image was
    // written. This works because scrittura clears the image for rows that do not test it.
    riga("webMaster vuoto", "webMaster", vuoto, "</lastBuildDate><item>", "<webMaster");
    riga("webMaster", "webMaster", QStringLiteral("w@e.it"), "<webMaster>w@e.it</webMaster>");
    // The channel link is "l" in this row, so a "<link/>" in the file could come from nothing but
    // the item.
    riga("link dell'item vuoto", "items.link", vuoto, "<item><title>t</title><description>",
         "<link/>");
    // The channel has a description too, written as plain text, so "<description" alone would be
    // found in a correct file. With "<" right after the tag, the pattern matches the CDATA form
    // that an item description takes; the expected piece shows link and author side by side.
    riga("description dell'item vuota", "items.description", vuoto,
         "<title>t</title><link>l</link><author>", "<description><");
    riga("author vuoto", "items.author", vuoto, "</description><pubDate>", "<author");
    riga("guid vuoto", "items.guid", vuoto, "</pubDate></item>", "<guid");
    // Nothing made up: no date for an item without one, no empty title beside a description.
    riga("pubDate vuota", "items.pubDate", vuoto, "</author><guid>", "<pubDate");
    // The item still has its description, so the title may be missing. The opposite case, an item
    // with neither, is in nienteInventato and does get an empty title.
    riga("title dell'item vuoto", "items.title", vuoto, "<item><link>l</link>", "<item><title");
    // 0 means that no size is given, so the element is left out and reads back as 0. A negative
    // number is not treated that way: the -3 below is written as it is.
    riga("width 0", "image.width", QStringLiteral("0"), "<link>l</link><height>31</height>",
         "<width");
    riga("height 0", "image.height", QStringLiteral("0"), "<width>88</width></image>", "<height");
    riga("width negativa", "image.width", QStringLiteral("-3"), "<width>-3</width>");
    // Line breaks: CR LF in memory is the file's LF.
    riga("CR LF del canale", "description", QStringLiteral("a\r\nb"), "<description>a\nb<",
         "&#13;");
    // An XML parser turns a literal CR in the file into LF, so a CR that is not part of a CR LF
    // survives as &#13; and in no other form. The one at the end of the text is covered too, where
    // no next character tells what it belongs to.
    riga("CR da solo", "title", QStringLiteral("a\rb\r"), "<title>a&#13;b&#13;</title>");
    // Two CRs and an LF in memory become two references and a plain LF. The pair CR LF is not
    // shortened here as it is in "a\r\nb", and the read back at the end of scrittura expects two
    // CRs and one LF, with nothing added.
    riga("CR prima di CR LF", "title", QStringLiteral("a\r\r\nb"), "<title>a&#13;&#13;\nb<");
    riga("CR LF dell'immagine", "image.title", QStringLiteral("a\r\nb"), "<image><title>a\nb<");
    riga("CR LF dell'autore", "items.author", QStringLiteral("a\r\nb"), "<author>a\nb</author>");
    // The link of an item is the exception to the line break rule: the reader leaves its LF alone,
    // as a row of lettura shows, so the writer may not turn CR LF into LF. The CR is written as a
    // reference, and "a\r\nb\nc" comes back with its two different breaks.
    riga("link dell'item come scritto", "items.link", QStringLiteral("a\r\nb\nc"),
         "<link>a&#13;\nb\nc</link>");
    // The item description as one node.
    riga("descrizione in CDATA", "items.description", QStringLiteral("<b>x</b> & \u00e0\r\ny"),
         "<description><![CDATA[<b>x</b> & \xe0\ny]]></description>");
    // References are not recognised inside CDATA, and the file is in ISO-8859-1, which has no euro
    // sign. One such character therefore moves the whole description to escaped text, including
    // its markup.
    riga("euro", "items.description", QStringLiteral("<b>5 \u20ac</b>"),
         "<description>&lt;b&gt;5 &#8364;&lt;/b&gt;</description>", "CDATA");
    riga("virgolette curve ed emoji", "items.description",
         QStringLiteral("\u201ccitato\u201d \U0001F600 \u00e8"),
         "<description>&#8220;citato&#8221; &#128512; \xe8</description>", "CDATA");
    // The sequence "]]>" would close the section early, so this text is escaped as well, although
    // its characters all fit the encoding.
    riga("fine di CDATA nel testo", "items.description", QStringLiteral("a]]>b"),
         "<description>a]]&gt;b</description>", "CDATA");
    // A lone CR needs the reference &#13;, which CDATA cannot hold. The CR LF after it is still
    // written as a plain LF.
    riga("CR da solo nella descrizione", "items.description", QStringLiteral("a\rb\r\nc"),
         "<description>a&#13;b\nc</description>", "CDATA");
    // The two added characters bring the text to exactly MassimoCDATA units, the longest that
    // still goes in a section. The next row has one x more and is escaped. The "<" near the end
    // shows which form was used: "x<b]]>" here, "x&lt;b" there.
    riga("descrizione al limite del CDATA", "items.description",
         QString(TestoScritto::MassimoCDATA - 2, u'x') + QStringLiteral("<b"),
         "x<b]]></description>");
    riga("descrizione oltre il limite del CDATA", "items.description",
         QString(TestoScritto::MassimoCDATA - 1, u'x') + QStringLiteral("<b"),
         "x&lt;b</description>", "CDATA");
}

void TestFormatoRss::scrittura() {
    QFETCH(QString, campo);
    QFETCH(QString, valore);
    QFETCH(QByteArray, atteso);
    QFETCH(QByteArray, assente);
    // Every field filled, then the one of the row set to its value.
    ChannelHeader header{QStringLiteral("t"),
                         QStringLiteral("l"),
                         QStringLiteral("d"),
                         QStringLiteral("it"),
                         QStringLiteral("c"),
                         QStringLiteral("Sat, 11 Jun 2005 15:00:00 +0100"),
                         QString()};
    clsImgRss image;
    image.setSTitle(QStringLiteral("i"));
    image.setSUrl(QStringLiteral("u"));
    image.setSLink(QStringLiteral("l"));
    image.setNWidth(88);
    image.setNHeight(31);
    // Rows that do not test the image start from an empty one, which writes no image element.
    // Their expected pieces, such as "</lastBuildDate><item>", depend on this.
    if (!campo.startsWith(QLatin1String("image."))) {
        image = clsImgRss{};
    }
    if (campo != QLatin1String("webMaster")) {
        header.webMaster = QStringLiteral("w@e.it");
    }
    ItemTable items;
    AggiungiItem(items, {QStringLiteral("t"), QStringLiteral("l"), QStringLiteral("d"),
                         QStringLiteral("a"), QStringLiteral("Sat, 11 Jun 2005 15:00:00 +0100"),
                         QStringLiteral("https://e.it/1")});
    if (campo == QLatin1String("image.width")) {
        image.setNWidth(valore.toInt());
    } else if (campo == QLatin1String("image.height")) {
        image.setNHeight(valore.toInt());
    } else if (campo == QLatin1String("image.title")) {
        image.setSTitle(valore);
    } else if (campo.startsWith(QLatin1String("items."))) {
        // mid(6) removes "items.", so "items.description" becomes "description", found at index 2,
        // and the value goes into column 2 of row 0. The list must keep the column order of the
        // table, as the one in Campo does.
        const QStringList colonne = {QStringLiteral("title"),       QStringLiteral("link"),
                                     QStringLiteral("description"), QStringLiteral("author"),
                                     QStringLiteral("pubDate"),     QStringLiteral("guid")};
        items.ImpostaValore(static_cast<int>(colonne.indexOf(campo.mid(6))), 0, valore);
    } else {
        // The index found here selects a pointer to member in CampiRss::MembriCanale, so both
        // lists must have the same order; "language" is index 3 in this one. A wrong order would
        // set another field and make the row test something else.
        const QStringList canale = {QStringLiteral("title"),       QStringLiteral("link"),
                                    QStringLiteral("description"), QStringLiteral("language"),
                                    QStringLiteral("copyright"),   QStringLiteral("lastBuildDate"),
                                    QStringLiteral("webMaster")};
        header.*CampiRss::MembriCanale.at(static_cast<std::size_t>(canale.indexOf(campo))) = valore;
    }
    clsFeedRss().CreaDocumentoRSS(m_uscita, header, image, items);
    const QByteArray scritto = Contenuto(m_uscita);
    // On failure the message shows the whole saved file, since the missing piece alone would not
    // tell what was written in its place.
    QVERIFY2(scritto.contains(atteso), scritto.constData());
    QVERIFY2(assente.isEmpty() || !scritto.contains(assente), scritto.constData());

    // What is left out or written differently reads back as it was.
    const Letto letto = Leggi(m_uscita);
    QCOMPARE(letto.errore, 0);
    // Campo expects a row number for items, so "items.title" becomes "items.0.title"; channel and
    // image names are already in the form it takes.
    const QString nome = campo.startsWith(QLatin1String("items."))
                             ? QStringLiteral("items.0.") + campo.mid(6)
                             : campo;
    // Compared with the value set, not with the written form. An element that was left out reads
    // back as an empty string, which QString treats as equal to a null one, or as 0 for a size.
    QCOMPARE(Campo(letto, nome), valore);
}

void TestFormatoRss::guidPermaLink_data() {
    QTest::addColumn<QString>("guid");
    QTest::addColumn<bool>("permanente");
    // In RSS a guid without the attribute counts as a permanent link. The rows fix which texts may
    // rely on that default: http and https addresses with a host, the scheme in either case. The
    // others must be marked with isPermaLink="false".
    QTest::newRow("http") << QStringLiteral("http://www.esempio.it/voce?id=1") << true;
    QTest::newRow("https") << QStringLiteral("https://www.esempio.it/") << true;
    QTest::newRow("schema maiuscolo") << QStringLiteral("HTTPS://www.esempio.it/a") << true;
    QTest::newRow("identificativo dell'editor")
        << QStringLiteral("Sat, 11 Jun 2005 15:00:00 +0100 {A1B2}") << false;
    QTest::newRow("urn") << QStringLiteral("urn:uuid:1225c695-cfb8-4ebb-aaaa-80da344efa6a")
                         << false;
    // The scheme is right, but a single slash leaves the address without a host, so the text
    // cannot be opened as a link by itself.
    QTest::newRow("senza host") << QStringLiteral("http:/voce/1") << false;
    QTest::newRow("relativo") << QStringLiteral("/voce/1") << false;
    QTest::newRow("senza schema") << QStringLiteral("www.esempio.it/voce") << false;
    QTest::newRow("ftp") << QStringLiteral("ftp://ftp.esempio.it/a") << false;
    // The spaces make this something other than an address, and they are not trimmed: the guid
    // must come back with them, because it identifies the item exactly as written.
    QTest::newRow("spazi") << QStringLiteral(" http://www.esempio.it/ ") << false;
}

void TestFormatoRss::guidPermaLink() {
    QFETCH(QString, guid);
    QFETCH(bool, permanente);
    ItemTable items;
    AggiungiItem(items, {QString(), QString(), QString(), QString(), QString(), guid});
    clsFeedRss().CreaDocumentoRSS(m_uscita, ChannelHeader{}, clsImgRss{}, items);
    // The guid goes into the expected piece unescaped and as Latin-1, so a new row may not contain
    // "&", "<" or characters beyond U+00FF unless this line escapes them too.
    const QByteArray attributo = permanente ? "<guid>" : "<guid isPermaLink=\"false\">";
    QVERIFY2(Contenuto(m_uscita).contains(attributo + guid.toLatin1() + "</guid>"),
             Contenuto(m_uscita).constData());
    QCOMPARE(Leggi(m_uscita).items.Valore(ItemTable::ColGuid, 0), guid);
}

void TestFormatoRss::guidLetto_data() {
    QTest::addColumn<QByteArray>("guid");
    QTest::addColumn<QString>("nuovo");
    QTest::addColumn<QByteArray>("atteso");
    // A null string marks the rows where the guid is saved as it was read. The test asks isNull,
    // so an empty string that is not null would be an edit that clears the guid.
    const QString invariato;
    // The attribute read from the file wins over the rule in guidPermaLink: this text is an https
    // address, for which a new guid would get no attribute, yet its "false" has to survive the
    // save. The next two rows are the reverse: an identifier keeps its "true", or its missing
    // attribute.
    QTest::newRow("indirizzo non permanente")
        << QByteArray("<guid isPermaLink=\"false\">https://e.it/?p=1</guid>") << invariato
        << QByteArray("<guid isPermaLink=\"false\">https://e.it/?p=1</guid>");
    QTest::newRow("identificativo permanente")
        << QByteArray("<guid isPermaLink='true'>id-1</guid>") << invariato
        << QByteArray("<guid isPermaLink=\"true\">id-1</guid>");
    QTest::newRow("senza attributo")
        << QByteArray("<guid>id-1</guid>") << invariato << QByteArray("<guid>id-1</guid>");
    // The value of the attribute is kept with its spaces and capitals, not rewritten as "false".
    // The line break in the guid stays a plain LF too.
    QTest::newRow("valore come scritto")
        << QByteArray("<guid isPermaLink=\" FALSE \">a\nb</guid>") << invariato
        << QByteArray("<guid isPermaLink=\" FALSE \">a\nb</guid>");
    // Both elements are written again, in their order and with their own attributes. The </item>
    // at the end of the expected piece shows that nothing was added after them.
    QTest::newRow("due guid: vale l'ultimo")
        << QByteArray("<guid isPermaLink=\"true\">x</guid><guid isPermaLink=\"false\">y</guid>")
        << invariato
        << QByteArray(
               "<guid isPermaLink=\"true\">x</guid><guid isPermaLink=\"false\">y</guid></item>");
    // Once the text changes, the attribute that was read no longer describes it and the rule for
    // new guids applies: the old "false" goes away for an address, and an identifier gets one in
    // the next row.
    QTest::newRow("cambiato in indirizzo")
        << QByteArray("<guid isPermaLink=\"false\">https://e.it/?p=1</guid>")
        << QStringLiteral("https://e.it/?p=2") << QByteArray("<guid>https://e.it/?p=2</guid>");
    QTest::newRow("cambiato in identificativo")
        << QByteArray("<guid>https://e.it/1</guid>") << QStringLiteral("id-2")
        << QByteArray("<guid isPermaLink=\"false\">id-2</guid>");
}

void TestFormatoRss::guidLetto() {
    QFETCH(QByteArray, guid);
    QFETCH(QString, nuovo);
    QFETCH(QByteArray, atteso);
    const QTemporaryDir cartella;
    const QString origine = cartella.filePath(QStringLiteral("guid.xml"));
    ScriviFile(origine, "<rss><channel><item><title>t</title>" + guid + "</item></channel></rss>");
    Letto letto = Leggi(origine);
    QCOMPARE(letto.errore, 0);
    // The edit goes through the table, as a change made to an open feed would. Here the read
    // attribute is still held with the item, so the save has to notice that the text is no longer
    // the one it came with.
    if (!nuovo.isNull()) {
        letto.items.ImpostaValore(ItemTable::ColGuid, 0, nuovo);
    }
    clsFeedRss().CreaDocumentoRSS(m_uscita, letto.header, letto.image, letto.items);
    QVERIFY2(Contenuto(m_uscita).contains(atteso), Contenuto(m_uscita).constData());
    // The expected piece could be present beside a second copy of the element. Equal counts
    // exclude that: 2 for the row with two guids, 1 for the others. The closing tags do not match
    // "<guid".
    QCOMPARE(Contenuto(m_uscita).count("<guid"), guid.count("<guid"));
}

void TestFormatoRss::caratteriFuoriLatino1() {
    const QString greco = QStringLiteral("Ωmega αβγ");
    const QString cinese = QStringLiteral("中文 标题");
    const QString emoji = QStringLiteral("Ciao 😀 à");
    ChannelHeader header;
    header.title = greco;
    header.description = cinese + QStringLiteral("\r\n") + emoji;
    ItemTable items;
    AggiungiItem(items, {emoji, QStringLiteral("https://esempio.it/中"),
                         QStringLiteral("<b>") + greco + QStringLiteral("</b>\r\n") + cinese +
                             emoji + QStringLiteral("]]>fine"),
                         cinese, QStringLiteral("Sat, 11 Jun 2005 15:00:00 +0100"), greco});
    clsFeedRss().CreaDocumentoRSS(m_uscita, header, clsImgRss{}, items);

    const QByteArray scritto = Contenuto(m_uscita);
    // Numbers of the references are decimal code points: 937 is the capital omega, 945 to 947 are
    // alpha, beta and gamma.
    QVERIFY(scritto.contains("<title>&#937;mega &#945;&#946;&#947;</title>"));
    // The emoji is two units in memory but one reference in the file, 128512 or U+1F600; two
    // references to the surrogates would not be valid XML. The accented letter after it fits the
    // encoding and stays one byte, 0xE0.
    QVERIFY(scritto.contains("&#128512; \xe0"));
    const Letto letto = Leggi(m_uscita);
    QCOMPARE(letto.errore, 0);
    QCOMPARE(letto.header.title, header.title);
    QCOMPARE(letto.header.description, header.description);
    // Goes through the columns by number, so a column added to the table is compared here without
    // changes to the test.
    for (int colonna = 0; colonna < ItemTable::NumeroColonne; ++colonna) {
        QCOMPARE(letto.items.Valore(colonna, 0), items.Valore(colonna, 0));
    }
}

void TestFormatoRss::caratteriNonXml() {
    // Pasted control characters would make a file that no XML parser reads back.
    ChannelHeader header;
    // U+0001, U+000B and U+FFFE are not allowed in XML 1.0, not even as references, so they have
    // to be dropped. The tab is a control character too but is allowed, and the title comes back
    // as "ab", tab, "c".
    header.title =
        QStringLiteral("a") + QChar(0x01) + QStringLiteral("b\tc") + QChar(0x0B) + QChar(0xFFFE);
    ItemTable items;
    // The lone U+D800 stands right before a complete pair. Dropping it must not take along the
    // first half of the emoji. The author is made of nothing but a forbidden character and has to
    // come back empty.
    AggiungiItem(items, {QStringLiteral("voce"), QString(),
                         QStringLiteral("x") + QChar(0x0C) + QStringLiteral("y\r\n") +
                             QChar(0xD800) + QStringLiteral("😀"),
                         QString(QChar(0x02)), QString(), QStringLiteral("id") + QChar(0x1F)});
    clsFeedRss().CreaDocumentoRSS(m_uscita, header, clsImgRss{}, items);
    const Letto letto = Leggi(m_uscita);
    QCOMPARE(letto.errore, 0);
    QCOMPARE(letto.header.title, QStringLiteral("ab\tc"));
    QCOMPARE(letto.items.Valore(ItemTable::ColDescrizione, 0), QStringLiteral("xy\r\n😀"));
    QCOMPARE(letto.items.Valore(ItemTable::ColAutore, 0), QString());
    QCOMPARE(letto.items.Valore(ItemTable::ColGuid, 0), QStringLiteral("id"));
}

void TestFormatoRss::inCDATA_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("cdata");
    // Brackets and ">" by themselves do not end a section. "]] ]>" has the three characters, but
    // never in an unbroken "]]>", so the text still qualifies.
    QTest::newRow("markup e latino1") << QStringLiteral("<p>\u00e0 & ]] ]>") << true;
    QTest::newRow("oltre il limite") << QString(TestoScritto::MassimoCDATA + 1, u'x') << false;
    // Each one at every place across the first blocks of eight units that the check looks at.
    const std::array<std::pair<QString, bool>, 6> casi = {{{QStringLiteral("]]>"), false},
                                                           {QStringLiteral("\r"), false},
                                                           {QStringLiteral("\u0100"), false},
                                                           {QString(QChar(0x8000)), false},
                                                           {QStringLiteral("]]x>]"), true},
                                                           {QStringLiteral("\u00ff]]"), true}}};
    // The piece is moved from position 0 to 17, which covers two whole blocks of eight units and
    // the start of a third. At position 7 the "]]>" has its first bracket in one block and the
    // rest in the next. The tail of 0 to 9 letters varies the total length, so the units left over
    // after the last whole block are checked as well.
    for (const auto& [pezzo, cdata] : casi) {
        for (int prima = 0; prima < 18; ++prima) {
            // The pieces contain a CR and characters outside ASCII, so they are percent-encoded to
            // make readable row names.
            QTest::addRow("%s dopo %d", pezzo.toUtf8().toPercentEncoding().constData(), prima)
                << QString(prima, u'a') + pezzo + QStringLiteral("bbbbbbbbb").first(prima % 10)
                << cdata;
        }
    }
}

void TestFormatoRss::inCDATA() {
    QFETCH(QString, testo);
    QFETCH(bool, cdata);
    QCOMPARE(TestoScritto::InCDATA(testo), cdata);
}

void TestFormatoRss::scritturaDiretta_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("conservati");
    // The start of the first item.
    QTest::addColumn<QByteArray>("inizio");
    QTest::newRow("vuoto") << QString() << QString() << QByteArray("<item><title");
    QTest::newRow("solo caratteri che XML non ammette")
        << QStringLiteral("\x01\x02\u001f") << QString() << QByteArray("<item><title");
    QTest::newRow("markup e virgolette") << QStringLiteral("<b>a & b</b> \"c\" 'd' &amp;")
                                         << QString() << QByteArray("<item><title");
    QTest::newRow("a capo, CR e tabulazioni")
        << QStringLiteral("a\r\nb\rc\n\td\r\r\ne\r") << QString() << QByteArray("<item><title");
    // None of these has a "]]>" as given, but dropping the control characters creates it: "x]]",
    // U+0001, ">y" becomes "x]]>y". A writer that looked for the sequence before removing the
    // characters would close the section inside the text.
    QTest::newRow("fine di CDATA fatta dai caratteri tolti")
        << QStringLiteral("x]]\x01>y]\x02]>z]]]\x03>") << QString() << QByteArray("<item><title");
    QTest::newRow("latino1 e oltre")
        << QStringLiteral("\u00e0\u00e8 \u00ff\u0100 \u20ac \U0001F600 \u4e2d\u6587 \u0080")
        << QString() << QByteArray("<item><title");
    // Halves of a pair in several places: before a letter, after one, before characters that are
    // dropped, and as the last unit of the text, where there is no next unit to complete it.
    QTest::newRow("surrogati soli e non caratteri")
        << QString(QChar(0xD800)) + u'a' + QChar(0xDC00) + QChar(0xFFFE) + QChar(0xFFFF) +
               QStringLiteral("\U0001F600") + QChar(0xDBFF)
        << QString() << QByteArray("<item><title");
    // Longer than the writer's block, with what it escapes and splits across its edges.
    QString cdata;
    while (cdata.size() < 200000) {
        cdata += QStringLiteral("<p>\u00e0 ]] ]</p>\t]]\x01>");
    }
    QTest::newRow("CDATA lungo") << cdata << QString() << QByteArray("<item><title");
    QString markup;
    // Goes past the limit for CDATA, so the description has to be written in escaped form as well,
    // over many blocks.
    while (markup.size() < TestoScritto::MassimoCDATA + 1000) {
        markup += QStringLiteral("<a href=\"x\">\u00e8 & \u20ac</a>\r\n");
    }
    QTest::newRow("testo lungo") << markup << QString() << QByteArray("<item><title");
    // Texts of the characters above, at random but always the same ones.
    const QString alfabeto = QStringLiteral("a ]>]<&\"\r\n\t\x01\u00e0\u00ff\u0100\u20ac") +
                             QChar(0xD83D) + QChar(0xDE00) + QChar(0xFFFE);
    // The fixed seed gives the same texts on each run, so a failure can be repeated. The alphabet
    // holds the two halves of a surrogate pair as separate entries, which makes both complete
    // pairs and lone halves appear.
    QRandomGenerator caso(15);
    for (int i = 0; i < 4; ++i) {
        QString testo;
        // Rows 0 and 2 have 300 units, rows 1 and 3 have 150000, so both short texts and texts
        // that cross the writer's blocks are tried.
        const int lunghezza = i % 2 == 0 ? 300 : 150000;
        for (int j = 0; j < lunghezza; ++j) {
            testo += alfabeto.at(caso.bounded(static_cast<int>(alfabeto.size())));
        }
        QTest::addRow("a caso %d", i) << testo << QString() << QByteArray("<item><title");
    }
    // With what the reader kept of the item: its attributes and declarations, its children.
    const QString testo = QStringLiteral("<b>\u00e0 & \u20ac</b>");
    QTest::newRow("conservati: attributi e figli")
        << testo
        << QStringLiteral("<item xmlns:media=\"http://search.yahoo.com/mrss/\" "
                          "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" id=\"a>b\" "
                          "dc:ruolo=\"&quot;x&quot;\"><media:title>\u00e8 \u20ac</media:title>"
                          "<dc:creator>Jos\u00e9</dc:creator><!-- nota --></item>")
        << QByteArray("<item xmlns:media=\"http://search.yahoo.com/mrss/\" "
                      "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" id=\"a&gt;b\" "
                      "dc:ruolo=\"&quot;x&quot;\"><title>&lt;b&gt;\xe0 &amp; &#8364;");
    // The ">" of a namespace declaration is left as it is, while the row above expects "&gt;" for
    // one in an ordinary attribute. The difference is how the library writes a tree, and the
    // comparison of the bytes depends on it.
    QTest::newRow("conservati: solo attributi")
        << testo << QStringLiteral("<item xmlns:x=\"urn:a>b\" x:id=\"1\"/>")
        << QByteArray("<item xmlns:x=\"urn:a>b\" x:id=\"1\"><title>");
    // Title and description are both empty, so an empty title is written even though the item has
    // a kept child. Kept children come after the fields of the item.
    QTest::newRow("conservati: solo figli")
        << QString() << QStringLiteral("<item><category domain=\"d\">c</category></item>")
        << QByteArray("<item><title/><category domain=\"d\">c</category></item>");
    QTest::newRow("conservati: CDATA, istruzioni e nomi latini")
        << QStringLiteral("x")
        << QStringLiteral(
               "<item><n\u00e9 a\u00e9=\"\u20ac\"><![CDATA[\u00e8 \u20ac ]]]]><?p d\u00e8?>"
               "</n\u00e9></item>")
        << QByteArray("<item><title>x</title>");
}

void TestFormatoRss::scritturaDiretta() {
    QFETCH(QString, testo);
    QFETCH(QString, conservati);
    QFETCH(QByteArray, inizio);
    // Every child and the guid's attribute hold the text; the description goes in CDATA when
    // it can.
    ItemTable items;
    // The same text in all six columns tries the different ways of writing a field at once. The
    // texts are not meant to be sensible dates or addresses: the file is parsed as XML here and
    // not read as a feed.
    AggiungiItem(items, {testo, testo, testo, testo, testo, testo});
    if (!conservati.isEmpty()) {
        items.RigaAt(0).conservati = XmlConservato::Leggi(conservati);
    }
    ChannelHeader header;
    // The channel data declare the prefix dc as well. An item that brings its own declaration of
    // dc must still write it, as the expected start of the row with attributes and children shows.
    header.conservati.dichiarazioni.push_back(
        {QByteArrayLiteral("dc"), QByteArrayLiteral("http://purl.org/dc/elements/1.1/")});
    clsFeedRss().CreaDocumentoRSS(m_uscita, header, clsImgRss{}, items);
    const QByteArray scritto = Contenuto(m_uscita);
    QVERIFY2(scritto.contains(inizio), scritto.constData());
    // The actual check of this test: parsing the file and writing the tree again with libxml2 must
    // change nothing. A wrong escape, a missing reference or a different form of an empty element
    // shows up as a difference, while the start compared above just confirms that the item begins
    // as planned.
    QCOMPARE(scritto, ComeLaLibreria(scritto));
}

void TestFormatoRss::codificaScritta_data() {
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QByteArray>("dichiarazione");
    const QByteArray latino1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
    const QByteArray utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The euro sign is in a text, in an attribute and in a CDATA section. The first two can hold a
    // reference, and the section can be written as text, so the file may stay in ISO-8859-1.
    QTest::newRow("testi oltre ISO-8859-1: riferimenti")
        << QByteArray("<title>\xe2\x82\xac</title><x:a xmlns:x=\"urn:x\" b=\"\xe2\x82\xac\">"
                      "<![CDATA[\xe2\x82\xac]]></x:a>")
        << latino1;
    QTest::newRow("nome latino") << QByteArray("<x:caff\xc3\xa8 xmlns:x=\"urn:x\"/>") << latino1;
    // Comments, instructions and names cannot contain references, so an arrow or a Chinese
    // character there needs an encoding that has it. The namespace address in the last row is
    // expected to switch the file to UTF-8 too.
    QTest::newRow("commento oltre") << QByteArray("<!-- \xe2\x86\x92 -->") << utf8;
    QTest::newRow("istruzione oltre") << QByteArray("<?nota \xe2\x86\x92?>") << utf8;
    QTest::newRow("nome oltre") << QByteArray("<x:\xe5\x90\x8d xmlns:x=\"urn:x\"/>") << utf8;
    QTest::newRow("attributo dal nome oltre")
        << QByteArray("<x:a xmlns:x=\"urn:x\" x:\xe5\x90\x8d=\"1\"/>") << utf8;
    QTest::newRow("spazio dei nomi oltre")
        << QByteArray("<x:a xmlns:x=\"urn:\xe5\x90\x8d\"/>") << utf8;
}

// The file is ISO-8859-1 unless something kept that no reference can stand for needs UTF-8;
// either way it reads back to the same item.
void TestFormatoRss::codificaScritta() {
    QFETCH(QByteArray, item);
    QFETCH(QByteArray, dichiarazione);
    const QTemporaryDir cartella;
    const QString origine = cartella.filePath(QStringLiteral("origine.xml"));
    ScriviFile(origine, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss><channel><item>" + item +
                            "</item></channel></rss>");
    const Letto letto = Leggi(origine);
    QCOMPARE(letto.errore, 0);
    clsFeedRss().CreaDocumentoRSS(m_uscita, letto.header, letto.image, letto.items);
    QVERIFY2(Contenuto(m_uscita).startsWith(dichiarazione), Contenuto(m_uscita).constData());
    const Letto riletto = Leggi(m_uscita);
    QCOMPARE(riletto.errore, 0);
    QCOMPARE(riletto.items.RigaAt(0).campi, letto.items.RigaAt(0).campi);
    // A section the encoding cannot carry comes back as text: the same text.
    const auto& prima = letto.items.RigaAt(0).conservati.figli;
    const auto& dopo = riletto.items.RigaAt(0).conservati.figli;
    // Checked before the loop because the two lists are walked together and the loop watches the
    // end of the first one only.
    QCOMPARE(dopo.size(), prima.size());
    for (auto a = prima.cbegin(), b = dopo.cbegin(); a != prima.cend(); ++a, ++b) {
        QCOMPARE(b->nome, a->nome);
        QVERIFY(b->attributi == a->attributi);
        // The texts are compared, not the kinds of the nodes: a kept section with a euro sign is
        // written as text in ISO-8859-1 and would differ in kind after a correct save.
        QCOMPARE(b->TestoTutto(), a->TestoTutto());
        QCOMPARE(b->testo, a->testo);
    }
}

void TestFormatoRss::letturaLatino1_data() {
    QTest::addColumn<QByteArray>("dichiarazione");
    QTest::newRow("come la scrive il programma")
        << QByteArray(R"(<?xml version="1.0" encoding="ISO-8859-1"?>)");
    QTest::newRow("in minuscolo") << QByteArray(R"(<?xml version="1.0" encoding="iso-8859-1"?>)");
    QTest::newRow("con standalone")
        << QByteArray(R"(<?xml version="1.0" encoding="ISO-8859-1" standalone="yes"?>)");
}

// Every character of ISO-8859-1 above ASCII reads as itself, between runs of ASCII of every
// length up to a few words, however the declaration names the encoding; and a save reads back.
void TestFormatoRss::letturaLatino1() {
    QFETCH(QByteArray, dichiarazione);
    QByteArray byte;
    QString atteso;
    // The number of letters after a character is its code modulo 19, so it goes through 0 to 18:
    // 0x80 is 128 and is followed by 14. The range includes 0x80 to 0x9F, which must stay the
    // control characters U+0080 to U+009F and not become the signs that windows-1252 has there.
    for (int c = 0x80; c <= 0xFF; ++c) {
        byte += static_cast<char>(c);
        atteso += QChar(c);
        byte += QByteArray(c % 19, 'a');
        atteso += QString(c % 19, u'a');
    }
    const QTemporaryDir cartella;
    const QString origine = cartella.filePath(QStringLiteral("latino1.xml"));
    ScriviFile(origine, dichiarazione + "\n<rss version=\"2.0\"><channel><title>" + byte +
                            "</title><item><title>" + byte + "</title></item></channel></rss>");
    const Letto letto = Leggi(origine);
    QCOMPARE(letto.errore, 0);
    QCOMPARE(letto.header.title, atteso);
    QCOMPARE(letto.items.Valore(ItemTable::ColTitolo, 0), atteso);
    // The file written by the program declares ISO-8859-1 too, so this passes the same characters
    // through the writer and once more through the reader.
    clsFeedRss().CreaDocumentoRSS(m_uscita, letto.header, letto.image, letto.items);
    QCOMPARE(Leggi(m_uscita).items.Valore(ItemTable::ColTitolo, 0), atteso);
}

void TestFormatoRss::scritturaDaUtf8_data() {
    QTest::addColumn<QByteArray>("utf8");
    const auto caso = [](const char* nome, QByteArray utf8) { QTest::newRow(nome) << utf8; };
    caso("ASCII lungo", QByteArray("Notizie <b>del</b> giorno & \"altro\" ").repeated(3));
    caso("Latin-1", "citt\xc3\xa0 \xc3\xa8 \xc3\xbf e pi\xc3\xb9 testo dopo");
    caso("oltre Latin-1", "prezzo \xe2\x82\xac 5, \xe2\x9c\x93 fatto, fine della riga");
    caso("coppia di surrogati", "sedici caratteri \xf0\x9f\x98\x80 e oltre");
    caso("U+FFFE e U+FFFF tolti", "a\xef\xbf\xbe b\xef\xbf\xbf c sedici caratteri e poi");
    caso("controlli tolti", QByteArray("a\x01b\x1f c\td\ne\rf sedici caratteri e poi"));
    caso("fine di sezione", "a]]>b ]]]> c]] >d]]\xc3\xa0> sedici caratteri ]]>");
    // The literal is split because a hexadecimal escape takes in the hexadecimal digits that
    // follow it: the "d" of "dopo" would become part of \xbf. The same holds for the "A" in a row
    // further down.
    caso("segno d'ordine all'inizio", "\xef\xbb\xbf"
                                      "dopo il segno, sedici caratteri");
    caso("segno d'ordine in mezzo", "prima \xef\xbb\xbf dopo");
    caso("byte sciolto", "abc\x80 def \xc3\xa0 sedici caratteri e poi");
    caso("sequenza troncata", "sedici caratteri e poi \xe2\x82");
    // This and the next two rows hold sequences that have the shape of UTF-8 but are not valid: an
    // encoded surrogate, overlong forms and a code point past the last one. Their bytes must be
    // treated as the Qt decoder treats them, since the expected text comes from it.
    caso("surrogato scritto in UTF-8", "a \xed\xa0\x80 b");
    caso("sequenza troppo lunga", "a \xc0\xaf b \xe0\x80\xaf c");
    caso("oltre U+10FFFF", "a \xf4\x90\x80\x80 b");
    // The text before the accented letter is 15 bytes long, so its two bytes are the 16th and the
    // 17th, on either side of a sixteen-byte boundary. Changing the words in front would move the
    // letter and lose the case.
    caso("Latin-1 a cavallo di sedici byte", "quindici byte..\xc3\xa0 e poi ancora sedici byte");
    caso("inizio senza seguito a cavallo", "quindici byte..\xc3"
                                           "A e poi ancora sedici byte");
    // 31 bytes of ASCII put the lead byte at position 32: the end of the text and of the second
    // group of sixteen, with no continuation to read after it.
    caso("inizio all'ultimo byte", "trentun byte di testo ascii ...\xc3");
    caso("continuazione sciolta", "venti byte di testo \xa0 e poi ancora sedici byte");
    caso("vuoto", QByteArray());
}

// A kept text written from its UTF-8 gives the bytes the same text written from UTF-16 gives.
void TestFormatoRss::scritturaDaUtf8() {
    QFETCH(QByteArray, utf8);
    // A U+FEFF at the start is a character of the text too.
    const QString testo =
        QStringDecoder(QStringDecoder::Utf8,
                       QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless)
            .decode(utf8);
    // Both encodings of the file are tried, since a character beyond ISO-8859-1 is a reference in
    // one and plain bytes in the other.
    for (const bool inUtf8 : {false, true}) {
        // Builds a writer whose output goes to a local array, lets the caller write one thing and
        // returns the bytes. Scarica comes before the return so that what is still in the writer's
        // block reaches the array.
        const auto scritto = [inUtf8](const auto& scrivi) {
            QByteArray byte;
            ScritturaXml xml([&byte](const char* dati, qsizetype n) { byte.append(dati, n); },
                             inUtf8);
            scrivi(xml);
            xml.Scarica();
            return byte;
        };
        using Tipo = NodoConservato::Tipo;
        // One side writes a kept node from its UTF-8 bytes, the other the decoded string. The
        // expected bytes are thus not spelled out: the rows check that two ways agree, and the
        // UTF-16 way is itself compared with the library in scritturaDiretta.
        QCOMPARE(
            scritto([&](ScritturaXml& x) { x.Nodo(NodoConservato::DiTesto(Tipo::Testo, utf8)); }),
            scritto([&](ScritturaXml& x) { x.Testo(testo); }));
        QCOMPARE(
            scritto([&](ScritturaXml& x) { x.Nodo(NodoConservato::DiTesto(Tipo::Cdata, utf8)); }),
            scritto([&](ScritturaXml& x) { x.Cdata(testo); }));
    }
}

void TestFormatoRss::salvataggioSostituisce() {
    // The old content is much longer than the feed with one empty item saved over it. If the file
    // were overwritten in place without being cut, the rest of the x characters would follow
    // </rss>, which the check of the last bytes would catch.
    ScriviFile(m_uscita, QByteArray(10000, 'x'));
    ItemTable items;
    items.Aggiungi();
    clsFeedRss().CreaDocumentoRSS(m_uscita, ChannelHeader{}, clsImgRss{}, items);
    QVERIFY(Contenuto(m_uscita).startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"));
    QVERIFY(Contenuto(m_uscita).endsWith("</rss>\n"));
}

void TestFormatoRss::salvataggioFallito() {
    ItemTable items;
    // A title of 20000 bytes is well over the 4096 allowed further down, so the save is sure to
    // hit the limit during the write.
    AggiungiItem(items, {QString(20000, u'a')});
    const QString senzaCartella = m_cartella.filePath(QStringLiteral("manca/uscita.xml"));
    try {
        clsFeedRss().CreaDocumentoRSS(senzaCartella, ChannelHeader{}, clsImgRss{}, items);
        QFAIL("il salvataggio in una cartella inesistente non ha segnalato errori");
    } catch (const QzErrore& e) {
        QCOMPARE(e.Numero(), TabellaErrori::AccessoFile);
        QVERIFY(e.Descrizione().contains(QDir::toNativeSeparators(senzaCartella)));
    }

    // A disk that fills up halfway: the file being written may not grow past 4 KB.
    const QByteArray precedente = "<rss>il documento di prima</rss>";
    ScriviFile(m_uscita, precedente);
    rlimit limite{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &limite), 0);
    // Lowers the soft limit and leaves the hard one as it was. A process without privileges can
    // raise the soft limit again up to the hard one, so the old value can be restored afterwards.
    const rlimit ridotto{4096, limite.rlim_max};
    // Going past the limit sends SIGXFSZ, which by default ends the process. With the signal
    // ignored the write fails with an error instead, which is what the save has to report. It is
    // ignored before the limit is lowered, and handled again after the limit is back.
    const auto gestore = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &ridotto), 0);
    // The number is stored and compared later because a failing check returns from the function at
    // once. Inside the handler it would leave the rest of the tests with the limit of 4 KB and the
    // ignored signal.
    int numero = 0;
    try {
        clsFeedRss().CreaDocumentoRSS(m_uscita, ChannelHeader{}, clsImgRss{}, items);
    } catch (const QzErrore& e) {
        numero = e.Numero();
    }
    setrlimit(RLIMIT_FSIZE, &limite);
    std::signal(SIGXFSZ, gestore);
    QCOMPARE(numero, TabellaErrori::AccessoFile);
    // The failed save must leave the previous document whole, not cut short or empty, and the
    // listing below shows that no partial file remains beside it under a visible name.
    QCOMPARE(Contenuto(m_uscita), precedente);
    QCOMPARE(QDir(m_cartella.path()).entryList(QDir::Files),
             QStringList{QStringLiteral("uscita.xml")});
}

void TestFormatoRss::lettura_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("atteso");
    const auto riga = [](const char* nome, const char* file, const char* campo,
                         const QString& atteso) {
        QTest::newRow(nome) << QString::fromLatin1(file) << QString::fromLatin1(campo) << atteso;
    };
    const char* completo = "lettura/completo.xml";
    // A plain LF in the file becomes CR LF in memory, the reverse of what the writer does. The
    // link of an item is not converted, as one of the rows below shows.
    riga("LF del titolo diventa CR LF", completo, "title", QStringLiteral("Notizie\r\ndel giorno"));
    riga("testo come scritto", completo, "description", QStringLiteral("Le novità   di oggi"));
    riga("primo title del canale", completo, "lastBuildDate",
         QStringLiteral("Sat, 11 Jun 2005 15:00:00 +0100"));
    riga("immagine presente", completo, "image.modificato", QStringLiteral("si"));
    riga("larghezza 88px", completo, "image.width", QStringLiteral("88"));
    riga("altezza", completo, "image.height", QStringLiteral("31"));
    riga("indirizzo immagine", completo, "image.url",
         QStringLiteral("https://www.esempio.it/logo.png"));
    riga("conteggio", completo, "conteggio", QStringLiteral("2"));
    // When an item has more than one title the last one counts. Elements whose name differs in
    // case or has a prefix are other elements and do not take part.
    riga("vince il secondo title, Title e dc:title ignorati", completo, "items.0.title",
         QStringLiteral("Primo\r\ncorretto"));
    riga("link dell'item conserva LF", completo, "items.0.link",
         QStringLiteral("https://www.esempio.it/a\nb"));
    riga("CDATA su più righe", completo, "items.0.description",
         QStringLiteral("<p>Testo <b>in grassetto</b></p>"));
    riga("autore", completo, "items.0.author", QStringLiteral("mario@esempio.it (Mario)"));
    riga("data come letta", completo, "items.1.pubDate",
         QStringLiteral("Mon, 13 Jun 2005 10:00:00 GMT"));
    riga("guid con attributo", completo, "items.0.guid", QStringLiteral("id-1"));
    riga("descrizione vuota", completo, "items.1.description", QString());
    riga("item senza guid", "lettura/senza_date.xml", "items.0.guid", QString());
    riga("lastBuildDate vuota resta vuota", "lettura/date_vuote.xml", "lastBuildDate", QString());
    riga("nessuna immagine", "lettura/senza_date.xml", "image.modificato", QStringLiteral("no"));
    riga("larghezza di sole lettere", "lettura/dimensioni.xml", "image.width", QStringLiteral("0"));
    // Sizes are rounded to a whole number, and halves go to the even one. 13.5 gives 14, which
    // ordinary rounding would give too; the 12.5 of the next row decides it, since it gives 12 and
    // not 13.
    riga("altezza 13.5 con spazio", "lettura/dimensioni.xml", "image.height", QStringLiteral("14"));
    riga("12.5 va al pari", "lettura/dimensioni_pari.xml", "image.width", QStringLiteral("12"));
    riga("altezza negativa", "lettura/dimensioni_pari.xml", "image.height", QStringLiteral("-7"));
    riga("solo la frazione", "lettura/dimensioni_forme.xml", "image.width", QStringLiteral("1"));
    riga("segno e punto finale", "lettura/dimensioni_forme.xml", "image.height",
         QStringLiteral("3"));
    riga("immagine con soli numeri", "lettura/dimensioni.xml", "image.modificato",
         QStringLiteral("si"));
    // A feed without items has a count of 0 and yet one row, which is empty. Count and number of
    // rows are separate values, and code that loops over the rows must expect this one.
    riga("senza item: 0", "lettura/senza_item.xml", "conteggio", QStringLiteral("0"));
    riga("senza item: una riga vuota", "lettura/senza_item.xml", "righe", QStringLiteral("1"));
    riga("senza item: riga vuota", "lettura/senza_item.xml", "items.0.title", QString());
    const char* descrizioni = "lettura/descrizioni.xml";
    riga("entità interna", descrizioni, "title", QStringLiteral("Scritto da QZTessavo"));
    riga("description vuota", descrizioni, "items.0.description", QString());
    // Elements found inside a description are not lost or reduced to their text: their tags become
    // part of the string, as if they had been escaped in the file.
    riga("elementi della descrizione come markup", descrizioni, "items.1.description",
         QStringLiteral("<p>primo</p><p>secondo</p>"));
    riga("CDATA a pezzi e riferimento", descrizioni, "items.2.description",
         QStringLiteral("alfa Ω omega]]> fine"));
    riga("testo seguito da CDATA", descrizioni, "items.3.description",
         QStringLiteral("Testo & <i>corsivo</i>"));
    // Text made of white space is a value and is kept, here two line breaks and, in the next row,
    // the spaces of an author.
    riga("solo spazi: sono il testo", descrizioni, "items.4.description",
         QStringLiteral("\r\n\r\n"));
    riga("autore di soli spazi", descrizioni, "items.4.author", QStringLiteral("   "));
    riga("RSS 0.91 in ISO-8859-1", "lettura/rss091.xml", "description",
         QStringLiteral("Caffè e tè"));
    riga("DTD esterna non caricata", "lettura/rss091.xml", "title",
         QStringLiteral("Versione 0.91 \u00a0fine"));
    const char* html = "lettura/entita_html.xml";
    riga("entità HTML Latin-1", html, "title", QStringLiteral("Caf\u00e9 \u00e8 \u00a0qui"));
    riga("entità HTML simboli e speciali", html, "description",
         QStringLiteral("\u20ac \u2665 \u03a9 \u03d1 \u2018x\u2019 \u00ff\u200d"));
    riga("entità HTML nella descrizione", html, "items.0.description",
         QStringLiteral("<p>Caff\u00e8"));
    riga("entità HTML e predefinita", html, "items.0.author", QStringLiteral("&\u00a9"));
    const char* spazi = "lettura/spazi.xml";
    // The rows of this fixture separate two uses of white space. Between two pieces of content it
    // belongs to the text, as in "uno due" and "a b"; used as indentation around a CDATA section
    // it does not, and "Logo" comes back without it.
    riga("spazio tra entità", spazi, "title", QStringLiteral("uno due"));
    riga("spazi del testo", spazi, "link", QStringLiteral(" http://www.esempio.it/ "));
    riga("spazio tra elementi in linea", spazi, "description",
         QStringLiteral("<b>uno</b> <i>due</i>"));
    riga("CDATA rientrato nell'immagine", spazi, "image.title", QStringLiteral("Logo"));
    riga("spazi attorno a CDATA nel testo", spazi, "items.0.title",
         QStringLiteral("testo x testo"));
    riga("descrizione rientrata", spazi, "items.0.description", QStringLiteral("<p>rientrato</p>"));
    riga("spazio tra due CDATA", spazi, "items.1.description", QStringLiteral("a b"));
    riga("commento prima del CDATA", spazi, "items.2.description",
         QStringLiteral("dopo il commento"));
    riga("istruzione prima del testo", spazi, "items.3.description", QStringLiteral("testo dopo"));
    riga("commento prima del testo", spazi, "items.4.description", QStringLiteral("testo"));
    riga("commento nel mezzo", spazi, "items.5.description", QStringLiteral("prima dopo"));
    // The description that scritturaCampione writes with an LF is expected here with CR LF, so the
    // shared fixture checks the round trip for the channel and, in the next row, for CDATA.
    riga("LF scritto, CR LF letto", "scritto_a_mano.xml", "description",
         QStringLiteral("Le <b>novità</b>\r\ndel programma"));
    riga("CDATA con CR LF", "scritto_a_mano.xml", "items.0.description",
         QStringLiteral("Riga uno<br>\r\n<b>Riga due</b> & altro"));
}

void TestFormatoRss::lettura() {
    QFETCH(QString, file);
    QFETCH(QString, campo);
    QFETCH(QString, atteso);
    const Letto letto = Leggi(Fixture + file);
    QCOMPARE(letto.errore, 0);
    QCOMPARE(Campo(letto, campo), atteso);
}

void TestFormatoRss::conservati_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("atteso");
    const QString conservati = QStringLiteral("lettura/conservati.xml");
    const QString html = QStringLiteral("lettura/entita_html.xml");
    QTest::newRow("attributi di channel")
        << conservati
        << QByteArray("<channel xml:base=\"http://www.esempio.it/\" dc:ruolo=\"canale\"><title>");
    QTest::newRow("figli ignoti dell'immagine")
        << conservati
        << QByteArray("<link>http://www.esempio.it/</link><dc:rights>foto</dc:rights><descrizione "
                      "lingua=\"it\">x"
                      "</descrizione></image>");
    // The two comments are expected together, after the image and before the first item, in the
    // order in which they were read.
    QTest::newRow("commenti tra i figli di channel")
        << conservati
        << QByteArray("</image><!-- generato a mano --><!-- prima degli item --><item");
    QTest::newRow("attributi di item")
        << conservati << QByteArray("<item id=\"1\" dc:ruolo=\"voce\"><title>Uno</title>");
    QTest::newRow("commento di item")
        << conservati << QByteArray("<title>Uno</title><!-- commento dell'item --></item>");
    // The entity becomes its character on reading, so the save does not need the declaration that
    // defined it: the letter is written as the byte 0xE9. The namespace declaration stays on the
    // kept element.
    QTest::newRow("entità HTML in un elemento conservato")
        << html
        << QByteArray("<dc:creator xmlns:dc=\"http://purl.org/dc/elements/1.1/\">Jos\xe9"
                      "</dc:creator>");
}

void TestFormatoRss::conservati() {
    QFETCH(QString, file);
    QFETCH(QByteArray, atteso);
    Letto letto = Leggi(Fixture + file);
    QCOMPARE(letto.errore, 0);
    clsFeedRss().CreaDocumentoRSS(m_uscita, letto.header, letto.image, letto.items);
    const QByteArray scritto = Contenuto(m_uscita);
    QVERIFY2(scritto.contains(atteso), scritto.constData());

    // Read and written again, the same feed and the same bytes.
    Letto riletto = Leggi(m_uscita);
    QCOMPARE(riletto.errore, 0);
    // The cast selects the comparison of FeedLetto, which concerns the feed; the error fields
    // added by Letto are checked separately. QVERIFY is enough here, since the byte comparison
    // below shows where a difference lies.
    QVERIFY(static_cast<const FeedLetto&>(riletto) == letto);
    clsFeedRss().CreaDocumentoRSS(m_uscita, riletto.header, riletto.image, riletto.items);
    // A second save must change nothing. A difference would mean that opening and saving a feed
    // without edits alters it a little each time.
    QCOMPARE(Contenuto(m_uscita), scritto);
}

void TestFormatoRss::dataDelMomento_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("campo");
    QTest::newRow("canale senza lastBuildDate")
        << QStringLiteral("lettura/senza_date.xml") << QStringLiteral("lastBuildDate");
}

void TestFormatoRss::dataDelMomento() {
    QFETCH(QString, file);
    QFETCH(QString, campo);
    // The window is one second wider on both sides because the date in the feed has whole seconds.
    // A read at 10:00:00.900 gives 10:00:00, which is before the moment taken here and would fail
    // without the margin.
    const QDateTime prima = QDateTime::currentDateTime().addSecs(-1);
    const Letto letto = Leggi(Fixture + file);
    const QDateTime dopo = QDateTime::currentDateTime().addSecs(1);
    QCOMPARE(letto.errore, 0);
    const QString data = Campo(letto, campo);
    // The date of a channel without lastBuildDate is filled in while reading, as text in the
    // feed's format, so it is parsed again for the comparison. An element that is present but
    // empty stays empty; lettura has that row.
    const QDateTime letta = ClsUTC().ToDate(data);
    QVERIFY2(letta >= prima && letta <= dopo, qPrintable(data));
}

void TestFormatoRss::nienteInventato_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QByteArray>("scritto");
    QTest::addColumn<QByteArray>("assente");
    QTest::newRow("senza pubDate")
        << QStringLiteral("<title>t</title>") << QByteArray("<item><title>t</title></item>")
        << QByteArray("<pubDate");
    QTest::newRow("pubDate vuota")
        << QStringLiteral("<title>t</title><pubDate/>")
        << QByteArray("<item><title>t</title></item>") << QByteArray("<pubDate");
    QTest::newRow("solo descrizione")
        << QStringLiteral("<description>d</description>")
        << QByteArray("<item><description><![CDATA[d]]></description></item>")
        << QByteArray("<item><title");
    // RSS asks for a title or a description in an item. With neither of them the writer adds an
    // empty title, the smallest element that satisfies the format, and still no date.
    QTest::newRow("né titolo né descrizione")
        << QStringLiteral("<link>l</link>") << QByteArray("<item><title/><link>l</link></item>")
        << QByteArray("<pubDate");
}

void TestFormatoRss::nienteInventato() {
    QFETCH(QString, item);
    QFETCH(QByteArray, scritto);
    QFETCH(QByteArray, assente);
    // Written into the shared directory and left there, which is why tests that expect an exact
    // list of its files have to run earlier or compare it with a list taken beforehand.
    const QString ingresso = m_cartella.filePath(QStringLiteral("ingresso.xml"));
    QFile file(ingresso);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral("<rss version=\"2.0\"><channel><title>c</title><item>%1</item>"
                              "</channel></rss>")
                   .arg(item)
                   .toUtf8());
    // Closing writes out what QFile still has in its buffer; Leggi opens the file separately and
    // might otherwise see it incomplete.
    file.close();
    const Letto letto = Leggi(ingresso);
    QCOMPARE(letto.errore, 0);
    // Checked before saving as well, so a date made up by the reader is told apart from one made
    // up by the writer.
    QCOMPARE(Campo(letto, QStringLiteral("items.0.pubDate")), QString());
    clsFeedRss().CreaDocumentoRSS(m_uscita, letto.header, letto.image, letto.items);
    const QByteArray uscita = Contenuto(m_uscita);
    QVERIFY2(uscita.contains(scritto), uscita.constData());
    QVERIFY2(!uscita.contains(assente), uscita.constData());
    QCOMPARE(Campo(Leggi(m_uscita), QStringLiteral("items.0.pubDate")), QString());
}

void TestFormatoRss::salvataggioRiletto_data() {
    QTest::addColumn<bool>("nelCanale");
    QTest::addColumn<QString>("frammento");
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("motivo");
    // completo.xml already has an image, so the kept one becomes the second when the file is read.
    // The other rows put an rss or channel element inside an item, which the reader refuses at
    // that depth too.
    QTest::newRow("seconda immagine nel canale")
        << true << QStringLiteral("<image><url>http://a.it/b.png</url></image>") << 18345
        << QStringLiteral("formato non supportato.");
    QTest::newRow("rss in un item")
        << false << QStringLiteral("<rss/>") << 18344 << QStringLiteral("formato non valido.");
    QTest::newRow("channel in un rss in un item")
        << false << QStringLiteral("<x><rss><channel/></rss></x>") << 18344
        << QStringLiteral("formato non valido.");
}

// A model the editor would not read back is not saved: the old file stays, the reader's number
// and reason are given.
void TestFormatoRss::salvataggioRiletto() {
    QFETCH(bool, nelCanale);
    QFETCH(QString, frammento);
    QFETCH(int, numero);
    QFETCH(QString, motivo);
    Letto letto = Leggi(Fixture + QStringLiteral("lettura/completo.xml"));
    QCOMPARE(letto.errore, 0);
    // Without an image in the model the first row would add the first one and not a second, and
    // the save would rightly succeed.
    QVERIFY(letto.image.Modificato());
    if (nelCanale) {
        // The fragment goes directly into the kept content, where the reader would not have let it
        // in. The result is then assigned back to the header, or to the row in the other branch,
        // since those are what the save is given.
        ElementiCanale elementi(letto.header.conservati);
        elementi.Xml().SostituisciFrammento(nullptr, frammento);
        letto.header.conservati = elementi.Conservati();
    } else {
        ElementiItem elementi(letto.items.RigaAt(0).conservati);
        elementi.Xml().SostituisciFrammento(nullptr, frammento);
        letto.items.RigaAt(0).conservati = elementi.Conservati();
    }
    const QByteArray vecchio = "il file di prima";
    QFile file(m_uscita);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(vecchio);
    file.close();
    const QDir cartella(m_cartella.path());
    // Hidden files are listed too, so a temporary file with a dot in front of its name would count
    // as left behind. Comparing with a list taken before the save makes files from earlier tests
    // harmless.
    const QStringList prima = cartella.entryList(QDir::Files | QDir::Hidden);

    try {
        clsFeedRss().CreaDocumentoRSS(m_uscita, letto.header, letto.image, letto.items);
        QFAIL("salvato");
    } catch (const QzErrore& errore) {
        QCOMPARE(errore.Numero(), numero);
        // The description is about the save that did not happen and names the file; the reason of
        // the reader is added in Motivo. The number is passed on unchanged, so a caller sees the
        // code it would get from opening such a file.
        QCOMPARE(errore.Descrizione(), m_uscita + QStringLiteral(": documento non salvato, perché "
                                                                 "il programma non potrebbe "
                                                                 "riaprirlo."));
        QCOMPARE(errore.Motivo(), QStringLiteral("riletto, il documento dà: ") + motivo);
    }
    QCOMPARE(Contenuto(m_uscita), vecchio);
    QCOMPARE(cartella.entryList(QDir::Files | QDir::Hidden), prima);
}

void TestFormatoRss::errori_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("titolo");
    QTest::newRow("file mancante") << QStringLiteral("lettura/manca.xml") << 18343 << QString();
    QTest::newRow("Atom") << QStringLiteral("lettura/atom.xml") << 18344 << QString();
    QTest::newRow("due rss") << QStringLiteral("lettura/due_rss.xml") << 18344 << QString();
    QTest::newRow("rss annidato in un item")
        << QStringLiteral("lettura/rss_annidato.xml") << 18344 << QString();
    QTest::newRow("due channel") << QStringLiteral("lettura/due_canali.xml") << 18344 << QString();
    QTest::newRow("senza channel")
        << QStringLiteral("lettura/senza_canale.xml") << 18344 << QString();
    // The one row that expects a title: the channel title had been read before the second image
    // was met, and the header keeps it. The other errors leave the title empty.
    QTest::newRow("due immagini") << QStringLiteral("lettura/due_immagini.xml") << 18345
                                  << QStringLiteral("Due immagini");
}

void TestFormatoRss::errori() {
    QFETCH(QString, file);
    QFETCH(int, numero);
    QFETCH(QString, titolo);
    const QString percorso = Fixture + file;
    ChannelHeader header;
    // The model starts with content, as if a document were open: a title, an image width and two
    // rows. The checks at the end can then tell a model that was cleared from one that was never
    // touched.
    header.title = QStringLiteral("documento aperto");
    clsImgRss image;
    image.setNWidth(5);
    ItemTable items;
    items.Aggiungi();
    items.Aggiungi();
    try {
        clsFeedRss().LeggiDocumentoRSS(percorso, header, image, items);
        QFAIL("nessun errore");
    } catch (const QzErrore& e) {
        QCOMPARE(e.Numero(), numero);
        // Each of the three numbers has its own text, and the nested choice picks the one to
        // compare: 18343 for a document that cannot be loaded, 18344 for an invalid format, and
        // otherwise, for 18345, an unsupported one.
        const QString testo = numero == 18343 ? TabellaErrori::TestoDocumentoNonCaricabile(percorso)
                              : numero == 18344
                                  ? TabellaErrori::TestoFormatoNonValido(percorso)
                                  : TabellaErrori::TestoFormatoNonSupportato(percorso);
        QCOMPARE(e.Descrizione(), testo);
        // The path as it is: in upper case it would name another file.
        QVERIFY(e.Descrizione().startsWith(percorso + QStringLiteral(": ")));
    }
    QCOMPARE(header.title, titolo);
    // The image is back to unmodified despite the width of 5 set above, and the table has a count
    // of 0 with its one empty row, the same state a feed without items gives.
    QVERIFY(!image.Modificato());
    QCOMPARE(items.Conteggio(), qint16(0));
    QCOMPARE(items.NumeroRighe(), 1);
    QVERIFY(items.Valore(ItemTable::ColTitolo, 0).isEmpty());
}

void TestFormatoRss::ostili_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QString>("motivo");
    const auto riga = [](const char* nome, const char* file, int numero, const QString& titolo,
                         const char* motivo) {
        QTest::newRow(nome) << QString::fromLatin1(file) << numero << titolo
                            << QString::fromUtf8(motivo);
    };
    const QString nessuno;
    const char* espansione =
        "il testo che le entità aggiungono supera di oltre 1 MB la dimensione del file";
    // 0 means that the feed is read without error. The external entity is not fetched and adds
    // nothing, so the words before and after it meet in "Primadopo".
    riga("entità esterne", "entita_esterne.xml", 0, QStringLiteral("Primadopo"), "");
    riga("DTD esterna, entità non HTML", "dtd_esterna.xml", 18343, nessuno,
         "riga 3: entità 'dadtd' non definita");
    riga("entità non definita senza DTD", "entita_non_definita.xml", 18343, nessuno,
         "riga 3: entità 'eacute' non definita");
    // Two different shapes, entities that contain entities and one long entity used many times,
    // are stopped by the same rule on the added text, and so give the same reason.
    riga("bomba di entità", "bomba_entita.xml", 18343, nessuno, espansione);
    riga("espansione quadratica", "bomba_quadratica.xml", 18343, nessuno, espansione);
    riga("troncato", "troncato.xml", 18343, nessuno, "riga 21: XML non ben formato");
    riga("binario", "binario.xml", 18343, nessuno, "riga 1: manca l'elemento principale");
    riga("0 byte", "vuoto.xml", 18343, nessuno, "il file è vuoto");
    // UTF-16 is read, while UTF-32 is refused with or without a byte order mark. The reason names
    // the encoding, which says more to a user than an XML syntax error.
    riga("UTF-16", "utf16.xml", 0, QStringLiteral("Ωmega 中文"), "");
    riga("UTF-32 con BOM", "utf32.xml", 18343, nessuno, "codifica UTF-32 non supportata");
    riga("UTF-32 senza BOM", "utf32be.xml", 18343, nessuno, "codifica UTF-32 non supportata");
    riga("windows-1252", "windows1252.xml", 0, QStringLiteral("Prezzo 5 € “citato”"), "");
    riga("codifica ignota", "codifica_ignota.xml", 18343, nessuno,
         "codifica x-inesistente non supportata");
    riga("annidamento profondo", "annidamento.xml", 18343, nessuno,
         "riga 2: elementi annidati oltre 256 livelli");
    riga("altro dopo la radice", "dopo_radice.xml", 18343, nessuno,
         "riga 3: documento incompleto o con altro testo dopo l'elemento principale");
}

void TestFormatoRss::ostili() {
    QFETCH(QString, file);
    QFETCH(int, numero);
    QFETCH(QString, titolo);
    QFETCH(QString, motivo);
    // Relative system identifiers would resolve here, next to the file they name.
    const QString cartella = Fixture + QStringLiteral("ostili");
    // The working directory belongs to the whole process, so it is put back right after the read
    // and before the checks: a failing one returns at once and would leave the later tests in the
    // fixture directory.
    const QString corrente = QDir::currentPath();
    QVERIFY(QDir::setCurrent(cartella));
    // Memory and time are taken just around the read, so building the expected values and
    // comparing them do not count towards the limits below.
    const long memoria = PiccoMemoria();
    QElapsedTimer tempo;
    tempo.start();
    const Letto letto = Leggi(file);
    const qint64 millisecondi = tempo.elapsed();
    QDir::setCurrent(corrente);

    QCOMPARE(letto.errore, numero);
    QCOMPARE(letto.motivo, motivo);
    QCOMPARE(letto.header.title, titolo);
    // The limits are wide on purpose: 2 seconds, and 64 * 1024 kilobytes, that is 64 MB, beyond
    // the earlier peak. They catch a read whose cost grows out of proportion to the file, not
    // small differences between machines.
    QVERIFY2(millisecondi < 2000, qPrintable(QString::number(millisecondi)));
    QVERIFY2(PiccoMemoria() - memoria < 64 * 1024, qPrintable(QString::number(PiccoMemoria())));
    // Collects the text where the content of another file could appear. The number of rows is
    // checked first because a cell can be read only if row 0 exists.
    const QString tutto = letto.header.title + letto.header.description +
                          (letto.items.NumeroRighe() > 0 ? letto.items.Valore(0, 0) : QString());
    QVERIFY(!tutto.contains(QLatin1String("SEGRETO")));
    // On Unix systems /etc/passwd commonly starts with "root:", so finding it here would mean that
    // a local file was pulled into the feed.
    QVERIFY(!tutto.contains(QLatin1String("root:")));
}

void TestFormatoRss::testoGrande() {
    // Far beyond the XML library's usual 10 MB bound on a text node.
    QString descrizione;
    // The block has 30 units, so the loop stops after 1747627 of them, at 52428810 units, 10 past
    // the limit. The 16 spare units cover this and avoid another allocation of the whole text.
    descrizione.reserve(50 * 1024 * 1024 + 16);
    const QString blocco = QStringLiteral("Riga di prova \u00e8 <b>lunga</b>\r\n");
    while (descrizione.size() < 50 * 1024 * 1024) {
        descrizione += blocco;
    }
    ItemTable items;
    AggiungiItem(items, {QStringLiteral("Grande"), QString(), descrizione});
    clsFeedRss().CreaDocumentoRSS(m_uscita, ChannelHeader{}, clsImgRss{}, items);
    // The bound is in millions and not in units of 1024 * 1024 because the file is shorter than
    // the string: CR LF is written as LF. At 29 bytes a block the text still takes 50681183 bytes.
    QVERIFY(QFileInfo(m_uscita).size() > 50 * 1000 * 1000);
    Letto letto = Leggi(m_uscita);
    QCOMPARE(letto.errore, 0);
    // QVERIFY and not QCOMPARE, which on failure would prepare both texts of over 50 million
    // characters for the message.
    QVERIFY(letto.items.Valore(ItemTable::ColDescrizione, 0) == descrizione);
}

void TestFormatoRss::limiteItem() {
    // Writes a feed with the given number of items, titled from 0 upwards, and reads it. The
    // second call overwrites the file of the first.
    const auto feed = [this](int numero) {
        QByteArray byte = "<rss><channel><image><url>u</url></image>";
        for (int i = 0; i < numero; ++i) {
            byte += "<item><title>" + QByteArray::number(i) + "</title></item>";
        }
        ScriviFile(m_uscita, byte + "</channel></rss>");
        return Leggi(m_uscita);
    };
    const Letto massimo = feed(ItemTable::MassimoItem);
    QCOMPARE(massimo.errore, 0);
    // The count is a qint16, whose largest value is 32767. With titles counted from 0, the last
    // item is in row 32766 and has that number as its title, which shows that no item was lost or
    // moved.
    QCOMPARE(massimo.conteggio, qint16(32767));
    QCOMPARE(massimo.items.Valore(ItemTable::ColTitolo, 32766), QStringLiteral("32766"));

    const Letto troppi = feed(ItemTable::MassimoItem + 1);
    QCOMPARE(troppi.errore, TabellaErrori::Overflow);
    QCOMPARE(troppi.descrizione, QStringLiteral("Overflow."));
    // The reason gives the real number of items, one more than the limit, where a 16-bit count
    // would have wrapped to a negative one.
    QCOMPARE(troppi.motivo, QStringLiteral("il feed ha 32 768 item: il massimo è 32 767"));
    // An excess of one item does not leave the first 32767 in the table: it is reset to its single
    // empty row, so a feed cut short cannot be taken for the whole one.
    QCOMPARE(troppi.items.NumeroRighe(), 1);
    QCOMPARE(troppi.items.Conteggio(), qint16(0));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFormatoRss)
#include "TestFormatoRss.moc"
