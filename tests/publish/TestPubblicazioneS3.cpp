// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServerDiProva.h"
#include "publish/ErroreImpronta.h"
#include "publish/ErroreS3.h"
#include "publish/FilePubblicazione.h"
#include "publish/IndirizziRemoti.h"
#include "publish/SessioneCurl.h"
#include "publish/TrasportoCurl.h"
#include "publish/ValoriProfilo.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Protocollo = ProfiloPubblicazione::Protocollo;

// The most memory the process has held since the last call, in KiB.
qint64 PiccoDaUltimaVolta() {
    QFile stato(QStringLiteral("/proc/self/status"));
    qint64 picco = -1;
    if (stato.open(QIODevice::ReadOnly)) {
        for (const QByteArray& riga : stato.readAll().split('\n')) {
            if (riga.startsWith("VmHWM:")) {
                picco = riga.mid(6).trimmed().split(' ').value(0).toLongLong();
            }
        }
    }
    // Starts the peak afresh from what is held now.
    QFile azzera(QStringLiteral("/proc/self/clear_refs"));
    if (!azzera.open(QIODevice::WriteOnly) || azzera.write("5") != 1) {
        return -1;
    }
    return picco;
}

// Publishing to S3-compatible storage: s3rver on 127.0.0.1, which checks every request's
// Signature V4 against the tests' own access key.
class TestPubblicazioneS3 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void pubblica_data();
    void pubblica();
    void nomiDaCodificare();
    void tipoDeiMedia();
    void tipoDelFeed_data();
    void tipoDelFeed();
    void segretoSbagliato();
    void bucketMancante();
    void annullata();
    void grandeAMemoriaCostante();
    void copiaFallita();
    void troppoGrande();
    void certificatoNonAttendibile();
    void erroriDelServizio_data();
    void erroriDelServizio();
    void profilo();
    void profiloRifiutato_data();
    void profiloRifiutato();

private:
    bool AvviaServer(bool https = false, const QString& ostile = {});
    // An object as the server keeps it, and the type it serves it with.
    QByteArray Oggetto(const QString& nome) const;
    QString Tipo(const QString& nome) const;
    QStringList Oggetti() const;
    std::vector<FileDaPubblicare> Prepara(const QString& feed);
    void VerificaVecchiIntatti();

    QTemporaryDir m_radice;
    std::unique_ptr<ServerDiProva> m_server;
    std::unique_ptr<QTemporaryDir> m_preparati;
    QString m_feed;
    QByteArray m_vecchioFeed;
};

void TestPubblicazioneS3::initTestCase() {
    QVERIFY(m_radice.isValid());
    m_feed = QStringLiteral(TESSAVO_FIXTURES "/rss/scritto_a_mano.xml");
}

void TestPubblicazioneS3::cleanup() {
    m_server.reset();
}

bool TestPubblicazioneS3::AvviaServer(bool https, const QString& ostile) {
    m_server = std::make_unique<ServerDiProva>(Protocollo::S3);
    if (https) {
        m_server->ImpostaHttps();
    }
    m_server->ImpostaOstile(ostile);
    const QString avvio = m_server->Avvia();
    if (!avvio.isEmpty()) {
        qWarning("%s", qPrintable(avvio));
        return false;
    }
    // An old feed and page, put there by a first publication.
    const QString vecchio = m_radice.filePath(QStringLiteral("vecchio.xml"));
    m_vecchioFeed = QByteArrayLiteral("<rss version=\"2.0\"><channel/></rss>\n");
    const QString vecchia = m_radice.filePath(QStringLiteral("vecchia.htm"));
    if (!ScriviFile(vecchio, m_vecchioFeed) ||
        !ScriviFile(vecchia, QByteArrayLiteral("<html>vecchia</html>\n"))) {
        return false;
    }
    try {
        TrasportoCurl().Pubblica(
            m_server->Profilo(), m_server->Password(),
            {{vecchio, QStringLiteral("feed.xml")}, {vecchia, QStringLiteral("index.htm")}}, {});
    } catch (const QzErrore& errore) {
        qWarning("%s", qPrintable(Testi(errore)));
        return false;
    }
    return true;
}

QByteArray TestPubblicazioneS3::Oggetto(const QString& nome) const {
    return LeggiFile(m_server->File(nome));
}

QString TestPubblicazioneS3::Tipo(const QString& nome) const {
    return QJsonDocument::fromJson(LeggiFile(m_server->Cartella() + u'/' + nome +
                                             QStringLiteral("._S3rver_metadata.json")))
        .object()
        .value(QStringLiteral("content-type"))
        .toString();
}

