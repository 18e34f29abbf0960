// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ClsUTC.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

extern char** environ;

namespace {

const QString Programma = QStringLiteral(TESSAVO_BIN_DIR "/qztessavo");
const QString Fixture = QStringLiteral(TESSAVO_FIXTURES);
const QString LibreriaEditor = QStringLiteral(TESSAVO_BIN_DIR "/moduli/editor.so");
const QString Completo = Fixture + QStringLiteral("/rss/lettura/completo.xml");

struct Esito {
    int codice = -1;
    QByteArray uscita;
    QByteArray errori;
};

// ingresso goes to the program's stdin; with uscitaSuFile, stdout goes to that file instead of
// being read.
// programma and the variables of aggiunte, when given, in place of the built program and the
// environment of the test.
Esito EseguiIn(const QStringList& argomenti, const QByteArray& ingresso, const QString& cartella,
               const QString& uscitaSuFile, const QString& programma = Programma,
               const QProcessEnvironment& aggiunte = QProcessEnvironment()) {
    QProcess processo;
    processo.setWorkingDirectory(cartella);
    // The editor's window, when a command opens one, needs no display.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const QString& nome : aggiunte.keys()) {
        ambiente.insert(nome, aggiunte.value(nome));
    }
    processo.setProcessEnvironment(ambiente);
    if (!uscitaSuFile.isEmpty()) {
        processo.setStandardOutputFile(uscitaSuFile);
    }
    processo.start(programma, argomenti);
    processo.write(ingresso);
    processo.closeWriteChannel();
    Esito esito;
    if (!processo.waitForFinished(60000) || processo.exitStatus() != QProcess::NormalExit) {
        processo.kill();
        return esito;
    }
    esito.codice = processo.exitCode();
    esito.uscita = processo.readAllStandardOutput();
    esito.errori = processo.readAllStandardError();
    return esito;
}

Esito Esegui(const QStringList& argomenti, const QString& uscitaSuFile = QString()) {
    return EseguiIn(argomenti, QByteArray(), QString(), uscitaSuFile);
}

Esito EseguiConIngresso(const QStringList& argomenti, const QByteArray& ingresso,
                        const QString& cartella = QString()) {
    return EseguiIn(argomenti, ingresso, cartella, QString());
}

// A copy of the program alone in a folder, without the library of its window.
QString CopiaSola(const QTemporaryDir& cartella) {
    const QString copia = cartella.filePath(QStringLiteral("qztessavo"));
    return QFile::copy(Programma, copia) ? copia : QString();
}

QJsonObject Json(const QByteArray& byte) {
    QJsonParseError errore{};
    const QJsonDocument documento = QJsonDocument::fromJson(byte, &errore);
    return errore.error == QJsonParseError::NoError ? documento.object() : QJsonObject();
}

// Runs the program in cartella on arguments given as bytes, as a shell would pass names that
// QProcess cannot (it encodes its texts as UTF-8), with the variables of aggiunte added.
Esito EseguiByte(const QList<QByteArray>& argomenti, const QString& cartella,
                 const QList<QByteArray>& aggiunte) {
    Esito esito;
    QByteArray programma = QFile::encodeName(Programma);
    std::vector<char*> argv = {programma.data()};
    QList<QByteArray> copie = argomenti;
    for (QByteArray& argomento : copie) {
        argv.push_back(argomento.data());
    }
    argv.push_back(nullptr);
    QList<QByteArray> variabili = aggiunte;
    for (char** voce = environ; *voce != nullptr; ++voce) {
        variabili << QByteArray(*voce);
    }
    std::vector<char*> envp;
    for (QByteArray& variabile : variabili) {
        envp.push_back(variabile.data());
    }
    envp.push_back(nullptr);
    const QByteArray uscita = QFile::encodeName(cartella + QStringLiteral("/../uscita.txt"));
    const QByteArray errori = QFile::encodeName(cartella + QStringLiteral("/../errori.txt"));
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    posix_spawn_file_actions_addopen(&azioni, 1, uscita.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&azioni, 2, errori.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addchdir_np(&azioni, QFile::encodeName(cartella).constData());
    pid_t figlio = 0;
    const int avvio =
        posix_spawn(&figlio, programma.constData(), &azioni, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&azioni);
    int stato = 0;
    if (avvio != 0 || waitpid(figlio, &stato, 0) != figlio || !WIFEXITED(stato)) {
        return esito;
    }
    esito.codice = WEXITSTATUS(stato);
    QFile fileUscita(QFile::decodeName(uscita));
    QFile fileErrori(QFile::decodeName(errori));
    if (fileUscita.open(QIODevice::ReadOnly) && fileErrori.open(QIODevice::ReadOnly)) {
        esito.uscita = fileUscita.readAll();
        esito.errori = fileErrori.readAll();
    }
    return esito;
}

// The Italian locale in codifica, made under cartella (for LOCPATH); false when this system
// cannot make it.
bool CreaLocalizzazione(const QString& cartella, const QString& codifica) {
    if (!QDir().mkpath(cartella)) {
        return false;
    }
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"),
                    {QStringLiteral("-i"), QStringLiteral("it_IT"), QStringLiteral("-f"), codifica,
                     cartella + QStringLiteral("/it_IT.") + codifica});
    return localedef.waitForFinished(60000) && localedef.exitStatus() == QProcess::NormalExit &&
           localedef.exitCode() == 0;
}

// The names in the folder as the system holds them.
QList<QByteArray> NomiByte(const QString& cartella) {
    QList<QByteArray> nomi;
    DIR* elenco = opendir(QFile::encodeName(cartella).constData());
    if (elenco == nullptr) {
        return nomi;
    }
    while (const dirent* voce = readdir(elenco)) {
        const QByteArray nome(voce->d_name);
        if (nome != "." && nome != "..") {
            nomi << nome;
        }
    }
    closedir(elenco);
    std::sort(nomi.begin(), nomi.end());
    return nomi;
}

} // namespace

