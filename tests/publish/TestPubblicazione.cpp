// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServerDiProva.h"
#include "publish/ErroreImpronta.h"
#include "publish/Impronta.h"
#include "publish/IndirizziRemoti.h"
#include "publish/TrasportoCurl.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>

namespace {

using Protocollo = ProfiloPubblicazione::Protocollo;

const QByteArray VecchioFeed = QByteArrayLiteral("<rss version=\"2.0\"><channel/></rss>\n");
const QByteArray VecchiaPagina = QByteArrayLiteral("<html>vecchia</html>\n");

void RigheProtocolli(bool anchePlain = true) {
    QTest::addColumn<Protocollo>("protocollo");
    if (anchePlain) {
        QTest::newRow("ftp") << Protocollo::Ftp;
    }
    QTest::newRow("ftps") << Protocollo::Ftps;
    QTest::newRow("sftp") << Protocollo::Sftp;
    QTest::newRow("webdav") << Protocollo::Webdav;
}

// Everything the program said about a failure, where no password may appear.
QString Testi(const QzErrore& errore) {
    return errore.Descrizione() + u'\n' + errore.Motivo() + u'\n' +
           QString::fromUtf8(errore.what());
}

} // namespace

class TestPubblicazione : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pubblica_data() { RigheProtocolli(); }
    void pubblica();
    void accessoNegato_data() { RigheProtocolli(); }
    void accessoNegato();
    void annullataAMeta_data() { RigheProtocolli(); }
    void annullataAMeta();
    void serverUccisoAMeta_data() { RigheProtocolli(); }
    void serverUccisoAMeta();
    void cartellaMancante_data() { RigheProtocolli(); }
    void cartellaMancante();
    void serverNonConosciuto_data() { RigheProtocolli(false); }
    void serverNonConosciuto();
    void serverCambiato_data() { RigheProtocolli(false); }
    void serverCambiato();

    void normalizzaImpronta_data();
    void normalizzaImpronta();
    void improntaNonValida();
    void profiloDaFile();
    void profiloRifiutato_data();
    void profiloRifiutato();

private:
    // Starts the row's server with the old feed and page in its folder.
    bool AvviaServer();
    std::vector<FileDaPubblicare> FileGrande();
    void VerificaVecchiIntatti();

    QTemporaryDir m_radice;
    std::unique_ptr<ServerDiProva> m_server;
    QString m_feed;
    QString m_pagina;
};

void TestPubblicazione::initTestCase() {
    QVERIFY(m_radice.isValid());
    // The SFTP client key lives in this home; nothing of the user's own is read.
    qputenv("HOME", QFile::encodeName(m_radice.filePath(QStringLiteral("home"))));
    QVERIFY(QDir().mkpath(m_radice.filePath(QStringLiteral("home"))));
    m_feed = QStringLiteral(TESSAVO_FIXTURES "/rss/scritto_a_mano.xml");
    m_pagina = m_radice.filePath(QStringLiteral("pagina.htm"));
    QVERIFY(ScriviFile(m_pagina,
                       QByteArrayLiteral("<html><body>Pagina \xc3\xa8 nuova</body></html>\r\n")));
}

void TestPubblicazione::init() {
    // The tests of the profile and of the fingerprints need no server.
    if (QTest::currentDataTag() != nullptr &&
        !QByteArray(QTest::currentTestFunction()).startsWith("normalizza") &&
        !QByteArray(QTest::currentTestFunction()).startsWith("profilo")) {
        QVERIFY2(AvviaServer(), "server not started");
    }
}

void TestPubblicazione::cleanup() {
    m_server.reset();
}

bool TestPubblicazione::AvviaServer() {
    QFETCH(Protocollo, protocollo);
    m_server = std::make_unique<ServerDiProva>(protocollo);
    const QString errore = m_server->Avvia();
    if (!errore.isEmpty()) {
        qWarning("%s", qPrintable(errore));
        return false;
    }
    return ScriviFile(m_server->Cartella() + QStringLiteral("/feed.xml"), VecchioFeed) &&
           ScriviFile(m_server->Cartella() + QStringLiteral("/index.htm"), VecchiaPagina);
}

std::vector<FileDaPubblicare> TestPubblicazione::FileGrande() {
    const QString grande = m_radice.filePath(QStringLiteral("grande.xml"));
    if (!QFile::exists(grande)) {
        QByteArray dati(24 * 1024 * 1024, '\0');
        QRandomGenerator generatore(18);
        generatore.fillRange(reinterpret_cast<quint32*>(dati.data()), dati.size() / 4);
        ScriviFile(grande, dati);
    }
    return {{grande, QStringLiteral("feed.xml")}, {m_pagina, QStringLiteral("index.htm")}};
}

