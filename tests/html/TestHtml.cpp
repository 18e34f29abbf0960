// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserHeadless.h"
#include "format/ClsCodaEliminazione.h"
#include "format/PaginaHtml.h"
#include "format/PuliziaHtml.h"
#include "format/ScrittoreHtml.h"
#include "format/clsFeedRss.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <array>
#include <cerrno>
#include <cstring>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <grp.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#endif

namespace {

using CampiItem = std::array<QString, ItemTable::NumeroColonne>;

// Everything needed for one page: channel header, picture and item rows, in the order
// CreaDocumentoHTML takes them after the path. Keeping them together lets one test column carry a
// whole document.
struct Documento {
    ChannelHeader header;
    clsImgRss image;
    ItemTable items;
};

// Builds a table from rows given in column order. The table gets its size first, because RigaAt
// writes into rows that must already exist; an empty list leaves it with zero rows.
ItemTable Tabella(const QList<CampiItem>& righe) {
    ItemTable items;
    items.Ridimensiona(static_cast<int>(righe.size()));
    for (int riga = 0; riga < righe.size(); ++riga) {
        items.RigaAt(riga).campi = righe.at(riga);
    }
    return items;
}

const CampiItem Mercato = {QStringLiteral("Mercato & fiera"),
                           QStringLiteral("https://www.esempio.it/mercato.htm"),
                           QStringLiteral("Torna la <b>fiera</b> di giugno"),
                           QStringLiteral("redazione@esempio.it"),
                           QStringLiteral("Sun, 12 Jun 2005 09:05:03 +0000"),
                           QStringLiteral("g1")};
// No link, no author, a date that does not read (a day name without its comma).
const CampiItem Avviso = {QStringLiteral("Avviso – strade chiuse €"),     QString(),
                          QStringLiteral("Chiusure dalle 8 alle 12"),     QString(),
                          QStringLiteral("Sun 12 Jun 2005 10:00:00 GMT"), QStringLiteral("g2")};

// Both the direct export and the command line test compare their page with esporta_completa.htm. A
// value changed here must also change in that golden page and in feed_completo.xml, or the two
// tests stop agreeing.
Documento DocumentoCompleto() {
    Documento doc;
    doc.header = {QStringLiteral("Notizie dal Comune di Forlì"),
                  QStringLiteral("https://www.esempio.it/"),
                  QStringLiteral("Le notizie della settimana\r\nin due righe"),
                  QStringLiteral("it"),
                  QStringLiteral("Copyright 2005 Comune di Forlì"),
                  QStringLiteral("Sat, 11 Jun 2005 15:00:00 GMT"),
                  QStringLiteral("webmaster@esempio.it")};
    doc.image.setSTitle(QStringLiteral("Logo del Comune"));
    doc.image.setSUrl(QStringLiteral("https://www.esempio.it/logo.gif"));
    doc.image.setSLink(QStringLiteral("https://www.esempio.it/"));
    doc.image.setNWidth(88);
    doc.image.setNHeight(31);
    doc.items = Tabella({Mercato, Avviso});
    return doc;
}

// No picture, no channel link, no items, an empty build date.
Documento DocumentoMinimo() {
    Documento doc;
    doc.header.title = QStringLiteral("Feed vuoto");
    return doc;
}

// A picture link without an address, blank links, a title outside ISO-8859-1.
Documento DocumentoLinkImmagine() {
    Documento doc;
    doc.header = {
        QStringLiteral("Notizie Ελλάδα 😀"),    QStringLiteral("  "),
        QStringLiteral("Descrizione"),         QStringLiteral("it"),
        QStringLiteral("Copyright"),           QStringLiteral("Sat, 11 Jun 2005 15:00:00 GMT"),
        QStringLiteral("webmaster@esempio.it")};
    // The picture has a title, a link and a width, but its address and height are left unset, so
    // the page has to cope with a picture that is only partly described.
    doc.image.setSTitle(QStringLiteral("Logo"));
    doc.image.setSLink(QStringLiteral("https://www.esempio.it/"));
    doc.image.setNWidth(88);
    // The item's link is three blanks, not an empty string as in Avviso, so a check for emptiness
    // alone would take it for a link. Its last two fields, the date among them, are empty.
    doc.items =
        Tabella({{QStringLiteral("Unico contenuto"), QStringLiteral("   "), QStringLiteral("Testo"),
                  QStringLiteral("autore@esempio.it"), QString(), QString()}});
    return doc;
}

// Reads the raw bytes: without the Text flag line ends are not converted, so a comparison with a
// golden page also covers every CR LF. A file that can't be opened gives an empty array.
QByteArray LeggiFile(const QString& percorso) {
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

QString Fixture(const QString& nome) {
    return QStringLiteral(TESSAVO_FIXTURES "/html/") + nome;
}

void ScriviFile(const QString& percorso, const QByteArray& byte) {
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(byte), byte.size());
}

#ifdef Q_OS_LINUX
// The names deleted from the folders while the action runs, in the order of deletion.
QStringList EliminazioniOsservate(const QStringList& cartelle,
                                  const std::function<void()>& azione) {
    const int osservatore = inotify_init1(IN_NONBLOCK);
    for (const QString& cartella : cartelle) {
        inotify_add_watch(osservatore, QFile::encodeName(cartella).constData(), IN_DELETE);
    }
    azione();
    QStringList nomi;
    alignas(inotify_event) char buffer[8192];
    ssize_t letti = 0;
    while ((letti = read(osservatore, buffer, sizeof buffer)) > 0) {
        for (char* p = buffer; p < buffer + letti;) {
            const auto* evento = reinterpret_cast<const inotify_event*>(p);
            if (evento->len > 0) {
                nomi << QFile::decodeName(evento->name);
            }
            p += sizeof(inotify_event) + evento->len;
        }
    }
    close(osservatore);
    return nomi;
}
#endif

// The permission bits of what stands at the path, not following a link.
unsigned Permessi(const QString& percorso) {
    struct stat stato = {};
    return ::lstat(QFile::encodeName(percorso).constData(), &stato) == 0 ? stato.st_mode & 07777
                                                                         : 0xFFFFu;
}

} // namespace