class TestRigaDiComando : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void versioneEAiuto();
    void usoErrato_data();
    void usoErrato();
    void fallimento_data();
    void fallimento();
    void motivo_data();
    void motivo();
    void flussiStandard();
    void erroreDaStdin();
    void verificaCodici_data();
    void verificaCodici();
    void fineOpzioni();
    void editorDopoFineOpzioni();
    void opzioniDiQt_data();
    void opzioniDiQt();
    void opzioniDiQtNeiComandi_data();
    void opzioniDiQtNeiComandi();
    void nessunMessaggioDiQt_data();
    void nessunMessaggioDiQt();
    void senzaSchermo_data();
    void senzaSchermo();
    void dump();
    void dumpSenzaImmagine();
    void dumpSuDispositivoPieno();
    void misuraApertura_data();
    void misuraApertura();
    void rigiro_data();
    void rigiro();
    void comandiSenzaFinestra_data();
    void comandiSenzaFinestra();
    void libreriaMancante_data();
    void libreriaMancante();
    void libreriaGuasta();
    void attraversoCollegamento();
    void aperturaSenzaTrasporto();
    void trasportoMancante();
    void messaggiDelSistema();
    void nomiNonUtf8_data();
    void nomiNonUtf8();

private:
    // Equal, or both filled in by the reader with the time of a run of this test.
    void ConfrontaData(const QString& prima, const QString& dopo) const;

    QTemporaryDir m_cartella;
    QString m_xmllint;
    QDateTime m_inizio;
};

void TestRigaDiComando::initTestCase() {
    QVERIFY(QFileInfo(Programma).isExecutable());
    QVERIFY(m_cartella.isValid());
    m_xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    QVERIFY2(!m_xmllint.isEmpty(), "xmllint (libxml2-utils) manca");
    m_inizio = QDateTime::currentDateTime().addSecs(-1);
}

void TestRigaDiComando::versioneEAiuto() {
    const Esito versione = Esegui({QStringLiteral("--version")});
    QCOMPARE(versione.codice, 0);
    QCOMPARE(versione.uscita, QByteArray("QZTessavo 1.0.0\n"));

    const Esito aiuto = Esegui({QStringLiteral("--help")});
    QCOMPARE(aiuto.codice, 0);
    const QString testo = QString::fromUtf8(aiuto.uscita);
    QVERIFY2(testo.contains(QLatin1String("Utilizzo:")) &&
                 testo.contains(QLatin1String("--dump")) &&
                 testo.contains(QLatin1String("--resave")),
             aiuto.uscita.constData());
    // Every exit code, and the placeholders in Italian.
    for (const char* riga : {"\nCodici di uscita:\n", "\n  0  ", "\n  1  ", "\n  2  ", "\n  3  "}) {
        QVERIFY2(aiuto.uscita.contains(riga), riga);
    }
    for (const char* uso : {"--resave FEED USCITA", "--export-html FEED PAGINA"}) {
        QVERIFY2(testo.simplified().contains(QLatin1String(uso)), uso);
    }
    for (const char* inglese : {"OUT", "PAGE", "[options]", "Options:", "Arguments:"}) {
        QVERIFY2(!aiuto.uscita.contains(inglese), inglese);
    }
}

void TestRigaDiComando::usoErrato_data() {
    QTest::addColumn<QStringList>("argomenti");
    const QString feed = Fixture + QStringLiteral("/rss/lettura/completo.xml");
    QTest::newRow("opzione sconosciuta") << QStringList{QStringLiteral("--sconosciuta")};
    QTest::newRow("dump senza feed") << QStringList{QStringLiteral("--dump")};
    QTest::newRow("resave senza uscita") << QStringList{QStringLiteral("--resave"), feed};
    QTest::newRow("dump con un argomento in più")
        << QStringList{QStringLiteral("--dump"), feed, QStringLiteral("altro")};
    QTest::newRow("due comandi") << QStringList{QStringLiteral("--dump"), feed,
                                                QStringLiteral("--resave"), feed,
                                                QStringLiteral("uscita.xml")};
    QTest::newRow("trattino senza comando") << QStringList{QStringLiteral("-")};
    QTest::newRow("argomento dopo la fine delle opzioni") << QStringList{
        QStringLiteral("--check"), feed, QStringLiteral("--"), QStringLiteral("--dump")};
}

// One line saying what is wrong and where to look, not the whole help.
void TestRigaDiComando::usoErrato() {
    QFETCH(QStringList, argomenti);
    const Esito esito = Esegui(argomenti);
    QCOMPARE(esito.codice, 2);
    QVERIFY(esito.uscita.isEmpty());
    QCOMPARE(esito.errori.count('\n'), 1);
    QVERIFY2(esito.errori.startsWith("qztessavo: ") &&
                 esito.errori.endsWith("; vedere qztessavo --help\n"),
             esito.errori.constData());
}

void TestRigaDiComando::fallimento_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QString>("errore");
    const QString manca = Fixture + QStringLiteral("/rss/manca.xml");
    QTest::newRow("feed mancante") << QStringList{QStringLiteral("--dump"), manca}
                                   << QStringLiteral("Errore n° 18343: ") + manca +
                                          QStringLiteral(": impossibile caricare il documento.\n");
    const QString atom = Fixture + QStringLiteral("/rss/lettura/atom.xml");
    QTest::newRow("non RSS") << QStringList{QStringLiteral("--resave"), atom,
                                            m_cartella.filePath(QStringLiteral("a.xml"))}
                             << QStringLiteral("Errore n° 18344: ") + atom +
                                    QStringLiteral(": formato non valido.\n");
    QTest::newRow("uscita non scrivibile")
        << QStringList{QStringLiteral("--resave"),
                       Fixture + QStringLiteral("/rss/lettura/completo.xml"),
                       m_cartella.filePath(QStringLiteral("manca/a.xml"))}
        << QStringLiteral("Errore n° 75: Errore di accesso al percorso/file: ");
}

void TestRigaDiComando::fallimento() {
    QFETCH(QStringList, argomenti);
    QFETCH(QString, errore);
    const Esito esito = Esegui(argomenti);
    QCOMPARE(esito.codice, 1);
    QVERIFY(esito.uscita.isEmpty());
    QVERIFY2(QString::fromUtf8(esito.errori).startsWith(errore), esito.errori.constData());
}

