// SPDX-License-Identifier: GPL-3.0-or-later
#include "AperturaRegistrata.h"
#include "DialoghiScriptati.h"
#include "platform/IdentificativoVolume.h"
#include "platform/SistemaFile.h"
#include "platform/qzUtilita.h"
#include "ui/AperturaDocumentiQt.h"
#include "util/IdentitaProgramma.h"
#include "util/IndirizzoWeb.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"
#include "util/TestoJson.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(EsitoApertura)

class TestUtilita : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void eseguiExRifiuti_data();
    void eseguiExRifiuti();
    void eseguiExRiuscita();
    void eseguiExErrore();
    void collegamentiWeb();
    void collegamentiWebSenzaEsito();
    void printErrore_data();
    void printErrore();

    void aggiungiSepDir_data();
    void aggiungiSepDir();
    void separatori_data();
    void separatori();

    void stripTerminator_data();
    void stripTerminator();
    void fileTemporaneo();
    void fileTemporaneoSenzaCartella();
    void nomiNativi_data();
    void nomiNativi();

    void testoSeriale_data();
    void testoSeriale();
    void serialeDelSistema();

    void indirizzoDesktop_data();
    void indirizzoDesktop();
    void aperturaDesktopSenzaAvvio();
    void aperturaDesktopFileIllegibile();
    void aperturaConXdgOpen_data();
    void aperturaConXdgOpen();

    void stringaJson_data();
    void stringaJson();
    void stringaJsonOgniUnita();
    void stringaJsonOgniUnitaNelTesto();

    void indirizziWeb_data();
    void indirizziWeb();
    void indirizziWebDelCorpus();
};

namespace {

// The permission bits of what stands at the path, not following a link.
unsigned Permessi(const QString& percorso) {
    struct stat stato = {};
    return ::lstat(QFile::encodeName(percorso).constData(), &stato) == 0 ? stato.st_mode & 07777
                                                                         : 0xFFFFu;
}

// The string literal as Qt's own JSON writer gives it.
QByteArray StringaQt(const QString& testo) {
    const QByteArray array = QJsonDocument(QJsonArray{testo}).toJson(QJsonDocument::Compact);
    return array.sliced(1, array.size() - 2);
}

// Whether QUrl takes the text for an absolute http or https address with a host.
bool AssolutoPerQUrl(const QString& testo) {
    const QUrl indirizzo(testo, QUrl::StrictMode);
    return indirizzo.isValid() && !indirizzo.host().isEmpty() &&
           (indirizzo.scheme() == QLatin1String("http") ||
            indirizzo.scheme() == QLatin1String("https"));
}

QByteArray StringaNostra(const QString& testo, const QByteArray& prima = QByteArray()) {
    QByteArray json = prima;
    TestoJson::AggiungiStringa(json, testo);
    return json;
}

} // namespace

void TestUtilita::cleanup() {
    QLocale::setDefault(QLocale::c());
    qunsetenv("TMPDIR");
}

void TestUtilita::eseguiExRifiuti_data() {
    QTest::addColumn<EsitoApertura>("esito");
    QTest::addColumn<QString>("messaggio");
    QTest::newRow("non trovato") << EsitoApertura::FileNonTrovato
                                 << QStringLiteral("/tmp/manca.htm: file non trovato!");
    QTest::newRow("nessun programma")
        << EsitoApertura::NessunProgramma
        << QStringLiteral("/tmp/manca.htm: nessun programma associato a questo tipo di file!");
    QTest::newRow("altro rifiuto")
        << EsitoApertura::Rifiutata << QStringLiteral("/tmp/manca.htm: accesso negato!");
}