// Qt needs these declarations at global scope, after the type is complete, before addColumn and
// QFETCH can carry the type in a test table.
Q_DECLARE_METATYPE(Documento)
Q_DECLARE_METATYPE(ItemTable)

class TestHtml : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void esportazione_data();
    void esportazione();
    void esportazioneAPezzi();
    void esportazioneNonScrivibile_data();
    void esportazioneNonScrivibile();
    void codifica_data();
    void codifica();
    void pulizia_data();
    void pulizia();
    void paginaConMarkupAttivo_data();
    void paginaConMarkupAttivo();
    void anteprima_data();
    void anteprima();
    void dueAnteprimeQuattroFile();
    void fileNonEliminabile_data();
    void fileNonEliminabile();
    void codaSvuotaEPop();
    void codaLimite();
    void anteprimeCancellateAllUscita();
    void anteprimaControCollegamenti();
    void paginaNelBrowser();
    void rigaDiComando();
    void rigaDiComandoFallita_data();
    void rigaDiComandoFallita();

private:
    // Owns the whole tree on disk and removes it when the test object is destroyed; the two paths
    // below lie inside it, one for exported pages and one for previews.
    QTemporaryDir m_radice;
    QString m_cartella;
    QString m_temp;
};

// Runs once, before the first test. The two folders stay apart because the preview tests count the
// files in the temporary one, and exported pages there would upset the count.
void TestHtml::initTestCase() {
    QVERIFY(m_radice.isValid());
    m_cartella = m_radice.filePath(QStringLiteral("pagine"));
    m_temp = m_radice.filePath(QStringLiteral("temp"));
    QVERIFY(QDir().mkpath(m_cartella));
    QVERIFY(QDir().mkpath(m_temp));
    // The previews go to the user's temporary folder: here, one of the test's own.
    qputenv("TMPDIR", QFile::encodeName(m_temp));
}

// Runs after every test row, even a failed one. The program-wide list is shared by all tests, so
// previews left over from one row would spoil the exact counts that the next one expects.
void TestHtml::cleanup() {
    ClsCodaEliminazione::Programma().CancellaFile();
}

// The golden name serves twice: it picks the fixture to compare with and also names the page
// written in the test's folder.
void TestHtml::esportazione_data() {
    QTest::addColumn<Documento>("documento");
    QTest::addColumn<QString>("golden");
    QTest::newRow("immagine, link, due item") << DocumentoCompleto() << "esporta_completa.htm";
    QTest::newRow("senza immagine, link e item") << DocumentoMinimo() << "esporta_minima.htm";
    QTest::newRow("link immagine senza indirizzo")
        << DocumentoLinkImmagine() << "esporta_link_immagine.htm";
}

void TestHtml::esportazione() {
    QFETCH(Documento, documento);
    QFETCH(QString, golden);
    const QString pagina = m_cartella + QLatin1Char('/') + golden;
    // An older, longer page under the same name is replaced whole.
    ScriviFile(pagina, QByteArray(20000, 'x'));

    clsFeedRss().CreaDocumentoHTML(pagina, documento.header, documento.image, documento.items);

    QCOMPARE(LeggiFile(pagina), LeggiFile(Fixture(golden)));
}

// A page far larger than one piece, with characters beyond ISO-8859-1 and surrogate pairs on
// every line: written piece by piece, it has the bytes of the whole page encoded at once.
void TestHtml::esportazioneAPezzi() {
    Documento doc = DocumentoCompleto();
    QList<CampiItem> righe;
    for (int i = 0; i < 3000; ++i) {
        CampiItem item = Mercato;
        item.at(0) = QStringLiteral("Notizia %1 😀 Ελλάδα").arg(i);
        // The text is repeated one to seven times, so line lengths vary from row to row and pieces
        // don't all break at the same offset. For i = 9, 9 % 7 + 1 gives three copies of "Testo €
        // 9 " before the final emoji.
        item.at(2) = QStringLiteral("Testo € %1 ").arg(i).repeated(i % 7 + 1) + QStringLiteral("😀");
        righe.append(item);
    }
    doc.items = Tabella(righe);

    QStringList pezzi;
    // Collects the same pieces that make up the exported page, still as text, so that they can be
    // joined and encoded in one go for the comparison below.
    PaginaHtml::Esportazione(doc.header, doc.image, doc.items,
                             [&pezzi](const QString& pezzo) { pezzi.append(pezzo); });
    QVERIFY(pezzi.size() > 10);
    for (const QString& pezzo : pezzi) {
        // A piece that ends with a full line can't cut a surrogate pair in two. Were a pair split,
        // each half encoded alone would become &#65533; instead of one reference.
        QVERIFY(pezzo.endsWith(QLatin1String("\r\n")));
    }

    const QString pagina = m_cartella + QStringLiteral("/grande.htm");
    clsFeedRss().CreaDocumentoHTML(pagina, doc.header, doc.image, doc.items);
    // The written file has one CR LF more than the joined pieces, so it is added to the expected
    // bytes.
    QCOMPARE(LeggiFile(pagina), ScrittoreHtml::Codifica(pezzi.join(QString())) + "\r\n");
}