void TestRigaDiComando::motivo_data() {
    QTest::addColumn<QString>("feed");
    QTest::addColumn<QString>("errore");
    QTest::addColumn<QString>("motivo");
    const QString ostili = Fixture + QStringLiteral("/rss/ostili/");
    const auto caricare = [](const QString& feed) {
        return QStringLiteral("Errore n° 18343: ") +
               TabellaErrori::TestoDocumentoNonCaricabile(feed);
    };
    const QString manca = Fixture + QStringLiteral("/rss/manca.xml");
    QTest::newRow("file mancante")
        << manca << caricare(manca) << QStringLiteral("il file non esiste");
    const QString entita = ostili + QStringLiteral("entita_non_definita.xml");
    QTest::newRow("entità non definita")
        << entita << caricare(entita) << QStringLiteral("riga 3: entità 'eacute' non definita");
    // As other readers of XML with namespaces, and so that no save writes one.
    const QString prefisso = ostili + QStringLiteral("prefisso_non_dichiarato.xml");
    QTest::newRow("prefisso non dichiarato")
        << prefisso << caricare(prefisso)
        << QStringLiteral("riga 4: prefisso 'itunes' non dichiarato");
    const QString utf32 = ostili + QStringLiteral("utf32.xml");
    QTest::newRow("UTF-32") << utf32 << caricare(utf32)
                            << QStringLiteral("codifica UTF-32 non supportata");
    const QString bomba = ostili + QStringLiteral("bomba_entita.xml");
    QTest::newRow("testo delle entità troppo grande")
        << bomba << caricare(bomba)
        << QStringLiteral(
               "il testo che le entità aggiungono supera di oltre 1 MB la dimensione del file");

    const QString troppi = m_cartella.filePath(QStringLiteral("troppi.xml"));
    QFile file(troppi);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<rss><channel>");
    for (int i = 0; i < 40000; ++i) {
        file.write("<item><title>voce</title></item>\n");
    }
    file.write("</channel></rss>");
    file.close();
    QTest::newRow("troppi item") << troppi << QStringLiteral("Errore n° 6: Overflow.")
                                 << QStringLiteral("il feed ha 40 000 item: il massimo è 32 767");
    const QString atom = Fixture + QStringLiteral("/rss/lettura/atom.xml");
    QTest::newRow("senza motivo") << atom
                                  << QStringLiteral("Errore n° 18344: ") +
                                         TabellaErrori::TestoFormatoNonValido(atom)
                                  << QString();
}

// The error's own line, then the reason on a line of its own when there is one.
void TestRigaDiComando::motivo() {
    QFETCH(QString, feed);
    QFETCH(QString, errore);
    QFETCH(QString, motivo);
    const Esito esito = Esegui({QStringLiteral("--dump"), feed});
    QCOMPARE(esito.codice, 1);
    const QString attese = errore + u'\n' + (motivo.isEmpty() ? QString() : motivo + u'\n');
    QCOMPARE(QString::fromUtf8(esito.errori), attese);
}

// "-" reads the feed from standard input and writes the file to standard output, byte for byte
// what the same command gives with files.
void TestRigaDiComando::flussiStandard() {
    const QString feed = Fixture + QStringLiteral("/rss/lettura/completo.xml");
    QFile file(feed);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray byte = file.readAll();

    const Esito daFile = Esegui({QStringLiteral("--dump"), feed});
    const Esito daStdin = EseguiConIngresso({QStringLiteral("--dump"), QStringLiteral("-")}, byte);
    QCOMPARE(daStdin.codice, 0);
    QVERIFY(daStdin.errori.isEmpty());
    QCOMPARE(daStdin.uscita, daFile.uscita);

    struct Caso {
        QString comando;
        QString nome;
    };
    for (const Caso& caso : {Caso{QStringLiteral("--resave"), QStringLiteral("copia.xml")},
                             Caso{QStringLiteral("--export-html"), QStringLiteral("pagina.htm")}}) {
        const QString scritto = m_cartella.filePath(caso.nome);
        QCOMPARE(Esegui({caso.comando, feed, scritto}).codice, 0);
        QFile atteso(scritto);
        QVERIFY(atteso.open(QIODevice::ReadOnly));
        const QByteArray contenuto = atteso.readAll();
        QVERIFY(!contenuto.isEmpty());
        // The files carry no time of their own beyond what the feed has, so they compare whole.
        const Esito suStdout =
            EseguiConIngresso({caso.comando, QStringLiteral("-"), QStringLiteral("-")}, byte);
        QCOMPARE(suStdout.codice, 0);
        QVERIFY(suStdout.errori.isEmpty());
        QCOMPARE(suStdout.uscita, contenuto);
    }
}

// The reader's message names the stream, not the temporary file behind it.
void TestRigaDiComando::erroreDaStdin() {
    const Esito esito =
        EseguiConIngresso({QStringLiteral("--dump"), QStringLiteral("-")}, "non XML");
    QCOMPARE(esito.codice, 1);
    QCOMPARE(esito.errori, QByteArray("Errore n° 18343: stdin: impossibile caricare il documento.\n"
                                      "riga 1: manca l'elemento principale\n"));
    QVERIFY(esito.uscita.isEmpty());
}

void TestRigaDiComando::verificaCodici_data() {
    QTest::addColumn<QByteArray>("feed");
    QTest::addColumn<int>("codice");
    QTest::addColumn<QByteArray>("uscita");
    QTest::addColumn<QByteArray>("errori");
    const QByteArray item = "<item><title>T</title><link>https://www.esempio.it/a</link>"
                            "<description>D</description><guid>https://www.esempio.it/a</guid>"
                            "<pubDate>Sat, 11 Jun 2005 15:00:00 +0100</pubDate></item>";
    QTest::newRow("nessun problema")
        << QByteArray("<rss version=\"2.0\"><channel><title>Notizie</title>"
                      "<link>https://www.esempio.it/</link><description>Oggi</description>"
                      "<lastBuildDate>Sat, 11 Jun 2005 15:00:00 +0100</lastBuildDate>" +
                      item + "</channel></rss>")
        << 0 << QByteArray() << QByteArray();
    QTest::newRow("un errore")
        << QByteArray("<rss version=\"2.0\"><channel><link>https://www.esempio.it/</link>"
                      "<description>Oggi</description>"
                      "<lastBuildDate>Sat, 11 Jun 2005 15:00:00 +0100</lastBuildDate>" +
                      item + "</channel></rss>")
        << 1 << QByteArray("errore - canale: Il canale non ha un titolo (title).\n")
        << QByteArray();
    QTest::newRow("XML rotto") << QByteArray("<rss><channel>") << 3 << QByteArray()
                               << QByteArray("Errore n° 18343: stdin: impossibile caricare il "
                                             "documento.\nriga 1: documento incompleto o con "
                                             "altro testo dopo l'elemento principale\n");
    QTest::newRow("non un feed RSS")
        << QByteArray("<feed xmlns=\"http://www.w3.org/2005/Atom\"/>") << 3 << QByteArray()
        << QByteArray("Errore n° 18344: stdin: formato non valido.\n");
}