void TestUtilita::eseguiExRifiuti() {
    QFETCH(EsitoApertura, esito);
    QFETCH(QString, messaggio);
    AperturaRegistrata shell;
    DialoghiScriptati dialoghi;
    qzUtilita utilita;

    shell.AccodaEsito(esito);
    dialoghi.AccodaRisposta(RispostaMessaggio::Ok);
    QVERIFY(!utilita.EseguiEx(QStringLiteral("/tmp/manca.htm"), false));
    QCOMPARE(dialoghi.Box_().size(), 1);
    const DialoghiScriptati::Box& box = dialoghi.Box_().constFirst();
    QCOMPARE(box.titolo, QStringLiteral("Errore"));
    QCOMPARE(box.testo, messaggio);
    QCOMPARE(box.icona, IconaMessaggio::Critico);
    QCOMPARE(box.pulsanti, PulsantiMessaggio::Ok);

    shell.AccodaEsito(esito);
    QVERIFY(!utilita.EseguiEx(QStringLiteral("/tmp/manca.htm"), true));
    QCOMPARE(dialoghi.Box_().size(), 1);
    QCOMPARE(shell.Richieste().size(), 2);
}

void TestUtilita::eseguiExRiuscita() {
    AperturaRegistrata shell;
    DialoghiScriptati dialoghi;
    QVERIFY(qzUtilita().EseguiEx(QStringLiteral("/tmp/pagina.htm"), false));
    QVERIFY(dialoghi.Box_().isEmpty());
    QCOMPARE(shell.Richieste().size(), 1);
    QCOMPARE(shell.Richieste().constFirst().documento, QStringLiteral("/tmp/pagina.htm"));
    // The root of the program's drive, not the first three characters of its folder.
#ifdef Q_OS_WIN
    QVERIFY(QDir(shell.Richieste().constFirst().cartellaLavoro).isRoot());
#else
    QCOMPARE(shell.Richieste().constFirst().cartellaLavoro, QStringLiteral("/"));
#endif
}

void TestUtilita::eseguiExErrore() {
    AperturaRegistrata shell;
    DialoghiScriptati dialoghi;
    qzUtilita utilita;
    const QzErrore errore(TabellaErrori::Overflow);

    shell.AccodaErrore(errore);
    dialoghi.AccodaRisposta(RispostaMessaggio::Ok);
    QVERIFY(!utilita.EseguiEx(QStringLiteral("https://esempio.it"), false));
    QCOMPARE(dialoghi.Box_().size(), 1);
    QCOMPARE(dialoghi.Box_().constFirst().titolo, QStringLiteral("Errore"));
    QCOMPARE(dialoghi.Box_().constFirst().testo, errore.Descrizione());
    QCOMPARE(dialoghi.Box_().constFirst().icona, IconaMessaggio::Critico);

    shell.AccodaErrore(errore);
    QVERIFY(!utilita.EseguiEx(QStringLiteral("https://esempio.it"), true));
    QCOMPARE(dialoghi.Box_().size(), 1);
}

void TestUtilita::collegamentiWeb() {
    AperturaRegistrata shell;
    DialoghiScriptati dialoghi;
    qzUtilita utilita;
    utilita.Homepage();
    utilita.GoWeb(QStringLiteral("https://esempio.it/home/guide.htm"));
    utilita.EMail();
    QCOMPARE(shell.Richieste().size(), 3);
    QCOMPARE(shell.Richieste().at(0).documento, IdentitaProgramma::SitoWeb());
    QCOMPARE(shell.Richieste().at(1).documento,
             QStringLiteral("https://esempio.it/home/guide.htm"));
    QCOMPARE(shell.Richieste().at(2).documento, QStringLiteral("Mailto:") +
                                                    IdentitaProgramma::EmailSupporto() +
                                                    QStringLiteral("?subject=QZTessavo%20v1.0.0"));
    QVERIFY(dialoghi.Box_().isEmpty());
}

void TestUtilita::collegamentiWebSenzaEsito() {
    AperturaRegistrata shell;
    // Any box fails the test: these report nothing.
    DialoghiScriptati dialoghi;
    qzUtilita utilita;
    shell.AccodaEsito(EsitoApertura::NessunProgramma);
    utilita.Homepage();
    shell.AccodaErrore(QzErrore(TabellaErrori::Overflow));
    utilita.GoWeb(QStringLiteral("https://esempio.it"));
    shell.AccodaEsito(EsitoApertura::Rifiutata);
    utilita.EMail();
    QCOMPARE(shell.Richieste().size(), 3);
    QVERIFY(dialoghi.Box_().isEmpty());
}