void TestHtml::esportazioneNonScrivibile_data() {
    QTest::addColumn<QString>("nome");
    QTest::newRow("cartella mancante") << "manca/pagina.htm";
    QTest::newRow("nome di una cartella") << "cartella.htm";
}

void TestHtml::esportazioneNonScrivibile() {
    QFETCH(QString, nome);
    // Made for both rows, though only the second uses it as the page's name; mkpath also succeeds
    // when the folder is already there. The folder "manca" is never made, which is what the first
    // row relies on.
    QVERIFY(QDir(m_cartella).mkpath(QStringLiteral("cartella.htm")));
    const QString pagina = m_cartella + QLatin1Char('/') + nome;
    const Documento doc = DocumentoCompleto();
    try {
        clsFeedRss().CreaDocumentoHTML(pagina, doc.header, doc.image, doc.items);
        // Reached only if the export throws nothing.
        QFAIL("la pagina risulta scritta");
    } catch (const QzErrore& errore) {
        QCOMPARE(errore.Numero(), TabellaErrori::AccessoFile);
        // The message must name the page that failed, with the separators of the platform.
        QVERIFY2(errore.Descrizione().contains(QDir::toNativeSeparators(pagina)),
                 qPrintable(errore.Descrizione()));
    }
    // Asks for a file and not for mere existence, because in the second row a folder of that name
    // is there and has to stay.
    QVERIFY(!QFileInfo(pagina).isFile());
}

void TestHtml::codifica_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QByteArray>("byte");
    QTest::newRow("vuoto") << QString() << QByteArray();
    QTest::newRow("tutto Latin-1")
        << QStringLiteral("Forlì <b>&</b> ÿ") << QByteArray("Forl\xec <b>&</b> \xff");
    QTest::newRow("oltre Latin-1 in testa, in mezzo, in coda")
        << QStringLiteral("€ a Ā b ‰") << QByteArray("&#8364; a &#256; b &#8240;");
    QTest::newRow("coppia di surrogati") << QStringLiteral("x😀y") << QByteArray("x&#128512;y");
    QTest::newRow("due fuori Latin-1 di fila")
        << QStringLiteral("ΩΩ") << QByteArray("&#937;&#937;");
    QTest::newRow("surrogato alto da solo in coda")
        << (QStringLiteral("a") + QChar(0xD83D)) << QByteArray("a&#65533;");
    QTest::newRow("surrogato alto seguito da un altro carattere")
        << (QChar(0xD83D) + QStringLiteral("b")) << QByteArray("&#65533;b");
    QTest::newRow("surrogato basso da solo")
        << (QStringLiteral("a") + QChar(0xDE00) + QStringLiteral("b")) << QByteArray("a&#65533;b");
    // Long texts are copied in runs of 16, 8 and 4 characters and then one by one: a character
    // beyond Latin-1 in any of them is found.
    for (const int posizione : {0, 15, 16, 23, 24, 27, 28, 29}) {
        // 30 characters split into 16 + 8 + 4 + 1 + 1, and the positions are the first and last of
        // each run: 0 and 15, 16 and 23, 24 and 27, then the single 28 and 29.
        QString testo(30, u'x');
        testo[posizione] = u'\u20AC';
        QByteArray byte(30, 'x');
        // One byte gives way to the seven of the reference, so 30 characters become 36 bytes. At
        // position 15 that is 15 x, the reference, then 14 x.
        byte.replace(posizione, 1, "&#8364;");
        QTest::addRow("euro al carattere %d di 30", posizione) << testo << byte;
    }
}

// The page's bytes: Latin-1 as it is, everything beyond as a reference to its code point, a
// broken surrogate as the replacement character.
void TestHtml::codifica() {
    QFETCH(QString, testo);
    QFETCH(QByteArray, byte);
    QCOMPARE(ScrittoreHtml::Codifica(testo), byte);
}