// 0 nothing of level "errore", 1 at least one, 3 nothing to check at all.
void TestRigaDiComando::verificaCodici() {
    QFETCH(QByteArray, feed);
    QFETCH(int, codice);
    QFETCH(QByteArray, uscita);
    QFETCH(QByteArray, errori);
    const Esito esito = EseguiConIngresso({QStringLiteral("--check"), QStringLiteral("-")}, feed);
    QCOMPARE(esito.codice, codice);
    QCOMPARE(esito.uscita, uscita);
    QCOMPARE(esito.errori, errori);

    if (codice == 3) {
        const Esito mancante =
            Esegui({QStringLiteral("--check"), m_cartella.filePath(QStringLiteral("manca.xml"))});
        QCOMPARE(mancante.codice, 3);
        QVERIFY(mancante.errori.startsWith("Errore n° 18343: "));
    }
}

// Files whose names begin with a dash, after "--".
void TestRigaDiComando::fineOpzioni() {
    QTemporaryDir cartella;
    QVERIFY(QFile::copy(Fixture + QStringLiteral("/rss/lettura/completo.xml"),
                        cartella.filePath(QStringLiteral("-x.xml"))));
    const Esito esito = EseguiConIngresso({QStringLiteral("--resave"), QStringLiteral("-x.xml"),
                                           QStringLiteral("--"), QStringLiteral("-y.xml")},
                                          QByteArray(), cartella.path());
    QVERIFY2(esito.codice == 0, esito.errori.constData());
    QVERIFY(QFileInfo(cartella.filePath(QStringLiteral("-y.xml"))).size() > 0);
}

// "--" before a name makes it the editor's file, not an option: the window opens and stays,
// with nothing said on the terminal.
void TestRigaDiComando::editorDopoFineOpzioni() {
    QTemporaryDir cartella;
    QVERIFY(QFile::copy(Fixture + QStringLiteral("/rss/lettura/completo.xml"),
                        cartella.filePath(QStringLiteral("--version"))));
    QProcess editor;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), cartella.filePath(QStringLiteral("config")));
    editor.setProcessEnvironment(ambiente);
    editor.setWorkingDirectory(cartella.path());
    editor.start(Programma, {QStringLiteral("--"), QStringLiteral("--version")});
    QVERIFY(editor.waitForStarted());
    QVERIFY2(!editor.waitForFinished(3000), editor.readAll().constData());
    editor.kill();
    editor.waitForFinished();
    QVERIFY(editor.readAllStandardOutput().isEmpty());
    QVERIFY(editor.readAllStandardError().isEmpty());
}

void TestRigaDiComando::opzioniDiQt_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QString>("piattaforma");
    const QString feed = Fixture + QStringLiteral("/rss/lettura/completo.xml");
    const QString offscreen = QStringLiteral("offscreen");
    QTest::newRow("-style") << QStringList{QStringLiteral("-style"), QStringLiteral("fusion"), feed}
                            << offscreen;
    QTest::newRow("--style=") << QStringList{QStringLiteral("--style=fusion"), feed} << offscreen;
    QTest::newRow("-stylesheet") << QStringList{QStringLiteral("-stylesheet"),
                                                QStringLiteral("contrasto.qss"), feed}
                                 << offscreen;
    QTest::newRow("-reverse senza feed") << QStringList{QStringLiteral("-reverse")} << offscreen;
    // The platform of the environment does not exist: the window opens only if -platform
    // reached Qt.
    QTest::newRow("-platform") << QStringList{QStringLiteral("-platform"), offscreen,
                                              QStringLiteral("-reverse"), feed}
                               << QStringLiteral("nessuna");
}

// Qt's own options open the editor with them, as any Qt program takes them: a user's
// high-contrast style sheet, another style, right to left.
void TestRigaDiComando::opzioniDiQt() {
    QFETCH(QStringList, argomenti);
    QFETCH(QString, piattaforma);
    QTemporaryDir cartella;
    QFile foglio(cartella.filePath(QStringLiteral("contrasto.qss")));
    QVERIFY(foglio.open(QIODevice::WriteOnly));
    foglio.write("* { background: black; color: yellow; font-size: 18pt; }\n");
    foglio.close();
    QProcess editor;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), piattaforma);
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), cartella.filePath(QStringLiteral("config")));
    editor.setProcessEnvironment(ambiente);
    editor.setWorkingDirectory(cartella.path());
    editor.start(Programma, argomenti);
    QVERIFY(editor.waitForStarted());
    QVERIFY2(!editor.waitForFinished(2000), editor.readAll().constData());
    editor.kill();
    editor.waitForFinished();
    QVERIFY(editor.readAllStandardOutput().isEmpty());
    QVERIFY(editor.readAllStandardError().isEmpty());
}

void TestRigaDiComando::opzioniDiQtNeiComandi_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QByteArray>("inizio");
    const QString feed = Fixture + QStringLiteral("/rss/lettura/completo.xml");
    QTest::newRow("-reverse --version")
        << QStringList{QStringLiteral("-reverse"), QStringLiteral("--version")}
        << QByteArray("QZTessavo ");
    QTest::newRow("--dump con -style")
        << QStringList{QStringLiteral("--dump"), feed, QStringLiteral("-style"),
                       QStringLiteral("fusion")}
        << QByteArray("{\"title\":");
}