void TestUtilita::printErrore_data() {
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("descrizione");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QString>("messaggio");
    QTest::newRow("52 ha il suo testo")
        << 52 << QStringLiteral("Errore di periferica") << QStringLiteral("Errore 52")
        << QStringLiteral("Impossibile leggere l'unità specificata.");
    QTest::newRow("altri con la descrizione")
        << 8876 << QStringLiteral("C:\\A.BMP: file non trovato.") << QStringLiteral("Errore 8876")
        << QStringLiteral("C:\\A.BMP: file non trovato.");
}

void TestUtilita::printErrore() {
    QFETCH(int, numero);
    QFETCH(QString, descrizione);
    QFETCH(QString, titolo);
    QFETCH(QString, messaggio);
    DialoghiScriptati dialoghi;
    dialoghi.AccodaRisposta(RispostaMessaggio::Ok);
    qzUtilita().PrintErrore(QzErrore(numero, descrizione));
    QCOMPARE(dialoghi.Box_().size(), 1);
    const DialoghiScriptati::Box& box = dialoghi.Box_().constFirst();
    QCOMPARE(box.titolo, titolo);
    QCOMPARE(box.testo, messaggio);
    QCOMPARE(box.icona, IconaMessaggio::Informazione);
    QCOMPARE(box.pulsanti, PulsantiMessaggio::Ok);
}

void TestUtilita::aggiungiSepDir_data() {
    QTest::addColumn<QString>("percorso");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("spazi e separatore")
        << QStringLiteral("  /home/utente/feed  ") << QStringLiteral("/home/utente/feed/");
    QTest::newRow("già completo") << QStringLiteral(" /home/utente/feed/ ")
                                  << QStringLiteral("/home/utente/feed/");
    QTest::newRow("radice") << QStringLiteral("/") << QStringLiteral("/");
    QTest::newRow("vuoto") << QString() << QString();
    QTest::newRow("solo spazi") << QStringLiteral("   ") << QString();
}

void TestUtilita::aggiungiSepDir() {
    QFETCH(QString, percorso);
    QFETCH(QString, atteso);
    QCOMPARE(qzUtilita().AggiungiSepDir(percorso), atteso);
    QCOMPARE(percorso, atteso);
}

void TestUtilita::separatori_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<char>("decimale");
    QTest::addColumn<char>("migliaia");
    QTest::newRow("italiano") << QLocale(QLocale::Italian, QLocale::Italy) << ',' << '.';
    QTest::newRow("inglese (Stati Uniti)")
        << QLocale(QLocale::English, QLocale::UnitedStates) << '.' << ',';
    // Groups with a narrow no-break space: no such character.
    QTest::newRow("francese") << QLocale(QLocale::French, QLocale::France) << ',' << '\0';
    QTest::newRow("C, senza gruppi") << QLocale::c() << '.' << '\0';
}

void TestUtilita::separatori() {
    QFETCH(QLocale, locale);
    QFETCH(char, decimale);
    QFETCH(char, migliaia);
    QLocale::setDefault(locale);
    const qzUtilita utilita;
    QCOMPARE(utilita.GetSeparatoreDecimale(), static_cast<quint8>(decimale));
    QCOMPARE(utilita.GetSeparatoreMigliaia(), static_cast<quint8>(migliaia));
}

void TestUtilita::stripTerminator_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("senza NUL") << QStringLiteral("/tmp/qz1.tmp") << QStringLiteral("/tmp/qz1.tmp");
    QTest::newRow("NUL in mezzo") << QStringLiteral("/tmp/qz1.tmp\0\0spazzatura")
                                  << QStringLiteral("/tmp/qz1.tmp");
    QTest::newRow("NUL iniziale") << QStringLiteral("\0/tmp") << QString();
    QTest::newRow("vuoto") << QString() << QString();
}