QStringList TestPubblicazioneS3::Oggetti() const {
    QStringList nomi;
    const QDir cartella(m_server->Cartella());
    for (const QString& file : cartella.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (file.endsWith(QStringLiteral("._S3rver_object"))) {
            nomi << file.chopped(QStringLiteral("._S3rver_object").size());
        }
    }
    return nomi;
}

std::vector<FileDaPubblicare> TestPubblicazioneS3::Prepara(const QString& feed) {
    m_preparati = std::make_unique<QTemporaryDir>();
    return FilePubblicazione::Prepara(feed, m_server->Profilo(), true, *m_preparati);
}

void TestPubblicazioneS3::VerificaVecchiIntatti() {
    QCOMPARE(Oggetto(QStringLiteral("feed.xml")), m_vecchioFeed);
    QCOMPARE(Oggetto(QStringLiteral("index.htm")), QByteArrayLiteral("<html>vecchia</html>\n"));
    // Nothing temporary is left beside them.
    QCOMPARE(Oggetti(), QStringList({QStringLiteral("feed.xml"), QStringLiteral("index.htm")}));
}

void TestPubblicazioneS3::pubblica_data() {
    QTest::addColumn<bool>("https");
    QTest::newRow("http") << false;
    QTest::newRow("https, trusted certificate") << true;
}

void TestPubblicazioneS3::pubblica() {
    QFETCH(bool, https);
    QVERIFY2(AvviaServer(https), "server not started");
    const std::vector<FileDaPubblicare> file = Prepara(m_feed);
    QStringList visti;
    const QStringList pubblicati =
        TrasportoCurl().Pubblica(m_server->Profilo(), m_server->Password(), file,
                                 [&](const QString& nome, qint64, qint64 totale) {
                                     if (totale > 0 && !visti.contains(nome)) {
                                         visti << nome;
                                     }
                                     return true;
                                 });
    const QString endpoint = m_server->Profilo().Endpoint();
    QCOMPARE(pubblicati, QStringList({endpoint + QStringLiteral("/podcast/sito/feed.xml"),
                                      endpoint + QStringLiteral("/podcast/sito/index.htm")}));
    QCOMPARE(visti, QStringList({QStringLiteral("feed.xml"), QStringLiteral("index.htm")}));
    QCOMPARE(Oggetto(QStringLiteral("feed.xml")), LeggiFile(m_feed));
    QCOMPARE(Tipo(QStringLiteral("feed.xml")),
             QStringLiteral("application/rss+xml; charset=ISO-8859-1"));
    QCOMPARE(Oggetto(QStringLiteral("index.htm")), LeggiFile(file.at(1).locale));
    QCOMPARE(Tipo(QStringLiteral("index.htm")), QStringLiteral("text/html; charset=ISO-8859-1"));
    QCOMPARE(Oggetti(), QStringList({QStringLiteral("feed.xml"), QStringLiteral("index.htm")}));
    QCOMPARE(TrasportoCurl().Elenca(m_server->Profilo(), m_server->Password(), {}),
             QStringList({QStringLiteral("feed.xml"), QStringLiteral("index.htm")}));

    if (!https) {
        // What a listener's program gets from the server, as a reader would ask for it.
        QNetworkAccessManager rete;
        std::unique_ptr<QNetworkReply> risposta(rete.get(QNetworkRequest(QUrl(pubblicati.at(0)))));
        QSignalSpy fine(risposta.get(), &QNetworkReply::finished);
        QVERIFY(fine.wait(10000));
        QCOMPARE(risposta->readAll(), LeggiFile(m_feed));
        QCOMPARE(risposta->header(QNetworkRequest::ContentTypeHeader).toString(),
                 QStringLiteral("application/rss+xml; charset=ISO-8859-1"));
    }
}

void TestPubblicazioneS3::nomiDaCodificare() {
    QVERIFY2(AvviaServer(), "server not started");
    // Each request is signed with its path as S3 encodes it: a wrong escape is a refusal.
    ProfiloPubblicazione profilo = m_server->Profilo();
    profilo.prefisso = QStringLiteral("rubriche/caffè e voci");
    // Not "&" or "+": s3rver reads the source of a copy with a decoding that keeps their escapes.
    const QString nome = QStringLiteral("Puntata 1 – caffè più (bis).mp3");
    TrasportoCurl().Pubblica(profilo, m_server->Password(), {{m_feed, nome}}, {});
    QCOMPARE(TrasportoCurl().Elenca(profilo, m_server->Password(), {}), QStringList({nome}));
    QCOMPARE(LeggiFile(m_server->Cartella() + QStringLiteral("/../rubriche/caffè e voci/") + nome +
                       QStringLiteral("._S3rver_object")),
             LeggiFile(m_feed));
}