// A batch command opens no window: Qt's options beside it change nothing and are no error.
void TestRigaDiComando::opzioniDiQtNeiComandi() {
    QFETCH(QStringList, argomenti);
    QFETCH(QByteArray, inizio);
    const Esito esito = Esegui(argomenti);
    QVERIFY2(esito.codice == 0, esito.errori.constData());
    QVERIFY2(esito.uscita.startsWith(inizio), esito.uscita.constData());
    QVERIFY(esito.errori.isEmpty());
}

void TestRigaDiComando::nessunMessaggioDiQt_data() {
    QTest::addColumn<QStringList>("argomenti");
    const QString feed = Fixture + QStringLiteral("/rss/lettura/completo.xml");
    QTest::newRow("feed senza nome") << QStringList{QStringLiteral("--dump"), QString()};
    QTest::newRow("uscita senza nome") << QStringList{QStringLiteral("--resave"), feed, QString()};
    QTest::newRow("pagina senza nome")
        << QStringList{QStringLiteral("--export-html"), feed, QString()};
}

// Only the program's own Italian words reach the terminal, never Qt's English notes.
void TestRigaDiComando::nessunMessaggioDiQt() {
    QFETCH(QStringList, argomenti);
    const Esito esito = Esegui(argomenti);
    QCOMPARE(esito.codice, 1);
    QVERIFY2(esito.errori.startsWith("Errore n° "), esito.errori.constData());
    // The error's line, and the reason's when the error has one.
    QVERIFY2(esito.errori.count('\n') <= 2, esito.errori.constData());
}

void TestRigaDiComando::senzaSchermo_data() {
    QTest::addColumn<QString>("variabile");
    QTest::addColumn<QString>("valore");
    QTest::addColumn<QByteArray>("diagnostica");
    QTest::newRow("senza diagnostica") << QString() << QString() << QByteArray();
    QTest::newRow("QT_DEBUG_PLUGINS") << QStringLiteral("QT_DEBUG_PLUGINS") << QStringLiteral("1")
                                      << QByteArray("qt.core.plugin.factoryloader: ");
    QTest::newRow("QT_LOGGING_RULES")
        << QStringLiteral("QT_LOGGING_RULES") << QStringLiteral("qt.qpa.*=true")
        << QByteArray("qt.qpa.plugin: ");
}

// The window without a screen: one Italian line and exit code 1, never Qt's abort; Qt's own
// account before it only when asked for.
void TestRigaDiComando::senzaSchermo() {
    QFETCH(QString, variabile);
    QFETCH(QString, valore);
    QFETCH(QByteArray, diagnostica);
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char* nome :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_DEBUG_PLUGINS", "QT_LOGGING_RULES"}) {
        ambiente.remove(QLatin1String(nome));
    }
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    if (!variabile.isEmpty()) {
        ambiente.insert(variabile, valore);
    }
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.start(Programma, {});
    QVERIFY(processo.waitForFinished(60000));
    QCOMPARE(processo.exitStatus(), QProcess::NormalExit);
    QCOMPARE(processo.exitCode(), 1);
    const QByteArray errori = processo.readAllStandardError();
    const QByteArray riga("qztessavo: nessuno schermo su cui aprire la finestra (DISPLAY o "
                          "WAYLAND_DISPLAY; dettagli con QT_DEBUG_PLUGINS=1)\n");
    if (diagnostica.isEmpty()) {
        QCOMPARE(errori, riga);
    } else {
        QVERIFY2(errori.endsWith(riga), errori.constData());
        QVERIFY2(errori.contains(diagnostica), errori.constData());
    }
}

void TestRigaDiComando::dump() {
    const Esito esito =
        Esegui({QStringLiteral("--dump"), Fixture + QStringLiteral("/rss/lettura/completo.xml")});
    QCOMPARE(esito.codice, 0);
    QCOMPARE(
        esito.uscita,
        QByteArray("{\"title\":\"Notizie\\r\\ndel giorno\",\"link\":\"https://www.esempio.it/\","
                   "\"description\":\"Le novit\xc3\xa0   di oggi\",\"language\":\"it\","
                   "\"copyright\":\"(c) Esempio\","
                   "\"lastBuildDate\":\"Sat, 11 Jun 2005 15:00:00 +0100\","
                   "\"webMaster\":\"web@esempio.it\","
                   "\"image\":{\"title\":\"Logo\",\"url\":\"https://www.esempio.it/logo.png\","
                   "\"link\":\"https://www.esempio.it/\",\"width\":88,\"height\":31},"
                   "\"categories\":[],"
                   "\"items\":[{\"title\":\"Primo\\r\\ncorretto\","
                   "\"link\":\"https://www.esempio.it/a\\nb\","
                   "\"description\":\"<p>Testo <b>in grassetto</b></p>\","
                   "\"author\":\"mario@esempio.it (Mario)\","
                   "\"pubDate\":\"Sun, 12 Jun 2005 09:30:00 +0200\",\"guid\":\"id-1\","
                   "\"enclosures\":[],\"categories\":[]},"
                   "{\"title\":\"Secondo\",\"link\":\"\",\"description\":\"\",\"author\":\"\","
                   "\"pubDate\":\"Mon, 13 Jun 2005 10:00:00 GMT\","
                   "\"guid\":\"https://www.esempio.it/2\",\"enclosures\":[],"
                   "\"categories\":[]}]}\n"));
}

void TestRigaDiComando::dumpSuDispositivoPieno() {
    if (!QFileInfo::exists(QStringLiteral("/dev/full"))) {
        QSKIP("/dev/full manca");
    }
    const Esito esito =
        Esegui({QStringLiteral("--dump"), Fixture + QStringLiteral("/rss/lettura/completo.xml")},
               QStringLiteral("/dev/full"));
    QCOMPARE(esito.codice, 1);
    QVERIFY2(esito.errori.startsWith("Errore n° 75: "), esito.errori.constData());
}