void TestUtilita::stripTerminator() {
    QFETCH(QString, testo);
    QFETCH(QString, atteso);
    QCOMPARE(qzUtilita().StripTerminator(testo), atteso);
}

void TestUtilita::fileTemporaneo() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    qputenv("TMPDIR", QFile::encodeName(cartella.path()));
    const qzUtilita utilita;
    QCOMPARE(utilita.GetDirectoryTemp(), cartella.path() + u'/');

    const QString primo = utilita.GetFileTemporaneo();
    const QString secondo = utilita.GetFileTemporaneo();
    QVERIFY(primo != secondo);
    for (const QString& nome : {primo, secondo}) {
        const QFileInfo file(nome);
        // Each in a folder of its own that only the user can enter.
        const QFileInfo privata(file.absolutePath());
        QCOMPARE(privata.absolutePath(), cartella.path());
        QVERIFY2(privata.fileName().startsWith(QStringLiteral("qz")), qPrintable(nome));
        QCOMPARE(Permessi(privata.filePath()), 0700u);
        QVERIFY(privata.isDir() && !privata.isSymLink());
        QCOMPARE(privata.ownerId(), ::getuid());
        QVERIFY2(file.fileName().startsWith(QStringLiteral("qz")), qPrintable(nome));
        QVERIFY2(file.fileName().endsWith(QStringLiteral(".tmp")), qPrintable(nome));
        QVERIFY(file.exists());
        QCOMPARE(file.size(), 0);
        QCOMPARE(Permessi(nome), 0600u);
    }
    QVERIFY(QFileInfo(primo).absolutePath() != QFileInfo(secondo).absolutePath());
}

void TestUtilita::fileTemporaneoSenzaCartella() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    qputenv("TMPDIR", QFile::encodeName(cartella.filePath(QStringLiteral("manca"))));
    QCOMPARE(qzUtilita().GetDirectoryTemp(), QCoreApplication::applicationDirPath() + u'/');

    // A file where the folder should be: no unique file can be made in it, and no fixed name
    // stands in for it.
    const QString nonCartella = cartella.filePath(QStringLiteral("file"));
    QFile file(nonCartella);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    qputenv("TMPDIR", QFile::encodeName(nonCartella));
    try {
        const QString nome = qzUtilita().GetFileTemporaneo();
        QFAIL(qPrintable(QStringLiteral("file temporaneo senza cartella: ") + nome));
    } catch (const QzErrore& errore) {
        QCOMPARE(errore.Numero(), TabellaErrori::AccessoFile);
        QVERIFY2(errore.Descrizione().contains(nonCartella), qPrintable(errore.Descrizione()));
    }
    QCOMPARE(QDir(cartella.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("file")});
}

void TestUtilita::nomiNativi_data() {
    QTest::addColumn<QByteArray>("nome");
    QTest::addColumn<QString>("testo");
    QTest::newRow("ASCII") << QByteArray("feed.xml") << QStringLiteral("feed.xml");
    QTest::newRow("UTF-8") << QByteArray("citt\xc3\xa0 \xf0\x9f\x98\x80.xml")
                           << QStringLiteral("città 😀.xml");
    const auto sostituto = [](char16_t byte) { return QString(QChar(char16_t(0xDC00 + byte))); };
    QTest::newRow("Latin-1") << QByteArray("caf\xe9.xml")
                             << (QStringLiteral("caf") + sostituto(0xE9) + QStringLiteral(".xml"));
    QTest::newRow("continuazione sola") << QByteArray("\x80") << sostituto(0x80);
    QTest::newRow("sequenza troncata")
        << QByteArray("a\xe2\x82") << (QStringLiteral("a") + sostituto(0xE2) + sostituto(0x82));
    QTest::newRow("forma troppo lunga")
        << QByteArray("\xc0\xaf") << sostituto(0xC0) + sostituto(0xAF);
    QTest::newRow("surrogato codificato")
        << QByteArray("\xed\xa0\x80") << sostituto(0xED) + sostituto(0xA0) + sostituto(0x80);
    QTest::newRow("oltre U+10FFFF")
        << QByteArray("\xf4\x90\x80\x80")
        << sostituto(0xF4) + sostituto(0x90) + sostituto(0x80) + sostituto(0x80);
    QTest::newRow("Latin-1 accanto a UTF-8")
        << QByteArray("\xff\xc3\xa8") << sostituto(0xFF) + QStringLiteral("è");
    // A character whose low half falls where the bytes are carried is still that character.
    QTest::newRow("coppia con la metà bassa fra i byte")
        << QByteArray("\xf0\x90\x82\x80") << QString::fromUcs4(U"\U00010080");
}

