// SPDX-License-Identifier: GPL-3.0-or-later
#include "BrowserHeadless.h"
#include "format/ClsCodaEliminazione.h"
#include "format/PaginaHtml.h"
#include "format/ScrittoreHtml.h"
#include "format/clsFeedRss.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <array>
#include <functional>

#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#endif

namespace {

using CampiItem = std::array<QString, ItemTable::NumeroColonne>;

struct Documento {
    ChannelHeader header;
    clsImgRss image;
    ItemTable items;
};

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
    doc.image.setSTitle(QStringLiteral("Logo"));
    doc.image.setSLink(QStringLiteral("https://www.esempio.it/"));
    doc.image.setNWidth(88);
    doc.items =
        Tabella({{QStringLiteral("Unico contenuto"), QStringLiteral("   "), QStringLiteral("Testo"),
                  QStringLiteral("autore@esempio.it"), QString(), QString()}});
    return doc;
}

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
// The names deleted from the folder while the action runs, in the order of deletion.
QStringList EliminazioniOsservate(const QString& cartella, const std::function<void()>& azione) {
    const int osservatore = inotify_init1(IN_NONBLOCK);
    const int guardia =
        inotify_add_watch(osservatore, QFile::encodeName(cartella).constData(), IN_DELETE);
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
    inotify_rm_watch(osservatore, guardia);
    close(osservatore);
    return nomi;
}
#endif

} // namespace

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
    void anteprima_data();
    void anteprima();
    void dueAnteprimeQuattroFile();
    void fileNonEliminabile_data();
    void fileNonEliminabile();
    void codaSvuotaEPop();
    void codaLimite();
    void anteprimeCancellateAllUscita();
    void paginaNelBrowser();
    void rigaDiComando();
    void rigaDiComandoFallita_data();
    void rigaDiComandoFallita();

private:
    QTemporaryDir m_radice;
    QString m_cartella;
    QString m_temp;
};

void TestHtml::initTestCase() {
    QVERIFY(m_radice.isValid());
    m_cartella = m_radice.filePath(QStringLiteral("pagine"));
    m_temp = m_radice.filePath(QStringLiteral("temp"));
    QVERIFY(QDir().mkpath(m_cartella));
    QVERIFY(QDir().mkpath(m_temp));
    // The previews go to the user's temporary folder: here, one of the test's own.
    qputenv("TMPDIR", QFile::encodeName(m_temp));
}

void TestHtml::cleanup() {
    ClsCodaEliminazione::Programma().CancellaFile();
}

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
        item.at(2) = QStringLiteral("Testo € %1 ").arg(i).repeated(i % 7 + 1) + QStringLiteral("😀");
        righe.append(item);
    }
    doc.items = Tabella(righe);

    QStringList pezzi;
    PaginaHtml::Esportazione(doc.header, doc.image, doc.items,
                             [&pezzi](const QString& pezzo) { pezzi.append(pezzo); });
    QVERIFY(pezzi.size() > 10);
    for (const QString& pezzo : pezzi) {
        QVERIFY(pezzo.endsWith(QLatin1String("\r\n")));
    }

    const QString pagina = m_cartella + QStringLiteral("/grande.htm");
    clsFeedRss().CreaDocumentoHTML(pagina, doc.header, doc.image, doc.items);
    QCOMPARE(LeggiFile(pagina), ScrittoreHtml::Codifica(pezzi.join(QString())) + "\r\n");
}

void TestHtml::esportazioneNonScrivibile_data() {
    QTest::addColumn<QString>("nome");
    QTest::newRow("cartella mancante") << "manca/pagina.htm";
    QTest::newRow("nome di una cartella") << "cartella.htm";
}