void TestRigaDiComando::misuraApertura_data() {
    QTest::addColumn<QString>("feed");
    QTest::addColumn<int>("codice");
    QTest::addColumn<QString>("errore");
    QTest::newRow("feed") << Fixture + QStringLiteral("/rss/lettura/completo.xml") << 0
                          << QString();
    const QString atom = Fixture + QStringLiteral("/rss/lettura/atom.xml");
    // The error box of the window goes to stderr: nobody is there to close it.
    QTest::newRow("non RSS") << atom << 1
                             << QStringLiteral("Errore n° 18344\n") + atom +
                                    QStringLiteral(": formato non valido.\n");
}

void TestRigaDiComando::misuraApertura() {
    QFETCH(QString, feed);
    QFETCH(int, codice);
    QFETCH(QString, errore);
    const Esito esito = Esegui({QStringLiteral("--benchmark-open"), feed});
    QCOMPARE(esito.codice, codice);
    QVERIFY(esito.uscita.isEmpty());
    QCOMPARE(QString::fromUtf8(esito.errori).contains(QLatin1String("Errore")), !errore.isEmpty());
    QVERIFY2(QString::fromUtf8(esito.errori).contains(errore), esito.errori.constData());
}

void TestRigaDiComando::dumpSenzaImmagine() {
    const Esito esito =
        Esegui({QStringLiteral("--dump"), Fixture + QStringLiteral("/rss/lettura/senza_item.xml")});
    QCOMPARE(esito.codice, 0);
    const QJsonObject feed = Json(esito.uscita);
    QVERIFY(feed.value(QStringLiteral("image")).isNull());
    QCOMPARE(feed.value(QStringLiteral("items")).toArray().size(), 0);
    QCOMPARE(feed.value(QStringLiteral("title")).toString(), QStringLiteral("Vuoto"));
}

void TestRigaDiComando::rigiro_data() {
    QTest::addColumn<QString>("file");
    QDirIterator cartelle(Fixture, {QStringLiteral("*.xml"), QStringLiteral("*.rss")}, QDir::Files,
                          QDirIterator::Subdirectories);
    QStringList file;
    while (cartelle.hasNext()) {
        file << cartelle.next();
    }
    file.sort();
    for (const QString& percorso : file) {
        QTest::newRow(qPrintable(percorso.mid(Fixture.size() + 1))) << percorso;
    }
}

void TestRigaDiComando::rigiro() {
    QFETCH(QString, file);
    const Esito originale = Esegui({QStringLiteral("--dump"), file});
    if (originale.codice != 0) {
        // Refused files fail in the program's words, never with a crash or a hang.
        QCOMPARE(originale.codice, 1);
        QVERIFY2(originale.errori.startsWith("Errore n° "), originale.errori.constData());
        return;
    }
    const QString riscritto = m_cartella.filePath(QStringLiteral("riscritto.xml"));
    const Esito salvato = Esegui({QStringLiteral("--resave"), file, riscritto});
    QCOMPARE(salvato.codice, 0);
    QCOMPARE(QProcess::execute(m_xmllint,
                               {QStringLiteral("--noout"), QStringLiteral("--nonet"), riscritto}),
             0);
    const Esito riletto = Esegui({QStringLiteral("--dump"), riscritto});
    QCOMPARE(riletto.codice, 0);

    QJsonObject prima = Json(originale.uscita);
    QJsonObject dopo = Json(riletto.uscita);
    QVERIFY(!prima.isEmpty() && !dopo.isEmpty());
    const QString data = QStringLiteral("lastBuildDate");
    ConfrontaData(prima.take(data).toString(), dopo.take(data).toString());
    QJsonArray itemPrima = prima.take(QStringLiteral("items")).toArray();
    QJsonArray itemDopo = dopo.take(QStringLiteral("items")).toArray();
    QCOMPARE(prima, dopo);
    QCOMPARE(itemDopo.size(), itemPrima.size());
    for (qsizetype i = 0; i < itemPrima.size(); ++i) {
        QJsonObject voce = itemPrima.at(i).toObject();
        QJsonObject rilettaVoce = itemDopo.at(i).toObject();
        const QString pubDate = QStringLiteral("pubDate");
        ConfrontaData(voce.take(pubDate).toString(), rilettaVoce.take(pubDate).toString());
        QCOMPARE(voce, rilettaVoce);
    }
}

void TestRigaDiComando::comandiSenzaFinestra_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")};
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")};
    QTest::newRow("--dump") << QStringList{QStringLiteral("--dump"), Completo};
    QTest::newRow("--check") << QStringList{QStringLiteral("--check"), Completo};
    QTest::newRow("uso errato") << QStringList{QStringLiteral("--dump")};
}

// The batch commands give the same answer from a copy of the program that has no window to
// load, and start with none of the libraries of the window and of publishing.
void TestRigaDiComando::comandiSenzaFinestra() {
    QFETCH(QStringList, argomenti);
    const QTemporaryDir cartella;
    const QString copia = CopiaSola(cartella);
    QVERIFY(!copia.isEmpty());
    QProcessEnvironment caricatore;
    caricatore.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
    const Esito sola = EseguiIn(argomenti, {}, cartella.path(), {}, copia, caricatore);
    const Esito intero = Esegui(argomenti);
    QCOMPARE(sola.codice, intero.codice);
    // --help names the program as it was started.
    QCOMPARE(QByteArray(sola.uscita).replace(copia.toUtf8(), Programma.toUtf8()), intero.uscita);

    // The dynamic loader's own account of what it loaded.
    QVERIFY2(sola.errori.contains("libQt6Core.so"), sola.errori.left(2000).constData());
    for (const char* libreria : {"libQt6Gui.so", "libQt6Widgets.so", "libcurl.so", "libssl.so",
                                 "libqt6keychain.so", "editor.so"}) {
        QVERIFY2(!sola.errori.contains(libreria), libreria);
    }
}

void TestRigaDiComando::libreriaMancante_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::newRow("editor") << QStringList{Completo};
    QTest::newRow("editor senza file") << QStringList{};
    QTest::newRow("dopo --") << QStringList{QStringLiteral("--"), Completo};
    QTest::newRow("--benchmark-open") << QStringList{QStringLiteral("--benchmark-open"), Completo};
    QTest::newRow("--publish") << QStringList{QStringLiteral("--publish"), Completo,
                                              QStringLiteral("--profile"),
                                              QStringLiteral("profilo.ini")};
}