// Names of the system to texts and back, byte for byte, also where they are not UTF-8.
void TestUtilita::nomiNativi() {
    QFETCH(QByteArray, nome);
    QFETCH(QString, testo);
    QCOMPARE(SistemaFile::DaNativo(nome), testo);
    QCOMPARE(SistemaFile::Nativo(testo), nome);
}

void TestUtilita::testoSeriale_data() {
    QTest::addColumn<quint32>("seriale");
    QTest::addColumn<QString>("testo");
    QTest::newRow("zero") << 0u << QStringLiteral("0");
    QTest::newRow("massimo positivo") << 0x7FFFFFFFu << QStringLiteral("2147483647");
    QTest::newRow("bit alto") << 0x80000000u << QStringLiteral("-2147483648");
    QTest::newRow("tutti i bit") << 0xFFFFFFFFu << QStringLiteral("-1");
    QTest::newRow("tipico") << 0xD4A10C3Fu << QStringLiteral("-727643073");
}

void TestUtilita::testoSeriale() {
    QFETCH(quint32, seriale);
    QFETCH(QString, testo);
    QCOMPARE(qzUtilita::TestoSeriale(seriale), testo);
}

void TestUtilita::serialeDelSistema() {
    const QString seriale = qzUtilita().GetSerialHD();
    QVERIFY2(!seriale.isEmpty(), "the root file system gives no id");
    bool numero = false;
    seriale.toInt(&numero);
    QVERIFY2(numero, qPrintable(seriale));
    QCOMPARE(qzUtilita().GetSerialHD(), seriale);
    QVERIFY(!IdentificativoVolume::Seriale(QStringLiteral("/non/esiste/affatto")).has_value());
}

void TestUtilita::indirizzoDesktop_data() {
    QTest::addColumn<QString>("documento");
    QTest::addColumn<QUrl>("atteso");
    QTest::newRow("sito") << QStringLiteral("https://esempio.it/bug.asp?prg=QZTessavo")
                          << QUrl(QStringLiteral("https://esempio.it/bug.asp?prg=QZTessavo"));
    QTest::newRow("posta") << QStringLiteral("Mailto:a@esempio.it?subject=QZTessavo%20v1.0.0")
                           << QUrl(QStringLiteral("mailto:a@esempio.it?subject=QZTessavo v1.0.0"));
    QTest::newRow("file con spazi e #")
        << QStringLiteral("/tmp/anteprima #1.htm")
        << QUrl::fromLocalFile(QStringLiteral("/tmp/anteprima #1.htm"));
}

void TestUtilita::indirizzoDesktop() {
    QFETCH(QString, documento);
    QFETCH(QUrl, atteso);
    QCOMPARE(AperturaDocumentiQt::Indirizzo(documento), atteso);
}

void TestUtilita::aperturaDesktopSenzaAvvio() {
    AperturaDocumentiQt desktop;
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    QCOMPARE(desktop.Apri(cartella.filePath(QStringLiteral("manca.htm")), QStringLiteral("/")),
             EsitoApertura::FileNonTrovato);
    QCOMPARE(desktop.Apri(QString(), QStringLiteral("/")), EsitoApertura::FileNonTrovato);
    QCOMPARE(desktop.Apri(QStringLiteral("https://[::1"), QStringLiteral("/")),
             EsitoApertura::Rifiutata);
}