void TestPubblicazione::VerificaVecchiIntatti() {
    QCOMPARE(LeggiFile(m_server->Cartella() + QStringLiteral("/feed.xml")), VecchioFeed);
    QCOMPARE(LeggiFile(m_server->Cartella() + QStringLiteral("/index.htm")), VecchiaPagina);
}

void TestPubblicazione::pubblica() {
    TrasportoCurl trasporto;
    qint64 ultimo = 0;
    QStringList visti;
    trasporto.Pubblica(
        m_server->Profilo(), m_server->Password(),
        {{m_feed, QStringLiteral("feed.xml")}, {m_pagina, QStringLiteral("index.htm")}},
        [&](const QString& nome, qint64 inviati, qint64) {
            if (!visti.contains(nome)) {
                visti << nome;
            }
            ultimo = inviati;
            return true;
        });
    QCOMPARE(LeggiFile(m_server->Cartella() + QStringLiteral("/feed.xml")), LeggiFile(m_feed));
    QCOMPARE(LeggiFile(m_server->Cartella() + QStringLiteral("/index.htm")), LeggiFile(m_pagina));
    // No temporary or stepped-aside file is left next to them.
    QCOMPARE(QDir(m_server->Cartella()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             QStringList({QStringLiteral("feed.xml"), QStringLiteral("index.htm")}));
    QCOMPARE(visti, QStringList({QStringLiteral("feed.xml"), QStringLiteral("index.htm")}));
    QCOMPARE(ultimo, QFileInfo(m_pagina).size());

    // A second publication replaces the files just written.
    trasporto.Pubblica(m_server->Profilo(), m_server->Password(),
                       {{m_pagina, QStringLiteral("feed.xml")}}, {});
    QCOMPARE(LeggiFile(m_server->Cartella() + QStringLiteral("/feed.xml")), LeggiFile(m_pagina));

    QCOMPARE(trasporto.Elenca(m_server->Profilo(), m_server->Password()),
             QStringList({QStringLiteral("feed.xml"), QStringLiteral("index.htm")}));
}

void TestPubblicazione::accessoNegato() {
    QFETCH(Protocollo, protocollo);
    ProfiloPubblicazione profilo = m_server->Profilo();
    const QString sbagliata = QStringLiteral("non-questa-9f3e");
    // The unprivileged sshd lets in by key only: a user it does not serve is its refusal.
    if (protocollo == Protocollo::Sftp) {
        profilo.utente = QStringLiteral("sconosciuto");
    }
    try {
        TrasportoCurl().Pubblica(profilo, sbagliata, {{m_feed, QStringLiteral("feed.xml")}}, {});
        QFAIL("published with a wrong login");
    } catch (const ErroreImpronta&) {
        QFAIL("the trusted server was refused");
    } catch (const QzErrore& errore) {
        QCOMPARE(errore.Numero(), TabellaErrori::PubblicazioneNonRiuscita);
        QVERIFY2(errore.Descrizione().contains(QStringLiteral("rifiutato l'accesso")),
                 qPrintable(Testi(errore)));
        QVERIFY(!Testi(errore).contains(sbagliata));
        QVERIFY(!Testi(errore).contains(m_server->Password()));
    }
    VerificaVecchiIntatti();
}

void TestPubblicazione::annullataAMeta() {
    std::vector<FileDaPubblicare> file = FileGrande();
    qint64 arrivati = 0;
    try {
        TrasportoCurl().Pubblica(m_server->Profilo(), m_server->Password(), file,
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
    // The temporary file went with the cancel.
    QCOMPARE(QDir(m_server->Cartella()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             QStringList({QStringLiteral("feed.xml"), QStringLiteral("index.htm")}));
}

void TestPubblicazione::serverUccisoAMeta() {
    std::atomic<bool> ucciso = false;
    try {
        TrasportoCurl().Pubblica(m_server->Profilo(), m_server->Password(), FileGrande(),
                                 [&](const QString&, qint64 inviati, qint64 totale) {
                                     if (!ucciso && inviati > totale / 8) {
                                         ucciso = true;
                                         m_server->Uccidi();
                                     }
                                     return true;
                                 });
        QFAIL("the transfer to a dead server succeeded");
    } catch (const QzErrore& errore) {
        QCOMPARE(errore.Numero(), TabellaErrori::PubblicazioneNonRiuscita);
        QVERIFY(!Testi(errore).contains(m_server->Password()));
    }
    QVERIFY(ucciso);
    VerificaVecchiIntatti();
}

void TestPubblicazione::cartellaMancante() {
    ProfiloPubblicazione profilo = m_server->Profilo();
    profilo.cartella += QStringLiteral("/manca");
    try {
        TrasportoCurl().Pubblica(profilo, m_server->Password(),
                                 {{m_feed, QStringLiteral("feed.xml")}}, {});
        QFAIL("published into a missing folder");
    } catch (const QzErrore& errore) {
        QVERIFY2(errore.Descrizione().contains(QStringLiteral("non esiste")),
                 qPrintable(Testi(errore)));
        QVERIFY(errore.Descrizione().contains(profilo.cartella));
    }
    VerificaVecchiIntatti();
}

void TestPubblicazione::serverNonConosciuto() {
    ProfiloPubblicazione profilo = m_server->Profilo();
    profilo.impronta.clear();
    try {
        TrasportoCurl().Pubblica(profilo, m_server->Password(),
                                 {{m_feed, QStringLiteral("feed.xml")}}, {});
        QFAIL("published to a server never trusted");
    } catch (const ErroreImpronta& errore) {
        QCOMPARE(errore.Numero(), TabellaErrori::ServerNonAttendibile);
        QVERIFY(!errore.ECambiata());
        // The fingerprint offered is the one the user can check with ssh-keygen or openssl.
        QCOMPARE(errore.Impronta(), Impronta::Normalizza(m_server->ImprontaStampata()));
        QVERIFY(errore.Descrizione().contains(errore.Impronta()));
    }
    VerificaVecchiIntatti();
    // Refused before the login.
    QVERIFY(!m_server->Registro().contains(QStringLiteral("logged in")));
    QVERIFY(!m_server->Registro().contains(QStringLiteral("Accepted")));

    profilo.impronta = Impronta::Normalizza(m_server->ImprontaStampata());
    TrasportoCurl().Pubblica(profilo, m_server->Password(), {{m_feed, QStringLiteral("feed.xml")}},
                             {});
    QCOMPARE(LeggiFile(m_server->Cartella() + QStringLiteral("/feed.xml")), LeggiFile(m_feed));
}

void TestPubblicazione::serverCambiato() {
    ProfiloPubblicazione profilo = m_server->Profilo();
    profilo.impronta = Impronta::Normalizza(m_server->ImprontaAltra());
    try {
        TrasportoCurl().Pubblica(profilo, m_server->Password(),
                                 {{m_feed, QStringLiteral("feed.xml")}}, {});
        QFAIL("published to a server whose key changed");
    } catch (const ErroreImpronta& errore) {
        QVERIFY(errore.ECambiata());
        QCOMPARE(errore.Impronta(), Impronta::Normalizza(m_server->ImprontaStampata()));
        QVERIFY(errore.Descrizione().contains(profilo.impronta));
    }
    VerificaVecchiIntatti();
    QVERIFY(!m_server->Registro().contains(QStringLiteral("logged in")));
    QVERIFY(!m_server->Registro().contains(QStringLiteral("Accepted")));
}

void TestPubblicazione::normalizzaImpronta_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("impronta");
    const QString ssh = QStringLiteral("SHA256:dyfqCvHBT4xYK71pCb/6CIEnFmgSrxueDZk4Y0ucJ7E");
    const QString hex = QStringLiteral("5F:1A:00:9C:3B:77:E2:10:AB:CD:EF:01:23:45:67:89:98:76:54:"
                                       "32:10:FE:DC:BA:0F:1E:2D:3C:4B:5A:69:78");
    QTest::newRow("ssh-keygen -l")
        << QStringLiteral("256 ") + ssh + QStringLiteral(" root@vm (ED25519)") << ssh;
    QTest::newRow("ssh alone") << ssh << ssh;
    QTest::newRow("ssh padded") << ssh + u'=' << ssh;
    QTest::newRow("openssl 3") << QStringLiteral("sha256 Fingerprint=") + hex << hex;
    QTest::newRow("openssl 1") << QStringLiteral("SHA256 Fingerprint=") + hex.toLower() << hex;
    QTest::newRow("hex alone") << QString(hex).remove(u':').toLower() << hex;
}

void TestPubblicazione::normalizzaImpronta() {
    QFETCH(QString, testo);
    QFETCH(QString, impronta);
    QCOMPARE(Impronta::Normalizza(testo), impronta);
}

void TestPubblicazione::improntaNonValida() {
    for (const QString& testo : {QStringLiteral("MD5:12:34"), QStringLiteral("SHA256:corta"),
                                 QStringLiteral("5F:1A:00")}) {
        QVERIFY_THROWS_EXCEPTION(QzErrore, Impronta::Normalizza(testo));
    }
}

void TestPubblicazione::profiloDaFile() {
    const QString percorso = m_radice.filePath(QStringLiteral("profilo.ini"));
    QVERIFY(ScriviFile(
        percorso,
        QByteArrayLiteral("[pubblicazione]\nprotocollo=sftp\nhost=example.org\nporta=2222\n"
                          "cartella=/var/www/news\nnomefeed=feed.xml\nnomepagina=index.html\n"
                          "utente=redattore\npassivo=false\n"
                          "impronta=256 SHA256:dyfqCvHBT4xYK71pCb/6CIEnFmgSrxueDZk4Y0ucJ7E "
                          "root@vm (ED25519)\n")));
    const ProfiloPubblicazione profilo = ProfiloPubblicazione::DaFile(percorso);
    QCOMPARE(profilo.protocollo, Protocollo::Sftp);
    QCOMPARE(profilo.host, QStringLiteral("example.org"));
    QCOMPARE(profilo.porta, 2222);
    QCOMPARE(profilo.cartella, QStringLiteral("/var/www/news"));
    QCOMPARE(profilo.nomeFeed, QStringLiteral("feed.xml"));
    QCOMPARE(profilo.nomePagina, QStringLiteral("index.html"));
    QCOMPARE(profilo.utente, QStringLiteral("redattore"));
    QCOMPARE(profilo.passivo, false);
    QCOMPARE(profilo.impronta,
             QStringLiteral("SHA256:dyfqCvHBT4xYK71pCb/6CIEnFmgSrxueDZk4Y0ucJ7E"));
    QCOMPARE(IndirizziRemoti(profilo).File(QStringLiteral("feed.xml")),
             QByteArrayLiteral("sftp://example.org:2222/var/www/news/feed.xml"));

    // What the window keeps is the same keys, read back the same.
    QSettings copia(m_radice.filePath(QStringLiteral("copia.ini")), QSettings::IniFormat);
    profilo.Scrivi(copia);
    const ProfiloPubblicazione riletto = ProfiloPubblicazione::Leggi(copia);
    QCOMPARE(riletto.impronta, profilo.impronta);
    QCOMPARE(riletto.porta, profilo.porta);
    QCOMPARE(riletto.passivo, profilo.passivo);

    QVERIFY(ScriviFile(percorso, QByteArrayLiteral("[altro]\nhost=x\n")));
    QVERIFY_THROWS_EXCEPTION(QzErrore, ProfiloPubblicazione::DaFile(percorso));
}

void TestPubblicazione::profiloRifiutato_data() {
    QTest::addColumn<QString>("chiave");
    QTest::addColumn<QString>("valore");
    QTest::newRow("feed in another folder") << "nomefeed"
                                            << "../feed.xml";
    QTest::newRow("command in the feed name") << "nomefeed"
                                              << "feed.xml\r\nDELE index.htm";
    QTest::newRow("command in the page name") << "nomepagina"
                                              << "a\nRNFR x";
    QTest::newRow("no feed name") << "nomefeed"
                                  << "";
    QTest::newRow("parent folder") << "cartella"
                                   << "sito/../../etc";
    QTest::newRow("command in the folder") << "cartella"
                                           << "sito\r\nDELE x";
    QTest::newRow("no host") << "host"
                             << "";
    QTest::newRow("user and host") << "host"
                                   << "utente@example.org";
}

void TestPubblicazione::profiloRifiutato() {
    QFETCH(QString, chiave);
    QFETCH(QString, valore);
    ProfiloPubblicazione profilo;
    profilo.host = QStringLiteral("example.org");
    profilo.nomeFeed = QStringLiteral("feed.xml");
    profilo.utente = QStringLiteral("redattore");
    if (chiave == QStringLiteral("nomefeed")) {
        profilo.nomeFeed = valore;
    } else if (chiave == QStringLiteral("nomepagina")) {
        profilo.nomePagina = valore;
    } else if (chiave == QStringLiteral("cartella")) {
        profilo.cartella = valore;
    } else {
        profilo.host = valore;
    }
    try {
        profilo.Controlla();
        QFAIL("a profile that names another place was accepted");
    } catch (const QzErrore& errore) {
        QCOMPARE(errore.Numero(), TabellaErrori::ProfiloNonValido);
    }
}

QTEST_GUILESS_MAIN(TestPubblicazione)
#include "TestPubblicazione.moc"