void TestPubblicazioneS3::tipoDeiMedia() {
    QVERIFY2(AvviaServer(), "server not started");
    // The types the enclosures made from files name, not the desktop database's aliases.
    const std::vector<std::pair<QString, QString>> attesi{
        {QStringLiteral("puntata.wav"), QStringLiteral("audio/wav")},
        {QStringLiteral("puntata.ogg"), QStringLiteral("audio/ogg")},
        {QStringLiteral("puntata.m4a"), QStringLiteral("audio/x-m4a")},
        {QStringLiteral("copertina.jpg"), QStringLiteral("image/jpeg")}};
    std::vector<FileDaPubblicare> file;
    for (const auto& [nome, tipo] : attesi) {
        file.push_back({m_feed, nome});
    }
    // A type given with the file is the one served, unless it is no type.
    file.push_back(
        {m_feed, QStringLiteral("capitoli.json"), QStringLiteral("application/json+chapters")});
    file.push_back({m_feed, QStringLiteral("trascrizione.vtt"),
                    QStringLiteral("text/vtt\r\nx-amz-acl: public-read-write")});
    TrasportoCurl().Pubblica(m_server->Profilo(), m_server->Password(), file, {});
    for (const auto& [nome, tipo] : attesi) {
        QCOMPARE(Tipo(nome), tipo);
    }
    QCOMPARE(Tipo(QStringLiteral("capitoli.json")), QStringLiteral("application/json+chapters"));
    QCOMPARE(Tipo(QStringLiteral("trascrizione.vtt")), QStringLiteral("text/vtt"));
}