void TestUtilita::aperturaDesktopFileIllegibile() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString nome = cartella.filePath(QStringLiteral("chiuso.htm"));
    QFile file(nome);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(file.setPermissions(QFileDevice::Permissions()));
    if (QFileInfo(nome).isReadable()) {
        QSKIP("the user reads every file (root)");
    }
    QCOMPARE(AperturaDocumentiQt().Apri(nome, QStringLiteral("/")), EsitoApertura::Rifiutata);
}

void TestUtilita::aperturaConXdgOpen_data() {
    QTest::addColumn<QByteArray>("gestore");
    QTest::addColumn<int>("esito");
    QTest::newRow("browser avviato") << QByteArray("exit 0") << int(EsitoApertura::Riuscita);
    QTest::newRow("nessun browser") << QByteArray("exit 3") << int(EsitoApertura::NessunProgramma);
    QTest::newRow("browser fallito") << QByteArray("exit 4") << int(EsitoApertura::NessunProgramma);
    // Without a desktop, xdg-open waits for the browser it started.
    QTest::newRow("browser in corso")
        << QByteArray("exec /bin/sleep 30") << int(EsitoApertura::Riuscita);
    QTest::newRow("niente xdg-open") << QByteArray() << int(EsitoApertura::NessunProgramma);
}