void TestHtml::pulizia_data() {
    QTest::addColumn<QString>("testo");
    // What the page holds; the same as the text when nothing in it acts by itself.
    QTest::addColumn<QString>("atteso");
    const auto uguale = [](const char* nome, const QString& testo) {
        QTest::newRow(nome) << testo << testo;
    };
    uguale("testo semplice", QStringLiteral("Chiusure dalle 8 alle 12 & oltre"));
    uguale("markup comune",
           QStringLiteral("Torna la <b>fiera</b><br><img src=\"f.gif\"><a href=\"x.htm\">x</a>"));
    uguale("stili e commenti", QStringLiteral("<style>p{color:red}</style><!-- nota --><p>p"));
    uguale("nomi che cominciano come quelli attivi",
           QStringLiteral("<formula>x</formula><metadata/><linked> <baseline> <framed>"));
    uguale("minore senza tag", QStringLiteral("1 < 2 e a<b, <3"));

    QTest::newRow("meta refresh") << QStringLiteral("<p>Testo</p><meta http-equiv=\"refresh\" "
                                                    "content=\"0;url=https://altrove.example/\">")
                                  << QStringLiteral("<p>Testo</p>");
    QTest::newRow("meta in maiuscolo fra due testi")
        << QStringLiteral("Prima<META HTTP-EQUIV=refresh CONTENT=0>dopo")
        << QStringLiteral("Primadopo");
    QTest::newRow("iframe") << QStringLiteral(
                                   "<iframe src=\"https://altrove.example/\">dentro</iframe>resto")
                            << QStringLiteral("resto");
    QTest::newRow("frameset e frame")
        << QStringLiteral("a<frameset><frame src=\"https://altrove.example/\"></frameset>")
        << QStringLiteral("a");
    QTest::newRow("form con campo e pulsante")
        << QStringLiteral("<form action=\"https://altrove.example/\" method=post><input "
                          "name=q><button>Invia</button></form><i>dopo</i>")
        << QStringLiteral("<i>dopo</i>");
    QTest::newRow("foglio di stile remoto")
        << QStringLiteral(
               "<link rel=\"stylesheet\" href=\"https://altrove.example/s.css\"><b>x</b>")
        << QStringLiteral("<b>x</b>");
    QTest::newRow("base che sposta i collegamenti")
        << QStringLiteral("<base href=\"https://altrove.example/\"><a href=\"a.htm\">a</a>")
        << QStringLiteral("<a href=\"a.htm\">a</a>");
    QTest::newRow("object ed embed")
        << QStringLiteral("<object data=\"https://altrove.example/o\">alt</object><embed "
                          "src=\"https://altrove.example/e\">fine")
        << QStringLiteral("fine");
    QTest::newRow("caratteri oltre ASCII, valori con virgolette")
        << QStringLiteral("Città <b title='a\"b'>€ 😀</b><meta http-equiv=refresh content=0>")
        << QStringLiteral("Città <b title='a\"b'>€ 😀</b>");
    // Where libxml2 and a browser could read the markup apart, what is left never turns into
    // one of those elements: comments, scripts and style elements go, every text is escaped.
    QTest::newRow("meta dentro un commento chiuso con --!>")
        << QStringLiteral("<!-- --!><meta http-equiv=refresh content=0>x") << QStringLiteral("x");
    QTest::newRow("meta in un attributo dentro noscript")
        << QStringLiteral("<noscript><p title=\"</noscript><meta http-equiv=refresh "
                          "content=0>\"></noscript>y")
        << QStringLiteral("y");
    QTest::newRow("meta in uno stile dentro svg")
        << QStringLiteral("<svg><style><meta http-equiv=refresh content=0></style></svg>z")
        << QStringLiteral("<svg></svg>z");
    QTest::newRow("meta in un attributo")
        << QStringLiteral("<a title=\"<meta http-equiv=refresh>\">t</a>")
        << QStringLiteral("<a title=\"&lt;meta http-equiv=refresh&gt;\">t</a>");
    QTest::newRow("title chiuso dal testo")
        << QStringLiteral("x</title><meta http-equiv=refresh content=0>") << QStringLiteral("x");
}

void TestHtml::pulizia() {
    QFETCH(QString, testo);
    QFETCH(QString, atteso);
    const QString pulito = PuliziaHtml::DaPulire(testo) ? PuliziaHtml::Pulisci(testo) : testo;
    QCOMPARE(pulito, atteso);
    QVERIFY(!PuliziaHtml::DaPulire(pulito));
}

void TestHtml::anteprima_data() {
    QTest::addColumn<ItemTable>("items");
    QTest::addColumn<QString>("golden");
    QTest::newRow("un item") << Tabella({Mercato}) << "anteprima_una.htm";
    CampiItem avviso = Avviso;
    avviso[ItemTable::ColTitolo] = QStringLiteral("Avviso – strade chiuse");
    const CampiItem orari = {QStringLiteral("Orari dell'ufficio"),
                             QStringLiteral("https://www.esempio.it/orari.htm"),
                             QStringLiteral("Aperto il sabato"),
                             QStringLiteral("ufficio@esempio.it"),
                             QString(),
                             QStringLiteral("g3")};
    // The rows cover a full item, one with neither link nor author, and one with no date.
    QTest::newRow("tre item") << Tabella({Mercato, avviso, orari}) << "anteprima_tre.htm";
}

