// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServerDiProva.h"
#include "publish/ArchivioProfili.h"
#include "publish/Impronta.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Protocollo = ProfiloPubblicazione::Protocollo;

struct Esito {
    int codice = -1;
    QString uscita;
    QString errori;
};

} // namespace

class TestPubblicaRigaDiComando : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup() { m_server.reset(); }

    void pubblicaConProfilo_data();
    void pubblicaConProfilo();
    void profiloDelFeed();
    void accessoNegato();
    void serverNonConosciuto();
    void senzaPassword();
    void serverCheGocciola();
    void nonUnFeed_data();
    void nonUnFeed();
    void episodioGrandeAMemoriaCostante_data();
    void episodioGrandeAMemoriaCostante();
    void nomeFuoriDallaCartella_data();
    void nomeFuoriDallaCartella();

private:
    void Avvia(Protocollo protocollo, const QString& ostile = {});
    QString FileProfilo(const ProfiloPubblicazione& profilo);
    // With picco, the most memory the program held, in KiB, as the system counts it.
    Esito Esegui(const QStringList& argomenti, const QString& password, qint64* picco = nullptr);
    // A feed of one item whose enclosure is the address given.
    QString FeedConAllegato(const QString& indirizzo, qint64 lunghezza);

    QTemporaryDir m_radice;
    QString m_feed;
    std::unique_ptr<ServerDiProva> m_server;
};