void TestHtml::esportazioneNonScrivibile() {
    QFETCH(QString, nome);
    QVERIFY(QDir(m_cartella).mkpath(QStringLiteral("cartella.htm")));
    const QString pagina = m_cartella + QLatin1Char('/') + nome;
    const Documento doc = DocumentoCompleto();
    try {
        clsFeedRss().CreaDocumentoHTML(pagina, doc.header, doc.image, doc.items);
        QFAIL("la pagina risulta scritta");
    } catch (const QzErrore& errore) {
        QCOMPARE(errore.Numero(), TabellaErrori::AccessoFile);
        QVERIFY2(errore.Descrizione().contains(QDir::toNativeSeparators(pagina)),
                 qPrintable(errore.Descrizione()));
    }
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
        QString testo(30, u'x');
        testo[posizione] = u'\u20AC';
        QByteArray byte(30, 'x');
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
    QTest::newRow("tre item") << Tabella({Mercato, avviso, orari}) << "anteprima_tre.htm";
}

void TestHtml::anteprima() {
    QFETCH(ItemTable, items);
    QFETCH(QString, golden);
    ClsCodaEliminazione& coda = ClsCodaEliminazione::Programma();

    const QString pagina = clsFeedRss().VisualizzaItemHTML(items);

    QCOMPARE(LeggiFile(pagina), LeggiFile(Fixture(golden)));
    const QFileInfo info(pagina);
    QCOMPARE(info.absolutePath(), QFileInfo(m_temp).absoluteFilePath());
    QVERIFY2(info.fileName().startsWith(QStringLiteral("qz")), qPrintable(pagina));
    QVERIFY2(pagina.endsWith(QStringLiteral(".tmp.htm")), qPrintable(pagina));
    const QFileInfo unico(pagina.chopped(4));
    QVERIFY(unico.isFile());
    QCOMPARE(unico.size(), 0);
    QCOMPARE(coda.Conteggio(), 2);

    coda.CancellaFile();
    QVERIFY(!QFileInfo::exists(pagina));
    QVERIFY(!QFileInfo::exists(unico.filePath()));
}

void TestHtml::dueAnteprimeQuattroFile() {
#ifdef Q_OS_LINUX
    ClsCodaEliminazione& coda = ClsCodaEliminazione::Programma();
    const ItemTable items = Tabella({Mercato});
    const QString prima = clsFeedRss().VisualizzaItemHTML(items);
    const QString seconda = clsFeedRss().VisualizzaItemHTML(items);
    QVERIFY(prima != seconda);
    QCOMPARE(QDir(m_temp).entryList(QDir::Files).size(), 4);
    QCOMPARE(coda.Conteggio(), 4);

    const QStringList eliminati = EliminazioniOsservate(m_temp, [&coda] { coda.CancellaFile(); });

    const auto nome = [](const QString& percorso) { return QFileInfo(percorso).fileName(); };
    QCOMPARE(eliminati, QStringList({nome(seconda), nome(seconda.chopped(4)), nome(prima),
                                     nome(prima.chopped(4))}));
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
    ClsCodaEliminazione coda;
    coda.Push(primo);
    coda.Push(ostacolo);
    coda.Push(ultimo);

    coda.CancellaFile();

    QVERIFY(!coda.filePresenti());
    QVERIFY(!QFileInfo::exists(primo));
    QVERIFY(!QFileInfo::exists(ultimo));
    QCOMPARE(QFileInfo(ostacolo).isDir(), cartella);
    QDir(ostacolo).removeRecursively();
}

void TestHtml::codaSvuotaEPop() {
    const QString file = m_temp + QStringLiteral("/resta.htm");
    ScriviFile(file, "c");
    {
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

// The page of a feed file is the page of the same document exported by hand.
void TestHtml::rigaDiComando() {
    const QString pagina = m_cartella + QStringLiteral("/riga.htm");
    QProcess programma;
    programma.start(
        QStringLiteral(TESSAVO_BIN_DIR "/qztessavo"),
        {QStringLiteral("--export-html"), Fixture(QStringLiteral("feed_completo.xml")), pagina});
    QVERIFY(programma.waitForFinished(60000));
    QCOMPARE(programma.exitCode(), 0);
    QCOMPARE(programma.readAllStandardError(), QByteArray());
    QCOMPARE(LeggiFile(pagina), LeggiFile(Fixture(QStringLiteral("esporta_completa.htm"))));
}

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
    QVERIFY(!QFileInfo::exists(pagina));
}

QTEST_GUILESS_MAIN(TestHtml)
#include "TestHtml.moc"