void TestHtml::anteprima() {
    QFETCH(ItemTable, items);
    QFETCH(QString, golden);
    ClsCodaEliminazione& coda = ClsCodaEliminazione::Programma();

    const QString pagina = clsFeedRss().VisualizzaItemHTML(items);

    QCOMPARE(LeggiFile(pagina), LeggiFile(Fixture(golden)));
    const QFileInfo info(pagina);
    // In a folder of the user's own inside the temporary folder; page and file for the user only.
    const QFileInfo cartella(info.absolutePath());
    QCOMPARE(cartella.absolutePath(), QFileInfo(m_temp).absoluteFilePath());
    QVERIFY2(cartella.fileName().startsWith(QStringLiteral("qz")), qPrintable(pagina));
    QCOMPARE(Permessi(cartella.filePath()), 0700u);
    QCOMPARE(Permessi(pagina), 0600u);
    QVERIFY2(info.fileName().startsWith(QStringLiteral("qz")), qPrintable(pagina));
    QVERIFY2(pagina.endsWith(QStringLiteral(".tmp.htm")), qPrintable(pagina));
    const QFileInfo unico(pagina.chopped(4));
    QVERIFY(unico.isFile());
    QCOMPARE(unico.size(), 0);
    QCOMPARE(Permessi(unico.filePath()), 0600u);
    QCOMPARE(coda.Conteggio(), 3);

    coda.CancellaFile();
    QVERIFY(!QFileInfo::exists(pagina));
    QVERIFY(!QFileInfo::exists(unico.filePath()));
    QVERIFY(QDir(m_temp).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

void TestHtml::dueAnteprimeQuattroFile() {
#ifdef Q_OS_LINUX
    ClsCodaEliminazione& coda = ClsCodaEliminazione::Programma();
    const ItemTable items = Tabella({Mercato});
    const QString prima = clsFeedRss().VisualizzaItemHTML(items);
    const QString seconda = clsFeedRss().VisualizzaItemHTML(items);
    QVERIFY(prima != seconda);
    const auto cartella = [](const QString& percorso) { return QFileInfo(percorso).path(); };
    QCOMPARE(QDir(m_temp).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
    for (const QString& pagina : {prima, seconda}) {
        QCOMPARE(QDir(cartella(pagina)).entryList(QDir::Files).size(), 2);
    }
    QCOMPARE(coda.Conteggio(), 6);

    const QStringList eliminati = EliminazioniOsservate(
        {m_temp, cartella(prima), cartella(seconda)}, [&coda] { coda.CancellaFile(); });

    const auto nome = [](const QString& percorso) { return QFileInfo(percorso).fileName(); };
    QCOMPARE(eliminati,
             QStringList({nome(seconda), nome(seconda.chopped(4)), nome(cartella(seconda)),
                          nome(prima), nome(prima.chopped(4)), nome(cartella(prima))}));
    QVERIFY(QDir(m_temp).isEmpty());
    QVERIFY(!coda.filePresenti());
#else
    QSKIP("the order of deletion is observed with inotify");
#endif
}

void TestHtml::fileNonEliminabile_data() {
    QTest::addColumn<bool>("cartella");
    QTest::newRow("gia' eliminato") << false;
    QTest::newRow("una cartella") << true;
}

// One name in the middle can't be deleted, either because it doesn't exist or because it is a
// folder with something inside. The others must still go, and the list must end up empty without
// an exception.
void TestHtml::fileNonEliminabile() {
    QFETCH(bool, cartella);
    const QString primo = m_temp + QStringLiteral("/primo.htm");
    const QString ostacolo = m_temp + QStringLiteral("/ostacolo");
    const QString ultimo = m_temp + QStringLiteral("/ultimo.htm");
    ScriviFile(primo, "a");
    ScriviFile(ultimo, "b");
    if (cartella) {
        QVERIFY(QDir(m_temp).mkpath(QStringLiteral("ostacolo/dentro")));
    }
    // A list of the test's own, so the program-wide one stays untouched.
    ClsCodaEliminazione coda;
    coda.Push(primo);
    coda.Push(ostacolo);
    coda.Push(ultimo);

    coda.CancellaFile();

    QVERIFY(!coda.filePresenti());
    // Deletion starts from the last name, so this file comes after the obstacle: its absence shows
    // that the failure didn't stop the loop.
    QVERIFY(!QFileInfo::exists(primo));
    QVERIFY(!QFileInfo::exists(ultimo));
    // In the folder row the obstacle is still there; in the other it never existed.
    QCOMPARE(QFileInfo(ostacolo).isDir(), cartella);
    // Leaves the temporary folder empty again; on a missing path it does nothing.
    QDir(ostacolo).removeRecursively();
}

void TestHtml::codaSvuotaEPop() {
    const QString file = m_temp + QStringLiteral("/resta.htm");
    ScriviFile(file, "c");
    {
        // The inner block ends the list's life before the file is checked, so its destructor has
        // had its chance to act. Pop on an empty list gives an empty string instead of failing.
        ClsCodaEliminazione coda;
        QCOMPARE(coda.Pop(), QString());
        QVERIFY(!coda.filePresenti());
        coda.Push(file);
        QVERIFY(coda.filePresenti());
        coda.Svuota();
        QVERIFY(!coda.filePresenti());
        QCOMPARE(coda.Pop(), QString());
    }
    // Forgotten names are not deleted, not even when the list goes away.
    QVERIFY(QFileInfo::exists(file));
    QVERIFY(QFile::remove(file));
}

void TestHtml::codaLimite() {
    ClsCodaEliminazione coda;
    // The same missing name is added each time: Push neither looks for the file nor drops
    // duplicates, so every call raises the count.
    for (int n = 0; n < ClsCodaEliminazione::MassimoFile; ++n) {
        coda.Push(m_temp + QStringLiteral("/inesistente"));
    }
    QCOMPARE(coda.Conteggio(), qint16(32767));
    try {
        coda.Push(m_temp + QStringLiteral("/uno di troppo"));
        QFAIL("la lista ha superato il limite");
    } catch (const QzErrore& errore) {
        QCOMPARE(errore.Numero(), TabellaErrori::Overflow);
    }
    // The refused name leaves the count as it was, at the largest value a qint16 can hold.
    QCOMPARE(coda.Conteggio(), qint16(32767));
}

void TestHtml::anteprimeCancellateAllUscita() {
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    QProcess programma;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TMPDIR"), temp.path());
    programma.setProcessEnvironment(ambiente);
    programma.start(QStringLiteral(TESSAVO_ANTEPRIME), {});
    QVERIFY(programma.waitForFinished(60000));
    QCOMPARE(programma.exitStatus(), QProcess::NormalExit);
    QCOMPARE(programma.exitCode(), 0);

    const QStringList pagine = QString::fromLocal8Bit(programma.readAllStandardOutput())
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(pagine.size(), 2);
    for (const QString& pagina : pagine) {
        QVERIFY2(pagina.startsWith(temp.path()), qPrintable(pagina));
        QVERIFY(!QFileInfo::exists(pagina));
    }
    QVERIFY(QDir(temp.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

#ifdef Q_OS_LINUX
namespace {

// Joins two NUL-terminated texts into buffer, for the planter: after fork only system calls.
void Unisci(char* buffer, std::size_t dimensione, const char* a, const char* b, const char* c) {
    std::size_t n = 0;
    for (const char* parte : {a, b, c}) {
        for (; *parte != '\0' && n + 1 < dimensione; ++parte) {
            buffer[n++] = *parte;
        }
    }
    buffer[n] = '\0';
}

// Another local user (nobody) who watches a shared folder and, for every name made there,
// plants symbolic links to the bersaglio: beside it with ".htm" appended (the preview's page),
// and inside it when it is a folder. Returns the child's pid, -1 when it could not start;
// the child ends with the number of links it managed to plant inside a folder.
pid_t AvviaPiantatore(const QByteArray& condivisa, const QByteArray& bersaglio, int pronto) {
    const pid_t figlio = fork();
    if (figlio != 0) {
        return figlio;
    }
    if (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 ||
        setresuid(65534, 65534, 65534) != 0) {
        _exit(255);
    }
    const int osservatore = inotify_init();
    if (osservatore < 0 || inotify_add_watch(osservatore, condivisa.constData(), IN_CREATE) < 0) {
        _exit(254);
    }
    const char segnale = 1;
    if (write(pronto, &segnale, 1) != 1) {
        _exit(253);
    }
    int dentro = 0;
    alignas(inotify_event) char eventi[4096];
    for (;;) {
        const ssize_t letti = read(osservatore, eventi, sizeof eventi);
        if (letti <= 0) {
            continue;
        }
        for (char* p = eventi; p < eventi + letti;) {
            const auto* evento = reinterpret_cast<const inotify_event*>(p);
            p += sizeof(inotify_event) + evento->len;
            if (evento->len == 0) {
                continue;
            }
            char nome[4096];
            Unisci(nome, sizeof nome, condivisa.constData(), "/", evento->name);
            char pagina[4096];
            Unisci(pagina, sizeof pagina, nome, ".htm", "");
            // Taken or not, the page's name is tried as the old attack did.
            [[maybe_unused]] const int piantato = symlink(bersaglio.constData(), pagina);
            if ((evento->mask & IN_ISDIR) != 0) {
                char interno[4096];
                Unisci(interno, sizeof interno, nome, "/", "qz.tmp.htm");
                if (symlink(bersaglio.constData(), interno) == 0 ||
                    inotify_add_watch(osservatore, nome, IN_CREATE) >= 0) {
                    ++dentro;
                    _exit(dentro);
                }
            }
        }
    }
}

} // namespace
#endif

// While another local user plants links for every name that appears in a shared temporary
// folder, the previews write only their own new pages: the file the links point to, in a
// folder only this user can write, stays as it was.
void TestHtml::anteprimaControCollegamenti() {
#ifdef Q_OS_LINUX
    if (geteuid() != 0) {
        QSKIP("acting as a second user (nobody) needs root");
    }
    // The test's folder may be passed through by anyone; inside it one folder for this user only,
    // and one shared by every user, without the sticky bit that would keep others' links from
    // being followed.
    QVERIFY(chmod(QFile::encodeName(m_radice.path()).constData(), 0711) == 0);
    const QString privata = m_radice.filePath(QStringLiteral("privata"));
    QVERIFY(QDir().mkpath(privata));
    QVERIFY(chmod(QFile::encodeName(privata).constData(), 0700) == 0);
    const QString bersaglio = privata + QStringLiteral("/documento.txt");
    ScriviFile(bersaglio, "originale\n");
    const QString condivisa = m_radice.filePath(QStringLiteral("condivisa"));
    QVERIFY(QDir().mkpath(condivisa));
    QVERIFY(chmod(QFile::encodeName(condivisa).constData(), 0777) == 0);

    int canale[2];
    QVERIFY(pipe(canale) == 0);
    const pid_t piantatore =
        AvviaPiantatore(QFile::encodeName(condivisa), QFile::encodeName(bersaglio), canale[1]);
    QVERIFY(piantatore > 0);
    close(canale[1]);
    char segnale = 0;
    const bool avviato = read(canale[0], &segnale, 1) == 1;
    close(canale[0]);

    qputenv("TMPDIR", QFile::encodeName(condivisa));
    QStringList pagine;
    for (int volta = 0; avviato && volta < 20; ++volta) {
        pagine << clsFeedRss().VisualizzaItemHTML(Tabella({Mercato}));
        QTest::qWait(20);
    }
    qputenv("TMPDIR", QFile::encodeName(m_temp));
    kill(piantatore, SIGKILL);
    int stato = 0;
    QCOMPARE(waitpid(piantatore, &stato, 0), piantatore);
    QVERIFY2(avviato, "the planter did not start as nobody");
    QVERIFY2(WIFSIGNALED(stato),
             qPrintable(QStringLiteral("a link was planted inside a preview's folder (%1)")
                            .arg(WEXITSTATUS(stato))));

    QCOMPARE(LeggiFile(bersaglio), QByteArray("originale\n"));
    for (const QString& pagina : pagine) {
        QVERIFY(!QFileInfo(pagina).isSymLink());
        QCOMPARE(LeggiFile(pagina), LeggiFile(Fixture(QStringLiteral("anteprima_una.htm"))));
    }
#else
    QSKIP("a second user is made with fork and setresuid");
#endif
}

void TestHtml::paginaNelBrowser() {
    if (BrowserHeadless::Programma().isEmpty()) {
        QSKIP("Chromium is not installed (scripts/install-deps installs it)");
    }
    Documento doc = DocumentoCompleto();
    doc.header.title = QStringLiteral("Notizie Ελλάδα 😀");
    // A picture next to the page: the browser looks for nothing on the network.
    doc.image.setSUrl(QStringLiteral("logo.gif"));
    const QString pagina = m_cartella + QStringLiteral("/browser.htm");
    clsFeedRss().CreaDocumentoHTML(pagina, doc.header, doc.image, doc.items);

    QString motivo;
    const std::optional<QByteArray> esito = BrowserHeadless::Esegui(
        {QStringLiteral("--dump-dom"), QUrl::fromLocalFile(pagina).toString()}, &motivo);
    QVERIFY2(esito, qPrintable(motivo));
    const QString dom = QString::fromUtf8(*esito).simplified();

    const QStringList attesi = {
        QStringLiteral("<title>Notizie Ελλάδα 😀</title>"),
        QStringLiteral("<h3> <a href=\"https://www.esempio.it/\"> Notizie Ελλάδα 😀 </a> </h3>"),
        QStringLiteral("<a href=\"https://www.esempio.it/\"> <img src=\"logo.gif\" border=\"0\" "
                       "width=\"88\" height=\"31\" alt=\"Logo del Comune\"> </a>"),
        QStringLiteral("<br>Copyright 2005 Comune di Forlì <br>"),
        QStringLiteral("<hr> <h3> <a href=\"https://www.esempio.it/mercato.htm\"> Mercato &amp; "
                       "fiera </a> </h3> <p>Torna la <b>fiera</b> di giugno </p><p><i>12/06/2005 "
                       "09:05:03 <br>redazione@esempio.it</i>"),
        QStringLiteral("<hr> <h3> Avviso – strade chiuse € </h3>")};
    for (const QString& frammento : attesi) {
        QVERIFY2(dom.contains(frammento), qPrintable(QStringLiteral("manca: ") + frammento));
    }
    QCOMPARE(dom.count(QStringLiteral("<hr>")), 2);
    QCOMPARE(dom.count(QStringLiteral("<h3>")), 3);
}

void TestHtml::paginaConMarkupAttivo_data() {
    QTest::addColumn<bool>("anteprima");
    QTest::newRow("pagina esportata") << false;
    QTest::newRow("anteprima dell'item") << true;
}

// Descriptions that would send the page elsewhere, frame another page, hold a form and fetch
// style sheets, shown by headless Chromium after the time a refresh needs: the page stays, with
// no frame and no form, the sheets that would paint it green are not applied, and its picture
// and link are there.
void TestHtml::paginaConMarkupAttivo() {
    QFETCH(bool, anteprima);
    if (BrowserHeadless::Programma().isEmpty()) {
        QSKIP("Chromium is not installed (scripts/install-deps installs it)");
    }
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const auto indirizzo = [&cartella](const char* nome) {
        return QUrl::fromLocalFile(cartella.filePath(QLatin1String(nome))).toString();
    };
    ScriviFile(cartella.filePath(QStringLiteral("altrove.htm")),
               "<html><body><p>PAGINA ALTROVE</p></body></html>");
    ScriviFile(cartella.filePath(QStringLiteral("cornice.htm")),
               "<html><body><p>PAGINA INCORNICIATA</p></body></html>");
    ScriviFile(cartella.filePath(QStringLiteral("verde.css")), "body { background: #00ff00 }");
    ScriviFile(cartella.filePath(QStringLiteral("blu.svg")),
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\">"
               "<rect width=\"200\" height=\"200\" fill=\"#0000ff\"/></svg>");
    const QString attiva =
        QStringLiteral(
            "<p>Testo <b>visibile</b></p><meta http-equiv=\"refresh\" content=\"0;url=") +
        indirizzo("altrove.htm") + QStringLiteral("\"><iframe src=\"") + indirizzo("cornice.htm") +
        QStringLiteral("\" width=300 height=100></iframe><form action=\"") +
        indirizzo("altrove.htm") +
        QStringLiteral("\"><input name=q value=MODULO></form><link "
                       "rel=\"stylesheet\" href=\"") +
        indirizzo("verde.css") + QStringLiteral("\">");
    // Nothing here is taken out: the policy alone keeps the sheet away.
    const QString conStile = QStringLiteral("<style>@import url(\"") + indirizzo("verde.css") +
                             QStringLiteral("\");</style><p><img src=\"") + indirizzo("blu.svg") +
                             QStringLiteral("\" width=200 height=200></p><p><a "
                                            "href=\"https://www.esempio.it/notizia\">Collegamento "
                                            "della notizia</a></p>");
    CampiItem primo = Mercato;
    primo[ItemTable::ColDescrizione] = attiva;
    CampiItem secondo = Avviso;
    secondo[ItemTable::ColDescrizione] = conStile;
    const ItemTable items = Tabella({primo, secondo});
    QString pagina;
    if (anteprima) {
        pagina = clsFeedRss().VisualizzaItemHTML(items);
    } else {
        Documento doc = DocumentoCompleto();
        doc.image = clsImgRss();
        doc.items = items;
        pagina = cartella.filePath(QStringLiteral("pagina.htm"));
        clsFeedRss().CreaDocumentoHTML(pagina, doc.header, doc.image, doc.items);
    }
    const QByteArray scritta = LeggiFile(pagina);
    QVERIFY2(scritta.contains(conStile.toLatin1()), scritta.constData());

    const QString url = QUrl::fromLocalFile(pagina).toString();
    QString motivo;
    const std::optional<QByteArray> dom = BrowserHeadless::Esegui(
        {QStringLiteral("--virtual-time-budget=3000"), QStringLiteral("--dump-dom"), url}, &motivo);
    QVERIFY2(dom, qPrintable(motivo));
    const QString testo = QString::fromUtf8(*dom);
    QVERIFY2(testo.contains(QStringLiteral("Testo <b>visibile</b>")), qPrintable(testo));
    QVERIFY2(!testo.contains(QStringLiteral("PAGINA ALTROVE")), qPrintable(testo));
    QVERIFY(!testo.contains(QStringLiteral("<iframe"), Qt::CaseInsensitive));
    QVERIFY(!testo.contains(QStringLiteral("<form"), Qt::CaseInsensitive));
    QVERIFY(!testo.contains(QStringLiteral("<meta http-equiv=\"refresh\""), Qt::CaseInsensitive));
    QVERIFY(testo.contains(QStringLiteral("<a href=\"https://www.esempio.it/notizia\">")));

    const QString schermata = cartella.filePath(QStringLiteral("schermata.png"));
    QVERIFY2(BrowserHeadless::Esegui({QStringLiteral("--window-size=800,1400"),
                                      QStringLiteral("--screenshot=") + schermata, url},
                                     &motivo),
             qPrintable(motivo));
    const QImage immagine(schermata);
    QVERIFY2(!immagine.isNull(), qPrintable(schermata));
    int verdi = 0;
    int blu = 0;
    for (int y = 0; y < immagine.height(); ++y) {
        for (int x = 0; x < immagine.width(); ++x) {
            const QColor colore = immagine.pixelColor(x, y);
            if (colore.green() > 240 && colore.red() < 20 && colore.blue() < 20) {
                ++verdi;
            } else if (colore.blue() > 240 && colore.red() < 20 && colore.green() < 20) {
                ++blu;
            }
        }
    }
    QCOMPARE(verdi, 0);
    QVERIFY2(blu >= 180 * 180, qPrintable(QString::number(blu)));
}

// The page of a feed file is the page of the same document exported by hand.
void TestHtml::rigaDiComando() {
    const QString pagina = m_cartella + QStringLiteral("/riga.htm");
    QProcess programma;
    programma.start(
        QStringLiteral(TESSAVO_BIN_DIR "/qztessavo"),
        {QStringLiteral("--export-html"), Fixture(QStringLiteral("feed_completo.xml")), pagina});
    QVERIFY(programma.waitForFinished(60000));
    QCOMPARE(programma.exitCode(), 0);
    // A successful export must also be silent on the error stream.
    QCOMPARE(programma.readAllStandardError(), QByteArray());
    QCOMPARE(LeggiFile(pagina), LeggiFile(Fixture(QStringLiteral("esporta_completa.htm"))));
}

// The message is only the expected beginning of the error output. The second row fixes the error
// number and leaves the text open, and the third, being empty, accepts any output. Exit code 1
// stands for a failed export, 2 for a missing argument.
void TestHtml::rigaDiComandoFallita_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<int>("uscita");
    QTest::addColumn<QString>("messaggio");
    QTest::newRow("feed senza item")
        << QStringList({Fixture(QStringLiteral("feed_senza_item.xml"))}) << 1
        << QStringLiteral("Errore n° 12883: Per salvare il documento è necessario immettere "
                          "almeno un contenuto. Salvataggio non consentito.\n");
    QTest::newRow("feed mancante") << QStringList({m_cartella + QStringLiteral("/manca.xml")}) << 1
                                   << QStringLiteral("Errore n° 18343: ");
    QTest::newRow("pagina mancante")
        << QStringList({Fixture(QStringLiteral("feed_completo.xml"))}) << 2 << QString();
}

void TestHtml::rigaDiComandoFallita() {
    QFETCH(QStringList, argomenti);
    QFETCH(int, uscita);
    QFETCH(QString, messaggio);
    const QString pagina = m_cartella + QStringLiteral("/non_scritta.htm");
    // The row that expects 2 is the one that leaves out the page argument; the others get it added
    // here.
    if (uscita != 2) {
        argomenti << pagina;
    }
    QProcess programma;
    programma.start(QStringLiteral(TESSAVO_BIN_DIR "/qztessavo"),
                    QStringList({QStringLiteral("--export-html")}) + argomenti);
    QVERIFY(programma.waitForFinished(60000));
    QCOMPARE(programma.exitCode(), uscita);
    const QString errore = QString::fromUtf8(programma.readAllStandardError());
    QVERIFY2(errore.startsWith(messaggio), qPrintable(errore));
    // A failed run must not leave an empty or partial page behind.
    QVERIFY(!QFileInfo::exists(pagina));
}

// Makes a QCoreApplication instead of a graphical one, so the tests run without a display. The moc
// file is included below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestHtml)
#include "TestHtml.moc"