// The outcome is xdg-open's own: a browser that does not start is no success.
void TestUtilita::aperturaConXdgOpen() {
    QFETCH(QByteArray, gestore);
    QFETCH(int, esito);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString documento = cartella.filePath(QStringLiteral("guida #1.htm"));
    QFile file(documento);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString registro = cartella.filePath(QStringLiteral("registro"));
    if (!gestore.isEmpty()) {
        QFile script(cartella.filePath(QStringLiteral("xdg-open")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s\\n%s\\n' \"$1\" \"$PWD\" > '" + registro.toUtf8() +
                     "'\n" + gestore + "\n");
        script.close();
        QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    const QByteArray percorso = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(cartella.path()));
    QElapsedTimer tempo;
    tempo.start();
    const EsitoApertura ottenuto = AperturaDocumentiQt().Apri(documento, QDir::rootPath());
    qputenv("PATH", percorso);
    QCOMPARE(int(ottenuto), esito);
    QVERIFY(tempo.elapsed() < 10000);
    if (!gestore.isEmpty()) {
        QFile scritto(registro);
        QVERIFY(scritto.open(QIODevice::ReadOnly));
        QCOMPARE(scritto.readAll(), QFile::encodeName(documento) + "\n/\n");
    }
}

void TestUtilita::stringaJson_data() {
    QTest::addColumn<QString>("testo");
    QTest::newRow("vuoto") << QString();
    QTest::newRow("ascii") << QStringLiteral("Notizie di prova, n. 1 / 2");
    QTest::newRow("virgolette e barra") << QStringLiteral("a \"b\" c\\d");
    QTest::newRow("a capo e tabulazioni") << QStringLiteral("riga\r\nriga\ttab\b\f");
    QTest::newRow("controlli") << QString::fromUtf16(u"\u0000\u0001\u001f\u007f");
    QTest::newRow("latino") << QStringLiteral("città è più");
    QTest::newRow("tre byte") << QString::fromUtf16(u"\u20ac \u2028 \ufeff \ufffe \uffff");
    QTest::newRow("coppia") << QString::fromUtf16(u"\U0001F600 fine");
    QTest::newRow("alta sola") << QString::fromUtf16(u"a\xd83d b");
    QTest::newRow("alta in fondo") << QString::fromUtf16(u"a\xd83d");
    QTest::newRow("bassa sola") << QString::fromUtf16(u"a\xde00 b");
    QTest::newRow("coppia rovesciata") << QString::fromUtf16(u"\xde00\xd83d");
    QTest::newRow("due alte e una bassa") << QString::fromUtf16(u"\xd83d\xd83d\xde00");
}

void TestUtilita::stringaJson() {
    QFETCH(QString, testo);
    QCOMPARE(StringaNostra(testo), StringaQt(testo));
    // Appended after what the buffer already holds.
    QCOMPARE(StringaNostra(testo, "{\"a\":"), "{\"a\":" + StringaQt(testo));
}

void TestUtilita::stringaJsonOgniUnita() {
    for (char32_t unita = 0; unita <= 0xFFFF; ++unita) {
        const QString testo(QChar(static_cast<char16_t>(unita)));
        QCOMPARE(StringaNostra(testo), StringaQt(testo));
    }
}

// Long texts go eight units at a time: every unit at every place of such a block and of the
// last units, and pairs across two blocks.
void TestUtilita::stringaJsonOgniUnitaNelTesto() {
    const QString ascii = QStringLiteral("Notizie di prova n");
    for (char32_t unita = 0; unita <= 0xFFFF; ++unita) {
        QString testo = ascii;
        testo.insert(static_cast<qsizetype>(unita % (ascii.size() + 1)),
                     QChar(static_cast<char16_t>(unita)));
        QCOMPARE(StringaNostra(testo), StringaQt(testo));
    }
    QString tutte;
    for (char32_t unita = 0; unita <= 0xFFFF; ++unita) {
        tutte += QChar(static_cast<char16_t>(unita));
    }
    QCOMPARE(StringaNostra(tutte), StringaQt(tutte));
    for (qsizetype dove = 0; dove < 20; ++dove) {
        QString coppia = ascii;
        coppia.insert(dove, QString::fromUtf16(u"\U0001F600"));
        QCOMPARE(StringaNostra(coppia), StringaQt(coppia));
    }
}

void TestUtilita::indirizziWeb_data() {
    QTest::addColumn<QString>("indirizzo");
    QTest::addColumn<bool>("assoluto");
    const auto caso = [](const char* indirizzo, bool assoluto) {
        QTest::newRow(indirizzo) << QString::fromUtf8(indirizzo) << assoluto;
    };
    caso("https://www.esempio.it/a/b.mp3?x=1&y=%C3%A8#parte", true);
    caso("http://a-b.c9.it:8080", true);
    caso("http://a.it?q", true);
    caso("http://a.it:65536/", false);
    caso("http://a.it:/", true);
    caso("HTTP://A.IT/", true);
    caso("http://127.0.0.1/", true);
    caso("http://xn--caff-dsa.it/", true);
    caso("http://utente@a.it/", true);
    caso("http://[::1]/", true);
    caso("http://città.it/", true);
    caso("http://a.it/a b", false);
    caso("http://a.it/%zz", false);
    caso("http://a.it/a|b", false);
    caso("http://a.it/a\\b", false);
    caso("http://a.it/\x7f", false);
    caso("http://-a.it/", false);
    caso("http://a..it/", false);
    caso("http:///a", false);
    caso("http:a.it", false);
    caso("ftp://a.it/", false);
    caso("//a.it/", false);
    caso(" http://a.it/", false);
    caso("", false);
}

// The quick reading of plain addresses answers as QUrl does.
void TestUtilita::indirizziWeb() {
    QFETCH(QString, indirizzo);
    QFETCH(bool, assoluto);
    QCOMPARE(AssolutoPerQUrl(indirizzo), assoluto);
    QCOMPARE(IndirizzoWeb::Assoluto(indirizzo), assoluto);
}

void TestUtilita::indirizziWebDelCorpus() {
    static const QRegularExpression indirizzo(QStringLiteral("https?://[^\\s<>\"']+"));
    qsizetype letti = 0;
    QDirIterator file(QStringLiteral(TESSAVO_FIXTURES "/corpus"), QDir::Files,
                      QDirIterator::Subdirectories);
    while (file.hasNext()) {
        QFile feed(file.next());
        QVERIFY(feed.open(QIODevice::ReadOnly));
        for (const QRegularExpressionMatch& trovato :
             indirizzo.globalMatch(QString::fromUtf8(feed.readAll()))) {
            const QString testo = trovato.captured();
            QVERIFY2(IndirizzoWeb::Assoluto(testo) == AssolutoPerQUrl(testo), qPrintable(testo));
            ++letti;
        }
    }
    QVERIFY(letti > 1000);
}

QTEST_MAIN(TestUtilita)
#include "TestUtilita.moc"