// Without the library in its folder, the window and --publish fail with the program's own error,
// also when the current folder and the library path hold one: the program loads it only from
// its own folder.
void TestRigaDiComando::libreriaMancante() {
    QFETCH(QStringList, argomenti);
    const QTemporaryDir cartella;
    const QString copia = CopiaSola(cartella);
    QVERIFY(!copia.isEmpty());
    const QTemporaryDir altrove;
    QVERIFY(QDir(altrove.path()).mkpath(QStringLiteral("moduli")));
    QVERIFY(QFile::copy(LibreriaEditor, altrove.filePath(QStringLiteral("moduli/editor.so"))));
    QVERIFY(QFile::copy(LibreriaEditor, altrove.filePath(QStringLiteral("editor.so"))));
    QProcessEnvironment percorsi;
    percorsi.insert(QStringLiteral("LD_LIBRARY_PATH"),
                    altrove.path() + u':' + altrove.filePath(QStringLiteral("moduli")));

    const Esito esito = EseguiIn(argomenti, {}, altrove.path(), {}, copia, percorsi);
    QCOMPARE(esito.codice, 1);
    QVERIFY(esito.uscita.isEmpty());
    const QString atteso =
        QStringLiteral("Errore n° %1: %2\n")
            .arg(TabellaErrori::FileNonTrovato)
            .arg(TabellaErrori::TestoFileNonTrovato(
                cartella.filePath(QStringLiteral("moduli/editor.so")))) +
        QStringLiteral("È una libreria di QZTessavo: reinstallare il programma.\n");
    QCOMPARE(QString::fromUtf8(esito.errori), atteso);
}

// A file in the library's place that is no library is refused with its name.
void TestRigaDiComando::libreriaGuasta() {
    const QTemporaryDir cartella;
    const QString copia = CopiaSola(cartella);
    QVERIFY(!copia.isEmpty());
    QVERIFY(QDir(cartella.path()).mkpath(QStringLiteral("moduli")));
    QFile guasta(cartella.filePath(QStringLiteral("moduli/editor.so")));
    QVERIFY(guasta.open(QIODevice::WriteOnly));
    QVERIFY(guasta.write("non una libreria\n") > 0);
    guasta.close();

    const Esito esito = EseguiIn({QStringLiteral("--benchmark-open"), Completo}, {}, {}, {}, copia);
    QCOMPARE(esito.codice, 1);
    const QString errori = QString::fromUtf8(esito.errori);
    QVERIFY2(errori.startsWith(QStringLiteral("Errore n° %1: Errore di accesso al percorso/file: ")
                                   .arg(TabellaErrori::AccessoFile) +
                               guasta.fileName() + QStringLiteral(" (")),
             qPrintable(errori));
    QVERIFY2(errori.endsWith(QStringLiteral("reinstallare il programma.\n")), qPrintable(errori));
}

// Started through a link elsewhere, as the command on PATH is, the program finds the library
// beside the file the link points to.
void TestRigaDiComando::attraversoCollegamento() {
    const QTemporaryDir cartella;
    const QString collegamento = cartella.filePath(QStringLiteral("qztessavo"));
    QVERIFY(QFile::link(Programma, collegamento));
    const Esito esito =
        EseguiIn({QStringLiteral("--benchmark-open"), Completo}, {}, {}, {}, collegamento);
    QCOMPARE(esito.codice, 0);
    QVERIFY2(esito.errori.isEmpty(), esito.errori.constData());
}

// The window opens without libcurl and OpenSSL: the transfer's library waits for the first
// publication.
void TestRigaDiComando::aperturaSenzaTrasporto() {
    QProcessEnvironment caricatore;
    caricatore.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
    const Esito esito =
        EseguiIn({QStringLiteral("--benchmark-open"), Completo}, {}, {}, {}, Programma, caricatore);
    QCOMPARE(esito.codice, 0);
    QVERIFY2(esito.errori.contains("libQt6Widgets.so"), esito.errori.left(2000).constData());
    for (const char* libreria : {"libcurl.so", "libssl.so", "trasporto.so"}) {
        QVERIFY2(!esito.errori.contains(libreria), libreria);
    }
}

// Without the transfer's library, --publish stops at the transfer with the program's error.
void TestRigaDiComando::trasportoMancante() {
    const QTemporaryDir cartella;
    const QString copia = CopiaSola(cartella);
    QVERIFY(!copia.isEmpty());
    QVERIFY(QDir(cartella.path()).mkpath(QStringLiteral("moduli")));
    QVERIFY(QFile::copy(LibreriaEditor, cartella.filePath(QStringLiteral("moduli/editor.so"))));
    QFile profilo(cartella.filePath(QStringLiteral("profilo.ini")));
    QVERIFY(profilo.open(QIODevice::WriteOnly));
    profilo.write("[pubblicazione]\nprotocollo=ftp\nhost=127.0.0.1\nporta=9\n"
                  "nomefeed=feed.xml\nutente=prova\n");
    profilo.close();
    QProcessEnvironment password;
    password.insert(QStringLiteral("QZTESSAVO_PASSWORD"), QStringLiteral("segreta"));

    const Esito esito = EseguiIn(
        {QStringLiteral("--publish"), Completo, QStringLiteral("--profile"), profilo.fileName()},
        {}, cartella.path(), {}, copia, password);
    QCOMPARE(esito.codice, 1);
    QVERIFY(esito.uscita.isEmpty());
    QCOMPARE(QString::fromUtf8(esito.errori),
             QStringLiteral("Errore n° %1: %2\n")
                     .arg(TabellaErrori::FileNonTrovato)
                     .arg(TabellaErrori::TestoFileNonTrovato(
                         cartella.filePath(QStringLiteral("moduli/trasporto.so")))) +
                 QStringLiteral("È una libreria di QZTessavo: reinstallare il programma.\n"));
}