void TestPubblicazioneS3::tipoDelFeed_data() {
    QTest::addColumn<QByteArray>("dichiarazione");
    QTest::addColumn<QString>("tipo");
    QTest::newRow("Latin-1") << QByteArrayLiteral(
                                    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n")
                             << "application/rss+xml; charset=ISO-8859-1";
    QTest::newRow("UTF-8") << QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n")
                           << "application/rss+xml; charset=utf-8";
    QTest::newRow("no declaration") << QByteArray() << "application/rss+xml; charset=UTF-8";
}

void TestPubblicazioneS3::tipoDelFeed() {
    QFETCH(QByteArray, dichiarazione);
    QFETCH(QString, tipo);
    const QString feed = m_radice.filePath(QStringLiteral("tipo.xml"));
    QVERIFY(ScriviFile(
        feed, dichiarazione + QByteArrayLiteral("<rss version=\"2.0\"><channel><title>Uno</title>"
                                                "<link>https://example.org/</link><description>d"
                                                "</description><item><title>a</title></item>"
                                                "</channel></rss>\n")));
    ProfiloPubblicazione profilo;
    profilo.nomeFeed = QStringLiteral("feed.xml");
    profilo.nomePagina = QStringLiteral("index.htm");
    const QTemporaryDir cartella;
    const std::vector<FileDaPubblicare> file =
        FilePubblicazione::Prepara(feed, profilo, true, cartella);
    QCOMPARE(file.at(0).tipo, tipo);
    QCOMPARE(file.at(1).tipo, QStringLiteral("text/html; charset=ISO-8859-1"));
}

void TestPubblicazioneS3::segretoSbagliato() {
    QVERIFY2(AvviaServer(), "server not started");
    const QString sbagliato = QStringLiteral("non-questo-4d2a");
    try {
        TrasportoCurl().Pubblica(m_server->Profilo(), sbagliato, Prepara(m_feed), {});
        QFAIL("published with a wrong secret");
    } catch (const QzErrore& errore) {
        QCOMPARE(errore.Numero(), TabellaErrori::PubblicazioneNonRiuscita);
        QVERIFY2(errore.Descrizione().contains(QStringLiteral("chiave segreta non sono validi")),
                 qPrintable(Testi(errore)));
        QVERIFY2(errore.Motivo().contains(QStringLiteral("SignatureDoesNotMatch")),
                 qPrintable(Testi(errore)));
        QVERIFY(!Testi(errore).contains(sbagliato));
        QVERIFY(!Testi(errore).contains(m_server->Password()));
    }
    VerificaVecchiIntatti();
}

void TestPubblicazioneS3::bucketMancante() {
    QVERIFY2(AvviaServer(), "server not started");
    ProfiloPubblicazione profilo = m_server->Profilo();
    profilo.bucket = QStringLiteral("manca");
    try {
        TrasportoCurl().Pubblica(profilo, m_server->Password(), Prepara(m_feed), {});
        QFAIL("published into a missing bucket");
    } catch (const QzErrore& errore) {
        QVERIFY2(errore.Descrizione().startsWith(QStringLiteral("Il bucket \"manca\" non esiste")),
                 qPrintable(Testi(errore)));
    }
    VerificaVecchiIntatti();
}

void TestPubblicazioneS3::annullata() {
    QVERIFY2(AvviaServer(), "server not started");
    const QString grande = m_radice.filePath(QStringLiteral("grande.xml"));
    QByteArray dati(24 * 1024 * 1024, '\0');
    QRandomGenerator(26).fillRange(reinterpret_cast<quint32*>(dati.data()), dati.size() / 4);
    QVERIFY(ScriviFile(grande, dati));
    qint64 arrivati = 0;
    try {
        TrasportoCurl().Pubblica(
            m_server->Profilo(), m_server->Password(),
            {{grande, QStringLiteral("feed.xml")}, {m_feed, QStringLiteral("index.htm")}},
            [&](const QString&, qint64 inviati, qint64 totale) {
                arrivati = inviati;
                return inviati < totale / 8;
            });
        QFAIL("the cancelled transfer went on");
    } catch (const QzErrore& errore) {
        QVERIFY2(errore.EAnnullamento(), qPrintable(Testi(errore)));
    }
    QVERIFY(arrivati > 0);
    VerificaVecchiIntatti();
}

void TestPubblicazioneS3::grandeAMemoriaCostante() {
    QVERIFY2(AvviaServer(), "server not started");
    // Far more than the process may hold: hashed and sent a piece at a time.
    constexpr qint64 Dimensione = 256 * 1024 * 1024;
    QFile episodio(m_radice.filePath(QStringLiteral("episodio.mp3")));
    QVERIFY(episodio.open(QIODevice::WriteOnly) && episodio.write("ID3") == 3 &&
            episodio.resize(Dimensione));
    episodio.close();
    QVERIFY(PiccoDaUltimaVolta() > 0);
    const qint64 prima = PiccoDaUltimaVolta();
    TrasportoCurl().Pubblica(m_server->Profilo(), m_server->Password(),
                             {{episodio.fileName(), QStringLiteral("episodio.mp3")}}, {});
    const qint64 crescita = PiccoDaUltimaVolta() - prima;
    QVERIFY2(crescita < 32 * 1024, qPrintable(QString::number(crescita)));
    QCOMPARE(QFileInfo(m_server->File(QStringLiteral("episodio.mp3"))).size(), Dimensione);
    QCOMPARE(Tipo(QStringLiteral("episodio.mp3")), QStringLiteral("audio/mpeg"));
    episodio.remove();
}

void TestPubblicazioneS3::copiaFallita() {
    QVERIFY2(AvviaServer(false, QStringLiteral("copia")), "server not started");
    try {
        TrasportoCurl().Pubblica(m_server->Profilo(), m_server->Password(), Prepara(m_feed), {});
        QFAIL("a copy that failed was taken for done");
    } catch (const QzErrore& errore) {
        QVERIFY2(errore.Descrizione().contains(QStringLiteral("non è al momento in grado")),
                 qPrintable(Testi(errore)));
        QVERIFY(errore.Motivo().contains(QStringLiteral("InternalError")));
    }
    VerificaVecchiIntatti();
}

void TestPubblicazioneS3::troppoGrande() {
    QVERIFY2(AvviaServer(), "server not started");
    // A sparse file: its size is what is looked at, before a byte is read.
    QFile grande(m_radice.filePath(QStringLiteral("oltre5GB.mp3")));
    QVERIFY(grande.open(QIODevice::WriteOnly) && grande.resize(5LL * 1024 * 1024 * 1024 + 1));
    grande.close();
    try {
        TrasportoCurl().Pubblica(m_server->Profilo(), m_server->Password(),
                                 {{m_feed, QStringLiteral("feed.xml")},
                                  {grande.fileName(), QStringLiteral("oltre5GB.mp3")}},
                                 {});
        QFAIL("a file over 5 GB was sent");
    } catch (const QzErrore& errore) {
        QVERIFY2(errore.Descrizione().contains(QStringLiteral("supera i 5 GB")),
                 qPrintable(Testi(errore)));
    }
    grande.remove();
    VerificaVecchiIntatti();
}

void TestPubblicazioneS3::certificatoNonAttendibile() {
    QVERIFY2(AvviaServer(true), "server not started");
    ProfiloPubblicazione profilo = m_server->Profilo();
    profilo.impronta.clear();
    // Signed by nobody the system trusts: refused before anything is sent, until trusted.
    QVERIFY_THROWS_EXCEPTION(ErroreImpronta, TrasportoCurl().Pubblica(profilo, m_server->Password(),
                                                                      Prepara(m_feed), {}));
    profilo.impronta = m_server->ImprontaAltra();
    try {
        TrasportoCurl().Pubblica(profilo, m_server->Password(), Prepara(m_feed), {});
        QFAIL("published to a server whose certificate changed");
    } catch (const ErroreImpronta& errore) {
        QVERIFY(errore.ECambiata());
    }
    VerificaVecchiIntatti();
}

void TestPubblicazioneS3::erroriDelServizio_data() {
    QTest::addColumn<QByteArray>("corpo");
    QTest::addColumn<QString>("descrizione");
    const auto errore = [](const char* codice) {
        return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Error><Code>") +
               codice +
               QByteArrayLiteral("</Code><Message>As the service puts it</Message>"
                                 "<RequestId>4442587FB7D0A2F9</RequestId></Error>");
    };
    QTest::newRow("wrong secret")
        << errore("SignatureDoesNotMatch")
        << "Il server %1 ha rifiutato l'accesso: l'ID della chiave di accesso o la chiave segreta "
           "non sono validi.";
    QTest::newRow("unknown access key")
        << errore("InvalidAccessKeyId")
        << "Il server %1 ha rifiutato l'accesso: l'ID della chiave di accesso o la chiave segreta "
           "non sono validi.";
    QTest::newRow("no permission")
        << errore("AccessDenied")
        << "Il server %1 ha rifiutato l'accesso: la chiave di accesso "
           "non ha il permesso di scrivere %2 nel bucket \"il-podcast\".";
    QTest::newRow("no bucket") << errore("NoSuchBucket")
                               << "Il bucket \"il-podcast\" non esiste sul server %1.";
    QTest::newRow("other region") << errore("AuthorizationHeaderMalformed")
                                  << "Il bucket \"il-podcast\" del server %1 non è nella regione "
                                     "\"eu-south-1\": indicare la sua nella chiave regione.";
    QTest::newRow("clock") << errore("RequestTimeTooSkewed")
                           << "L'orologio di questo computer e quello del server %1 non "
                              "concordano: controllare data e ora del sistema.";
    QTest::newRow("changed on the way")
        << errore("XAmzContentSHA256Mismatch")
        << "Il server %1 non ha ricevuto %2 come è stato inviato: il file è cambiato durante "
           "l'invio o la connessione lo ha alterato.";
    QTest::newRow("a code of its own") << errore("XNuovoCodice") << "";
    QTest::newRow("a copy's result, no error")
        << QByteArrayLiteral("<CopyObjectResult><ETag>x</ETag></CopyObjectResult>") << "";
}

void TestPubblicazioneS3::erroriDelServizio() {
    QFETCH(QByteArray, corpo);
    QFETCH(QString, descrizione);
    ProfiloPubblicazione profilo;
    profilo.bucket = QStringLiteral("il-podcast");
    profilo.regione = QStringLiteral("eu-south-1");
    const ErroreS3 errore = ErroreS3::DaRisposta(corpo);
    QCOMPARE(errore.Descrizione(profilo), descrizione);
    if (corpo.startsWith("<CopyObjectResult>")) {
        QVERIFY(!errore.Presente());
        return;
    }
    // The details keep the service's code and words, and nothing else of the body.
    QCOMPARE(errore.Dettagli(), QStringLiteral("Codice S3: ") + errore.Codice() +
                                    QStringLiteral(". As the service puts it"));
}

void TestPubblicazioneS3::profilo() {
    const ProfiloPubblicazione profilo = ProfiloPubblicazione::DaValori(ValoriProfilo::DaTesto(
        QByteArrayLiteral("[pubblicazione]\nprotocollo=s3\nendpoint=https://s3.example.org:9000\n"
                          "regione=eu-south-1\nbucket=il-podcast\nprefisso=/rubriche/caffè e "
                          "voci/\nnomefeed=feed.xml\nutente=AKIAESEMPIO\n"),
        QStringLiteral("pubblicazione")));
    profilo.Controlla();
    QCOMPARE(profilo.NomeServer(), QStringLiteral("s3.example.org:9000"));
    QCOMPARE(profilo.ChiavePortachiavi(), QStringLiteral("s3://AKIAESEMPIO@s3.example.org:9000"));
    QVERIFY(profilo.UsaTls());
    // Path style, each part encoded as S3 signs it.
    QCOMPARE(IndirizziRemoti(profilo).File(QStringLiteral("feed.xml")),
             QByteArrayLiteral("https://s3.example.org:9000/il-podcast/rubriche/caff%C3%A8%20e%20"
                               "voci/feed.xml"));

    // The window keeps the same keys, and reads them back the same.
    QSettings copia(m_radice.filePath(QStringLiteral("copia.ini")), QSettings::IniFormat);
    profilo.Scrivi(copia);
    const ProfiloPubblicazione riletto = ProfiloPubblicazione::Leggi(copia);
    QCOMPARE(riletto.Endpoint(), QStringLiteral("https://s3.example.org:9000"));
    QCOMPARE(riletto.regione, profilo.regione);
    QCOMPARE(riletto.bucket, profilo.bucket);
    QCOMPARE(riletto.prefisso, profilo.prefisso);

    const ProfiloPubblicazione chiaro = ProfiloPubblicazione::DaValori(
        {{QStringLiteral("protocollo"), QStringLiteral("s3")},
         {QStringLiteral("endpoint"), QStringLiteral("http://[::1]")}});
    QVERIFY(!chiaro.UsaTls());
    QCOMPARE(chiaro.NomeServer(), QStringLiteral("[::1]:80"));
    QCOMPARE(chiaro.RegioneEffettiva(), QStringLiteral("us-east-1"));
}

void TestPubblicazioneS3::profiloRifiutato_data() {
    QTest::addColumn<QString>("chiave");
    QTest::addColumn<QString>("valore");
    QTest::addColumn<QString>("nominata");
    QTest::newRow("endpoint with a bucket") << "endpoint"
                                            << "https://s3.example.org/il-podcast"
                                            << "endpoint";
    QTest::newRow("endpoint with a login") << "endpoint"
                                           << "https://chiave:segreto@s3.example.org"
                                           << "endpoint";
    QTest::newRow("endpoint of another protocol") << "endpoint"
                                                  << "ftp://s3.example.org"
                                                  << "endpoint";
    QTest::newRow("no endpoint") << "endpoint"
                                 << ""
                                 << "endpoint";
    QTest::newRow("host beside the endpoint") << "host"
                                              << "altro.example.org"
                                              << "endpoint";
    QTest::newRow("bucket with a slash") << "bucket"
                                         << "il-podcast/altro"
                                         << "bucket";
    QTest::newRow("no bucket") << "bucket"
                               << ""
                               << "bucket";
    QTest::newRow("region that changes the signature") << "regione"
                                                       << "eu-south-1:iam"
                                                       << "regione";
    QTest::newRow("prefix above the bucket") << "prefisso"
                                             << "rubriche/../.."
                                             << "prefisso";
    QTest::newRow("no access key") << "utente"
                                   << ""
                                   << "utente";
}

void TestPubblicazioneS3::profiloRifiutato() {
    QFETCH(QString, chiave);
    QFETCH(QString, valore);
    QFETCH(QString, nominata);
    ValoriProfilo::Valori valori{
        {QStringLiteral("protocollo"), QStringLiteral("s3")},
        {QStringLiteral("endpoint"), QStringLiteral("https://s3.example.org")},
        {QStringLiteral("bucket"), QStringLiteral("il-podcast")},
        {QStringLiteral("nomefeed"), QStringLiteral("feed.xml")},
        {QStringLiteral("utente"), QStringLiteral("AKIAESEMPIO")}};
    valori.insert(chiave, valore);
    try {
        ProfiloPubblicazione::DaValori(valori).Controlla();
        QFAIL("an S3 profile that cannot be used was accepted");
    } catch (const QzErrore& errore) {
        QCOMPARE(errore.Numero(), TabellaErrori::ProfiloNonValido);
        QVERIFY2(errore.Descrizione().contains(QStringLiteral("chiave ") + nominata),
                 qPrintable(errore.Descrizione()));
    }
}

QTEST_GUILESS_MAIN(TestPubblicazioneS3)
#include "TestPubblicazioneS3.moc"