void TestPubblicaRigaDiComando::initTestCase() {
    QVERIFY(m_radice.isValid());
    qputenv("HOME", QFile::encodeName(m_radice.filePath(QStringLiteral("home"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_radice.filePath(QStringLiteral("config"))));
    // No desktop keyring is reached from the tests: a lookup fails at once.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/qztessavo-test");
    QVERIFY(QDir().mkpath(m_radice.filePath(QStringLiteral("home"))));
    m_feed = m_radice.filePath(QStringLiteral("notizie.xml"));
    QVERIFY(QFile::copy(QStringLiteral(TESSAVO_FIXTURES "/rss/scritto_a_mano.xml"), m_feed));
}

void TestPubblicaRigaDiComando::Avvia(Protocollo protocollo, const QString& ostile) {
    m_server = std::make_unique<ServerDiProva>(protocollo);
    if (!ostile.isEmpty()) {
        m_server->ImpostaOstile(ostile);
    }
    const QString errore = m_server->Avvia();
    QVERIFY2(errore.isEmpty(), qPrintable(errore));
}

QString TestPubblicaRigaDiComando::FileProfilo(const ProfiloPubblicazione& profilo) {
    const QString percorso = m_radice.filePath(QStringLiteral("profilo.ini"));
    QFile::remove(percorso);
    QSettings file(percorso, QSettings::IniFormat);
    file.beginGroup(QStringLiteral("pubblicazione"));
    profilo.Scrivi(file);
    file.endGroup();
    file.sync();
    return percorso;
}

Esito TestPubblicaRigaDiComando::Esegui(const QStringList& argomenti, const QString& password,
                                        qint64* picco) {
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("QZTESSAVO_PASSWORD"));
    if (!password.isEmpty()) {
        ambiente.insert(QStringLiteral("QZTESSAVO_PASSWORD"), password);
    }
    processo.setProcessEnvironment(ambiente);
    processo.start(QStringLiteral(TESSAVO_BIN_DIR "/qztessavo"), argomenti);
    Esito esito;
    QElapsedTimer tempo;
    tempo.start();
    bool finito = false;
    while (picco != nullptr && !(finito = processo.waitForFinished(10)) &&
           tempo.elapsed() < 120000) {
        QFile stato(QStringLiteral("/proc/%1/status").arg(processo.processId()));
        if (!stato.open(QIODevice::ReadOnly)) {
            continue;
        }
        for (const QByteArray& riga : stato.readAll().split('\n')) {
            if (riga.startsWith("VmHWM:")) {
                *picco = std::max(*picco, riga.mid(6).trimmed().split(' ').value(0).toLongLong());
            }
        }
    }
    if (!(finito || processo.waitForFinished(120000)) ||
        processo.exitStatus() != QProcess::NormalExit) {
        processo.kill();
        return esito;
    }
    esito.codice = processo.exitCode();
    esito.uscita = QString::fromUtf8(processo.readAllStandardOutput());
    esito.errori = QString::fromUtf8(processo.readAllStandardError());
    return esito;
}

void TestPubblicaRigaDiComando::pubblicaConProfilo_data() {
    QTest::addColumn<Protocollo>("protocollo");
    QTest::newRow("ftp") << Protocollo::Ftp;
    QTest::newRow("ftps") << Protocollo::Ftps;
    QTest::newRow("sftp") << Protocollo::Sftp;
    QTest::newRow("webdav") << Protocollo::Webdav;
    QTest::newRow("s3") << Protocollo::S3;
}

void TestPubblicaRigaDiComando::pubblicaConProfilo() {
    QFETCH(Protocollo, protocollo);
    Avvia(protocollo);
    const QString profilo = FileProfilo(m_server->Profilo());
    const Esito esito = Esegui({QStringLiteral("--publish"), m_feed, QStringLiteral("--page"),
                                QStringLiteral("--profile"), profilo},
                               m_server->Password());
    QVERIFY2(esito.codice == 0, qPrintable(esito.errori));
    QCOMPARE(LeggiFile(m_server->File(QStringLiteral("feed.xml"))), LeggiFile(m_feed));

    // The page is the one the export writes from the same feed.
    const QString esportata = m_radice.filePath(QStringLiteral("esportata.htm"));
    QCOMPARE(Esegui({QStringLiteral("--export-html"), m_feed, esportata}, {}).codice, 0);
    QCOMPARE(LeggiFile(m_server->File(QStringLiteral("index.htm"))), LeggiFile(esportata));
    QVERIFY(esito.uscita.contains(QStringLiteral("Pubblicato: ")));
    QVERIFY(!esito.uscita.contains(m_server->Password()));
    QVERIFY(!esito.errori.contains(m_server->Password()));
    QVERIFY(!LeggiFile(profilo).contains(m_server->Password().toUtf8()));
    // Plain FTP says what it does with the password.
    QCOMPARE(esito.errori.contains(QStringLiteral("in chiaro")), protocollo == Protocollo::Ftp);
}

void TestPubblicaRigaDiComando::profiloDelFeed() {
    Avvia(Protocollo::Ftp);
    ArchivioProfili::Salva(m_feed, m_server->Profilo());
    const Esito esito = Esegui({QStringLiteral("--publish"), m_feed}, m_server->Password());
    QVERIFY2(esito.codice == 0, qPrintable(esito.errori));
    QCOMPARE(LeggiFile(m_server->Cartella() + QStringLiteral("/feed.xml")), LeggiFile(m_feed));
    QVERIFY(!QFile::exists(m_server->Cartella() + QStringLiteral("/index.htm")));
}

void TestPubblicaRigaDiComando::accessoNegato() {
    Avvia(Protocollo::Ftps);
    const QString sbagliata = QStringLiteral("sbagliata-4d1a");
    const Esito esito = Esegui({QStringLiteral("--publish"), m_feed, QStringLiteral("--profile"),
                                FileProfilo(m_server->Profilo())},
                               sbagliata);
    QCOMPARE(esito.codice, 1);
    QVERIFY2(esito.errori.startsWith(QStringLiteral("Errore n° 14501: Il server 127.0.0.1:")),
             qPrintable(esito.errori));
    QVERIFY(esito.errori.contains(QStringLiteral("rifiutato l'accesso")));
    // The server's own words on the second line.
    QVERIFY(esito.errori.contains(QStringLiteral("Risposta del server: 530")));
    QVERIFY(!esito.errori.contains(sbagliata));
    QVERIFY(!esito.uscita.contains(sbagliata));
    QVERIFY(!QFile::exists(m_server->Cartella() + QStringLiteral("/feed.xml")));
}

void TestPubblicaRigaDiComando::serverNonConosciuto() {
    Avvia(Protocollo::Sftp);
    ProfiloPubblicazione profilo = m_server->Profilo();
    profilo.impronta.clear();
    const Esito esito = Esegui(
        {QStringLiteral("--publish"), m_feed, QStringLiteral("--profile"), FileProfilo(profilo)},
        m_server->Password());
    QCOMPARE(esito.codice, 1);
    QVERIFY2(esito.errori.contains(Impronta::Normalizza(m_server->ImprontaStampata())),
             qPrintable(esito.errori));
    QVERIFY(esito.errori.contains(QStringLiteral("chiave impronta")));
    QVERIFY(!QFile::exists(m_server->Cartella() + QStringLiteral("/feed.xml")));
}

void TestPubblicaRigaDiComando::senzaPassword() {
    Avvia(Protocollo::Ftp);
    const Esito esito = Esegui({QStringLiteral("--publish"), m_feed, QStringLiteral("--profile"),
                                FileProfilo(m_server->Profilo())},
                               {});
    QCOMPARE(esito.codice, 1);
    QVERIFY2(esito.errori.contains(QStringLiteral("QZTESSAVO_PASSWORD")), qPrintable(esito.errori));
}

void TestPubblicaRigaDiComando::serverCheGocciola() {
    // A WebDAV server whose answer to MOVE trickles a few bytes a second and never ends: with
    // the program's own limits, --publish gives up within a minute or so, not never.
    Avvia(Protocollo::Webdav, QStringLiteral("goccia"));
    QElapsedTimer tempo;
    tempo.start();
    const Esito esito = Esegui({QStringLiteral("--publish"), m_feed, QStringLiteral("--profile"),
                                FileProfilo(m_server->Profilo())},
                               m_server->Password());
    QCOMPARE(esito.codice, 1);
    QVERIFY2(esito.errori.contains(QStringLiteral("tempo scaduto")), qPrintable(esito.errori));
    QVERIFY2(tempo.elapsed() < 90000, qPrintable(QString::number(tempo.elapsed())));
}

void TestPubblicaRigaDiComando::nonUnFeed_data() {
    QTest::addColumn<QByteArray>("contenuto");
    QTest::newRow("text") << QByteArray("Appunti della riunione, non un feed.\n");
    QTest::newRow("html") << QByteArray("<html><body>pagina</body></html>\n");
    QTest::newRow("rss without channel") << QByteArray("<rss version=\"2.0\"></rss>\n");
}

void TestPubblicaRigaDiComando::nonUnFeed() {
    QFETCH(QByteArray, contenuto);
    Avvia(Protocollo::Ftp);
    // What the editor would refuse to open never goes up as the feed.
    const QString file = m_radice.filePath(QStringLiteral("zz.xml"));
    QVERIFY(ScriviFile(file, contenuto));
    const Esito esito = Esegui({QStringLiteral("--publish"), file, QStringLiteral("--profile"),
                                FileProfilo(m_server->Profilo())},
                               m_server->Password());
    QCOMPARE(esito.codice, 1);
    QVERIFY2(esito.errori.startsWith(QStringLiteral("Errore n° 1834")), qPrintable(esito.errori));
    QCOMPARE(QDir(m_server->Cartella()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

QString TestPubblicaRigaDiComando::FeedConAllegato(const QString& indirizzo, qint64 lunghezza) {
    const QString feed = m_radice.filePath(QStringLiteral("puntate.xml"));
    const QString testo =
        QStringLiteral("<rss version=\"2.0\"><channel><title>Puntate</title><link>"
                       "https://onde.example/</link><description>D</description><item><title>Una"
                       "</title><enclosure url=\"%1\" length=\"%2\" type=\"audio/mpeg\"/></item>"
                       "</channel></rss>\n")
            .arg(indirizzo.toHtmlEscaped(), QString::number(lunghezza));
    return ScriviFile(feed, testo.toUtf8()) ? feed : QString();
}

void TestPubblicaRigaDiComando::episodioGrandeAMemoriaCostante_data() {
    QTest::addColumn<Protocollo>("protocollo");
    QTest::newRow("webdav") << Protocollo::Webdav;
    // S3 also reads the file once beforehand, for the hash its requests are signed with.
    QTest::newRow("s3") << Protocollo::S3;
}

void TestPubblicaRigaDiComando::episodioGrandeAMemoriaCostante() {
    QFETCH(Protocollo, protocollo);
    // Far more than the program may hold: it is read and sent a piece at a time.
    constexpr qint64 Dimensione = qint64{TESSAVO_MEGABYTE_EPISODIO} * 1024 * 1024;
    constexpr qint64 MassimoKiB = TESSAVO_KIB_MASSIMI;
    Avvia(protocollo);
    const QTemporaryDir locale;
    QFile episodio(locale.filePath(QStringLiteral("lunga.mp3")));
    QVERIFY(episodio.open(QIODevice::WriteOnly));
    QVERIFY(episodio.write("ID3") == 3);
    QVERIFY(episodio.resize(Dimensione));
    episodio.close();
    const QString feed =
        FeedConAllegato(QStringLiteral("https://onde.example/audio/lunga.mp3"), Dimensione);
    ProfiloPubblicazione profilo = m_server->Profilo();
    profilo.cartellaMedia = m_server->CartellaMediaRemota();
    profilo.cartellaMediaLocale = locale.path();
    const QString fileProfilo = FileProfilo(profilo);
    const QStringList argomenti{QStringLiteral("--publish"), feed, QStringLiteral("--media"),
                                QStringLiteral("--profile"), fileProfilo};
    qint64 picco = 0;
    const Esito esito = Esegui(argomenti, m_server->Password(), &picco);
    QVERIFY2(esito.codice == 0, qPrintable(esito.errori));
    QVERIFY(picco > 0);
    if (MassimoKiB > 0) {
        QVERIFY2(picco < MassimoKiB, qPrintable(QString::number(picco)));
    }
    const QString caricato = m_server->FileMedia(QStringLiteral("lunga.mp3"));
    QCOMPARE(QFileInfo(caricato).size(), Dimensione);
    const auto hash = [](const QString& percorso) {
        QFile file(percorso);
        QCryptographicHash calcolo(QCryptographicHash::Sha256);
        return file.open(QIODevice::ReadOnly) && calcolo.addData(&file) ? calcolo.result()
                                                                        : QByteArray();
    };
    QCOMPARE(hash(caricato), hash(episodio.fileName()));
    QCOMPARE(esito.uscita.count(QStringLiteral("Pubblicato: ")), 2);
    QCOMPARE(LeggiFile(m_server->File(QStringLiteral("feed.xml"))), LeggiFile(feed));

    // Unchanged since: only the feed goes up again, and the episode stays as it was.
    const QDateTime caricatoAlle = QFileInfo(caricato).lastModified();
    const Esito seconda = Esegui(argomenti, m_server->Password());
    QVERIFY2(seconda.codice == 0, qPrintable(seconda.errori));
    QCOMPARE(seconda.uscita.count(QStringLiteral("Pubblicato: ")), 1);
    QVERIFY(seconda.uscita.contains(QStringLiteral("/feed.xml")));
    QCOMPARE(QFileInfo(caricato).lastModified(), caricatoAlle);
}

void TestPubblicaRigaDiComando::nomeFuoriDallaCartella_data() {
    QTest::addColumn<QString>("indirizzo");
    QTest::newRow("dot dot slash") << QStringLiteral("https://onde.example/a/..%2F..%2Fsegreto");
    QTest::newRow("dot dot") << QStringLiteral("https://onde.example/a/%2E%2E");
    QTest::newRow("slash") << QStringLiteral("https://onde.example/a/b%2Fsegreto");
    QTest::newRow("absolute") << QStringLiteral("https://onde.example/a/%2Fetc%2Fsegreto");
    QTest::newRow("backslash") << QStringLiteral("https://onde.example/a/..%5Csegreto");
}

void TestPubblicaRigaDiComando::nomeFuoriDallaCartella() {
    QFETCH(QString, indirizzo);
    Avvia(Protocollo::Ftp);
    // What the names would reach, were they taken as paths: a file beside the local folder.
    const QTemporaryDir locale;
    QVERIFY(QDir(locale.path()).mkpath(QStringLiteral("media")));
    QVERIFY(ScriviFile(locale.filePath(QStringLiteral("segreto")), "riservato"));
    ProfiloPubblicazione profilo = m_server->Profilo();
    profilo.cartellaMedia = m_server->CartellaMediaRemota();
    profilo.cartellaMediaLocale = locale.filePath(QStringLiteral("media"));
    const Esito esito =
        Esegui({QStringLiteral("--publish"), FeedConAllegato(indirizzo, 9),
                QStringLiteral("--media"), QStringLiteral("--profile"), FileProfilo(profilo)},
               m_server->Password());
    QCOMPARE(esito.codice, 1);
    QVERIFY2(esito.errori.contains(QStringLiteral("porterebbe fuori dalla cartella")),
             qPrintable(esito.errori));
    QCOMPARE(QDir(m_server->Cartella()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(!QFileInfo::exists(m_server->CartellaMedia()));
}

QTEST_GUILESS_MAIN(TestPubblicaRigaDiComando)
#include "TestPubblicaRigaDiComando.moc"