void TestRigaDiComando::ConfrontaData(const QString& prima, const QString& dopo) const {
    if (prima == dopo) {
        return;
    }
    const QDateTime adesso = QDateTime::currentDateTime().addSecs(1);
    for (const QString& data : {prima, dopo}) {
        QDateTime letta;
        try {
            letta = ClsUTC().ToDate(data);
        } catch (const QzErrore&) {
            QFAIL(qPrintable(QStringLiteral("data cambiata: %1 / %2").arg(prima, dopo)));
        }
        QVERIFY2(letta >= m_inizio && letta <= adesso,
                 qPrintable(QStringLiteral("data cambiata: %1 / %2").arg(prima, dopo)));
    }
}

// The reasons the system gives are in the user's language and character set, as in the window.
void TestRigaDiComando::messaggiDelSistema() {
    const QTemporaryDir radice;
    QVERIFY(radice.isValid());
    const QString localizzazioni = radice.filePath(QStringLiteral("locale"));
    if (!CreaLocalizzazione(localizzazioni, QStringLiteral("UTF-8"))) {
        QSKIP("no Italian locale can be made (localedef and the locales package, which "
              "scripts/install-deps installs)");
    }
    QProcessEnvironment italiano;
    italiano.insert(QStringLiteral("LOCPATH"), localizzazioni);
    italiano.insert(QStringLiteral("LC_ALL"), QStringLiteral("it_IT.UTF-8"));
    // A file where the path wants a folder.
    const Esito esito =
        EseguiIn({QStringLiteral("--resave"), Completo, Completo + QStringLiteral("/a.xml")},
                 QByteArray(), QString(), QString(), Programma, italiano);
    QCOMPARE(esito.codice, 1);
    QVERIFY2(QString::fromUtf8(esito.errori).contains(QStringLiteral("(Non è una directory).\n")),
             esito.errori.constData());
}

void TestRigaDiComando::nomiNonUtf8_data() {
    QTest::addColumn<QByteArray>("comando");
    QTest::addColumn<QByteArray>("uscita");
    QTest::newRow("--dump") << QByteArray("--dump") << QByteArray();
    QTest::newRow("--check") << QByteArray("--check") << QByteArray();
    // The editor's window on the file, as "qztessavo FILE" opens it.
    QTest::newRow("--benchmark-open") << QByteArray("--benchmark-open") << QByteArray();
    QTest::newRow("--resave su out\\xff.xml")
        << QByteArray("--resave") << QByteArray("out\xff.xml");
    QTest::newRow("--export-html su pagina\\xe8.htm")
        << QByteArray("--export-html") << QByteArray("pagina\xe8.htm");
}

// Names in Latin-1 under a Latin-1 locale, bytes that are not UTF-8: the feed is found under its
// name and the file written has exactly the name given, nothing else beside it.
void TestRigaDiComando::nomiNonUtf8() {
    QFETCH(QByteArray, comando);
    QFETCH(QByteArray, uscita);
    QTemporaryDir radice;
    QVERIFY(radice.isValid());
    // QTemporaryDir cannot remove names it cannot decode: the system's bytes are removed.
    const auto pulizia = qScopeGuard([&radice] {
        std::error_code errore;
        std::filesystem::remove_all(QFile::encodeName(radice.path()).constData(), errore);
    });
    const QString localizzazioni = radice.filePath(QStringLiteral("locale"));
    if (!CreaLocalizzazione(localizzazioni, QStringLiteral("ISO-8859-1"))) {
        QSKIP("no Latin-1 locale can be made (localedef and the locales package, which "
              "scripts/install-deps installs)");
    }
    const QList<QByteArray> ambiente = {"LOCPATH=" + QFile::encodeName(localizzazioni),
                                        "LC_ALL=it_IT.ISO-8859-1", "QT_QPA_PLATFORM=offscreen"};
    QProcess mappa;
    QProcessEnvironment variabili = QProcessEnvironment::systemEnvironment();
    variabili.insert(QStringLiteral("LOCPATH"), localizzazioni);
    variabili.insert(QStringLiteral("LC_ALL"), QStringLiteral("it_IT.ISO-8859-1"));
    mappa.setProcessEnvironment(variabili);
    mappa.start(QStringLiteral("locale"), {QStringLiteral("charmap")});
    QVERIFY(mappa.waitForFinished(60000));
    QCOMPARE(mappa.readAllStandardOutput().trimmed(), QByteArray("ISO-8859-1"));

    const QString cartella = radice.filePath(QStringLiteral("feed"));
    QVERIFY(QDir().mkpath(cartella));
    const QByteArray feed = "caf\xe9.xml";
    QFile sorgente(Completo);
    QVERIFY(sorgente.open(QIODevice::ReadOnly));
    const QByteArray contenuto = sorgente.readAll();
    const int descrittore =
        ::open((QFile::encodeName(cartella) + '/' + feed).constData(), O_WRONLY | O_CREAT, 0644);
    QVERIFY(descrittore >= 0);
    QCOMPARE(::write(descrittore, contenuto.constData(), static_cast<size_t>(contenuto.size())),
             static_cast<ssize_t>(contenuto.size()));
    ::close(descrittore);

    QList<QByteArray> argomenti = {comando, feed};
    if (!uscita.isEmpty()) {
        argomenti << uscita;
    }
    const Esito esito = EseguiByte(argomenti, cartella, ambiente);
    QVERIFY2(esito.codice == 0 || (comando == "--check" && esito.codice == 1),
             esito.errori.constData());
    QVERIFY2(!esito.errori.contains("18343"), esito.errori.constData());
    QList<QByteArray> attesi = {feed};
    if (!uscita.isEmpty()) {
        attesi << uscita;
        std::sort(attesi.begin(), attesi.end());
    }
    QCOMPARE(NomiByte(cartella), attesi);
    if (comando == "--dump") {
        QCOMPARE(Json(esito.uscita).value(QStringLiteral("title")).toString(),
                 QStringLiteral("Notizie\r\ndel giorno"));
    } else if (comando == "--resave") {
        QFile scritto;
        const int letto =
            ::open((QFile::encodeName(cartella) + '/' + uscita).constData(), O_RDONLY);
        QVERIFY(letto >= 0);
        QVERIFY(scritto.open(letto, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
        QVERIFY(scritto.readAll().contains("<rss"));
    }
}

QTEST_GUILESS_MAIN(TestRigaDiComando)
#include "TestRigaDiComando.moc"
