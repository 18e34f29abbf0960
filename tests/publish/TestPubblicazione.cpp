// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServerDiProva.h"
#include "publish/ErroreImpronta.h"
#include "publish/Impronta.h"
#include "publish/IndirizziRemoti.h"
#include "publish/SessioneCurl.h"
#include "publish/TrasportoCurl.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <thread>

namespace {

using Protocollo = ProfiloPubblicazione::Protocollo;

const QByteArray VecchioFeed = QByteArrayLiteral("<rss version=\"2.0\"><channel/></rss>\n");
const QByteArray VecchiaPagina = QByteArrayLiteral("<html>vecchia</html>\n");

void RigheProtocolli(bool anchePlain = true, bool ancheImplicito = false) {
    QTest::addColumn<Protocollo>("protocollo");
    if (anchePlain) {
        QTest::newRow("ftp") << Protocollo::Ftp;
    }
    QTest::newRow("ftps") << Protocollo::Ftps;
    if (ancheImplicito) {
        QTest::newRow("ftps-implicito") << Protocollo::FtpsImplicito;
    }
    QTest::newRow("sftp") << Protocollo::Sftp;
    QTest::newRow("webdav") << Protocollo::Webdav;
}

} // namespace

class TestPubblicazione : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pubblica_data() { RigheProtocolli(true, true); }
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
    void motiviDelCertificato_data();
    void motiviDelCertificato();
    void serverCambiato_data() { RigheProtocolli(false); }
    void serverCambiato();

    void passwordConControllo_data() { RigheProtocolli(); }
    void passwordConControllo();
    void dueInsieme_data() { RigheProtocolli(); }
    void dueInsieme();
    void ordineDelleSostituzioni_data();
    void ordineDelleSostituzioni();
    void serverOstile_data();
    void serverOstile();
    void annullaInOgniFase_data();
    void annullaInOgniFase();
    void discoPieno_data();
    void discoPieno();

    void normalizzaImpronta_data();
    void normalizzaImpronta();
    void improntaNonValida();
    void profiloDaFile();
    void profiloRifiutato_data();
    void profiloRifiutato();
    void profiloLetterale_data();
    void profiloLetterale();
    void profiloFileRifiutato_data();
    void profiloFileRifiutato();
    void profiloConListaRifiutato();
    void profiloIndirizzi_data();
    void profiloIndirizzi();

private:
    // Starts the row's server with the old feed and page in its folder; `ostile` puts a
    // misbehaving server in its place.
    bool AvviaServer(const QString& ostile = {});
    QString FileProfilo(const QByteArray& righe);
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
    SessioneCurl::ImpostaLimiti({});
    // The tests of the profile and of the fingerprints need no server, those of misbehaving
    // servers start their own.
    const QByteArray prova(QTest::currentTestFunction());
    if (QTest::currentDataTag() != nullptr && !prova.startsWith("normalizza") &&
        !prova.startsWith("profilo") && prova != "serverOstile" && prova != "annullaInOgniFase" &&
        prova != "discoPieno") {
        QVERIFY2(AvviaServer(), "server not started");
    }
}

void TestPubblicazione::cleanup() {
    m_server.reset();
}

bool TestPubblicazione::AvviaServer(const QString& ostile) {
    QFETCH(Protocollo, protocollo);
    m_server = std::make_unique<ServerDiProva>(protocollo);
    if (ostile.startsWith(QStringLiteral("pieno")) && protocollo != Protocollo::Webdav) {
        m_server->ImpostaDiscoPieno(ostile == QStringLiteral("pieno 552") ? 552 : 452);
    } else if (!ostile.isEmpty()) {
        m_server->ImpostaOstile(ostile);
    }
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
    bool protetta = true;
    const int scaricabile = prctl(PR_GET_DUMPABLE);
    const QStringList pubblicati = trasporto.Pubblica(
        m_server->Profilo(), m_server->Password(),
        {{m_feed, QStringLiteral("feed.xml")}, {m_pagina, QStringLiteral("index.htm")}},
        [&](const QString& nome, qint64 inviati, qint64 totale) {
            // While the password is held, no core dump and no reading of the memory.
            rlimit core{};
            getrlimit(RLIMIT_CORE, &core);
            protetta = protetta && prctl(PR_GET_DUMPABLE) == 0 && core.rlim_cur == 0;
            if (totale > 0 && !visti.contains(nome)) {
                visti << nome;
            }
            if (totale > 0) {
                ultimo = inviati;
            }
            return true;
        });
    QVERIFY(protetta);
    // And as it was once it is let go.
    QCOMPARE(prctl(PR_GET_DUMPABLE), scaricabile);
    QCOMPARE(pubblicati.size(), 2);
    QVERIFY2(pubblicati.at(0).endsWith(QStringLiteral("/feed.xml")), qPrintable(pubblicati.at(0)));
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

    QCOMPARE(trasporto.Elenca(m_server->Profilo(), m_server->Password(), {}),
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

void TestPubblicazione::motiviDelCertificato_data() {
    QTest::addColumn<Protocollo>("protocollo");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QStringList>("motivi");
    // The certificates say "localhost"; the profile names 127.0.0.1.
    const QString nome = QStringLiteral("è intestato a un altro server, non a 127.0.0.1");
    const QString autorita =
        QStringLiteral("non è firmato da un'autorità di certificazione riconosciuta");
    QTest::newRow("ftps, self-signed")
        << Protocollo::Ftps << QString() << QStringList({nome, autorita});
    QTest::newRow("webdav, expired")
        << Protocollo::Webdav << "scaduto" << QStringList({QStringLiteral("è scaduto"), nome});
    QTest::newRow("webdav, not yet valid")
        << Protocollo::Webdav << "futuro"
        << QStringList({QStringLiteral("non è ancora valido"), nome});
}

void TestPubblicazione::motiviDelCertificato() {
    QFETCH(Protocollo, protocollo);
    QFETCH(QString, date);
    QFETCH(QStringList, motivi);
    m_server = std::make_unique<ServerDiProva>(protocollo);
    m_server->ImpostaDateCertificato(date);
    const QString avvio = m_server->Avvia();
    QVERIFY2(avvio.isEmpty(), qPrintable(avvio));
    ProfiloPubblicazione profilo = m_server->Profilo();
    profilo.impronta.clear();
    try {
        TrasportoCurl().Elenca(profilo, m_server->Password(), {});
        QFAIL("a certificate nobody trusts was taken");
    } catch (const ErroreImpronta& errore) {
        // The prompt says why, in the user's words, before the fingerprint.
        for (const QString& motivo : motivi) {
            QVERIFY2(errore.Descrizione().contains(motivo), qPrintable(errore.Descrizione()));
        }
        QVERIFY(errore.Descrizione().contains(errore.Impronta()));
    }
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
    QTest::newRow("page named as the feed") << "nomepagina"
                                            << "feed.xml";
    QTest::newRow("page named as the feed, other case") << "nomepagina"
                                                        << "Feed.XML";
    QTest::newRow("media above the login folder") << "cartellamedia"
                                                  << "audio/../../etc";
    QTest::newRow("command in the media folder") << "cartellamedia"
                                                 << "audio\r\nDELE x";
    QTest::newRow("media address of another protocol") << "indirizzomedia"
                                                       << "ftp://example.org/audio/";
    QTest::newRow("media address without a host") << "indirizzomedia"
                                                  << "audio/";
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
    } else if (chiave == QStringLiteral("cartellamedia")) {
        profilo.cartellaMedia = valore;
    } else if (chiave == QStringLiteral("indirizzomedia")) {
        profilo.indirizzoMedia = valore;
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

void TestPubblicazione::passwordConControllo() {
    // A line break would end the command that carries the password, and start another.
    const QString iniettata = m_server->Password() + QStringLiteral("\r\nDELE feed.xml");
    try {
        TrasportoCurl().Pubblica(m_server->Profilo(), iniettata,
                                 {{m_feed, QStringLiteral("feed.xml")}}, {});
        QFAIL("a password with a line break was sent");
    } catch (const QzErrore& errore) {
        QCOMPARE(errore.Numero(), TabellaErrori::ProfiloNonValido);
        QVERIFY(!Testi(errore).contains(m_server->Password()));
    }
    VerificaVecchiIntatti();
    QVERIFY_THROWS_EXCEPTION(QzErrore, TrasportoCurl().Elenca(m_server->Profilo(), iniettata, {}));
    // Refused before any connection.
    QVERIFY(!m_server->Registro().contains(QStringLiteral("USER")));
    QVERIFY(!m_server->Registro().contains(QStringLiteral("Accepted")));
}

void TestPubblicazione::dueInsieme() {
    // Two publications of different feeds at once, each a few times over, and a reader of the
    // live feed meanwhile.
    const QString cartella = m_server->Cartella();
    std::array<QByteArray, 2> feed;
    std::array<QByteArray, 2> pagine;
    std::array<std::vector<FileDaPubblicare>, 2> file;
    for (size_t i = 0; i < 2; ++i) {
        feed.at(i) = "<rss version=\"2.0\"><channel><title>" + QByteArray::number(int(i)) +
                     "</title>" + QByteArray(300 * 1024, char('a' + i)) + "</channel></rss>\n";
        pagine.at(i) = "<html>" + QByteArray::number(int(i)) + "</html>\n";
        const QString nome = m_radice.filePath(QStringLiteral("insieme%1").arg(i));
        QVERIFY(ScriviFile(nome + QStringLiteral(".xml"), feed.at(i)));
        QVERIFY(ScriviFile(nome + QStringLiteral(".htm"), pagine.at(i)));
        file.at(i) = {{nome + QStringLiteral(".xml"), QStringLiteral("feed.xml")},
                      {nome + QStringLiteral(".htm"), QStringLiteral("index.htm")}};
    }
    std::atomic<bool> finito = false;
    std::atomic<int> mancanti = 0;
    std::atomic<int> rotti = 0;
    std::thread lettore([&] {
        while (!finito) {
            QFile vivo(cartella + QStringLiteral("/feed.xml"));
            if (!vivo.open(QIODevice::ReadOnly)) {
                ++mancanti;
                continue;
            }
            const QByteArray letto = vivo.readAll();
            if (letto != VecchioFeed && letto != feed.at(0) && letto != feed.at(1)) {
                ++rotti;
            }
        }
    });
    std::array<QStringList, 2> esiti;
    std::array<std::thread, 2> pubblicazioni;
    for (size_t i = 0; i < 2; ++i) {
        pubblicazioni.at(i) = std::thread([&, i] {
            for (int volta = 0; volta < 4; ++volta) {
                try {
                    TrasportoCurl().Pubblica(m_server->Profilo(), m_server->Password(), file.at(i),
                                             {});
                    esiti.at(i) << QStringLiteral("ok");
                } catch (const QzErrore& errore) {
                    esiti.at(i) << errore.Descrizione();
                }
            }
        });
    }
    for (std::thread& uno : pubblicazioni) {
        uno.join();
    }
    finito = true;
    lettore.join();

    // Readers were only ever served a whole feed.
    QCOMPARE(rotti.load(), 0);
    const QByteArray ultimo = LeggiFile(cartella + QStringLiteral("/feed.xml"));
    QVERIFY(ultimo == feed.at(0) || ultimo == feed.at(1));
    const QByteArray pagina = LeggiFile(cartella + QStringLiteral("/index.htm"));
    QVERIFY(pagina == pagine.at(0) || pagina == pagine.at(1));
    // Neither left a temporary file of its own behind.
    QCOMPARE(QDir(cartella).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             QStringList({QStringLiteral("feed.xml"), QStringLiteral("index.htm")}));
    // Each rename replaces the feed in one step (over SFTP, OpenSSH's posix-rename): it is
    // never missing, and every run did what it says.
    QCOMPARE(mancanti.load(), 0);
    for (const QStringList& esito : esiti) {
        QCOMPARE(esito, QStringList(4, QStringLiteral("ok")));
    }
}

void TestPubblicazione::ordineDelleSostituzioni_data() {
    QTest::addColumn<Protocollo>("protocollo");
    QTest::addColumn<QString>("bloccato");
    QTest::addColumn<bool>("paginaNuova");
    // A folder in the place of a file: the server cannot rename over it.
    QTest::newRow("ftp, the feed's rename fails") << Protocollo::Ftp << "feed.xml" << true;
    QTest::newRow("ftps, the feed's rename fails") << Protocollo::Ftps << "feed.xml" << true;
    QTest::newRow("ftp, the page's rename fails") << Protocollo::Ftp << "index.htm" << false;
}

void TestPubblicazione::ordineDelleSostituzioni() {
    QFETCH(QString, bloccato);
    QFETCH(bool, paginaNuova);
    const QString cartella = m_server->Cartella();
    QVERIFY(QFile::remove(cartella + u'/' + bloccato));
    QVERIFY(QDir(cartella).mkpath(bloccato + QStringLiteral("/dentro")));
    try {
        TrasportoCurl().Pubblica(
            m_server->Profilo(), m_server->Password(),
            {{m_feed, QStringLiteral("feed.xml")}, {m_pagina, QStringLiteral("index.htm")}}, {});
        QFAIL("published over a folder");
    } catch (const QzErrore& errore) {
        QCOMPARE(errore.Numero(), TabellaErrori::PubblicazioneNonRiuscita);
        // The page goes first, the feed last: a failure leaves either nothing changed or a new
        // page beside the old feed, and the message says which.
        QCOMPARE(errore.Descrizione().contains(QStringLiteral("Pubblicazione incompleta")),
                 paginaNuova);
        if (paginaNuova) {
            QVERIFY2(errore.Descrizione().contains(QStringLiteral("il nuovo index.htm e il "
                                                                  "feed.xml di prima")),
                     qPrintable(errore.Descrizione()));
        }
    }
    if (paginaNuova) {
        QCOMPARE(LeggiFile(cartella + QStringLiteral("/index.htm")), LeggiFile(m_pagina));
    } else {
        QCOMPARE(LeggiFile(cartella + QStringLiteral("/feed.xml")), VecchioFeed);
    }
    QVERIFY(QFileInfo(cartella + u'/' + bloccato).isDir());
    // The temporary file that could not take its place went too.
    QCOMPARE(QDir(cartella).entryList(QDir::Files | QDir::Hidden),
             QStringList({bloccato == QStringLiteral("feed.xml") ? QStringLiteral("index.htm")
                                                                 : QStringLiteral("feed.xml")}));
}

void TestPubblicazione::serverOstile_data() {
    QTest::addColumn<Protocollo>("protocollo");
    QTest::addColumn<QString>("ostile");
    QTest::addColumn<bool>("elenco");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("ftp silent") << Protocollo::Ftp << "muto" << false << "tempo scaduto";
    QTest::newRow("sftp silent") << Protocollo::Sftp << "muto" << false << "tempo scaduto";
    QTest::newRow("webdav silent") << Protocollo::Webdav << "muto" << true << "tempo scaduto";
    QTest::newRow("webdav trickling MOVE")
        << Protocollo::Webdav << "goccia" << false << "tempo scaduto";
    QTest::newRow("webdav endless PROPFIND")
        << Protocollo::Webdav << "elenco" << true << "troppo lungo";
    QTest::newRow("ftp endless LIST") << Protocollo::Ftp << "elenco" << true << "troppo lungo";
}

void TestPubblicazione::serverOstile() {
    QFETCH(QString, ostile);
    QFETCH(bool, elenco);
    QFETCH(QString, atteso);
    QVERIFY2(AvviaServer(ostile), "server not started");
    // The limits of real servers, shortened so that the test does not wait for them.
    SessioneCurl::Limiti limiti;
    limiti.connessioneMs = 1500;
    limiti.rispostaS = 2;
    limiti.durataLentezzaS = 2;
    limiti.totaleMs = 8000;
    limiti.ripulituraMs = 1000;
    SessioneCurl::ImpostaLimiti(limiti);
    QElapsedTimer tempo;
    tempo.start();
    try {
        if (elenco) {
            TrasportoCurl().Elenca(m_server->Profilo(), m_server->Password(), {});
        } else {
            TrasportoCurl().Pubblica(m_server->Profilo(), m_server->Password(),
                                     {{m_feed, QStringLiteral("feed.xml")}}, {});
        }
        QFAIL("a misbehaving server was taken for a working one");
    } catch (const QzErrore& errore) {
        QCOMPARE(errore.Numero(), TabellaErrori::PubblicazioneNonRiuscita);
        QVERIFY2(errore.Descrizione().contains(atteso), qPrintable(Testi(errore)));
        // libcurl's English words are the details, not the message.
        QVERIFY(!errore.Motivo().isEmpty());
        QVERIFY(!errore.Descrizione().contains(errore.Motivo()));
        QVERIFY(!Testi(errore).contains(m_server->Password()));
    }
    // Bounded by the limits, not by the server (whose answers never end).
    QVERIFY2(tempo.elapsed() < 20000, qPrintable(QString::number(tempo.elapsed())));
}

void TestPubblicazione::annullaInOgniFase_data() {
    QTest::addColumn<Protocollo>("protocollo");
    QTest::addColumn<QString>("ostile");
    QTest::addColumn<bool>("elenco");
    QTest::newRow("ftp, connecting") << Protocollo::Ftp << "muto" << false;
    QTest::newRow("ftp, listing") << Protocollo::Ftp << "muto" << true;
    QTest::newRow("sftp, connecting") << Protocollo::Sftp << "muto" << false;
    QTest::newRow("webdav, TLS handshake") << Protocollo::Webdav << "muto" << false;
    QTest::newRow("webdav, MOVE") << Protocollo::Webdav << "goccia" << false;
}

void TestPubblicazione::annullaInOgniFase() {
    QFETCH(QString, ostile);
    QFETCH(bool, elenco);
    QVERIFY2(AvviaServer(ostile), "server not started");
    // The real limits: only the cancel can end the request before them.
    QElapsedTimer tempo;
    tempo.start();
    const Trasporto::Avanzamento annulla = [&tempo](const QString&, qint64, qint64) {
        return tempo.elapsed() < 500;
    };
    try {
        if (elenco) {
            TrasportoCurl().Elenca(m_server->Profilo(), m_server->Password(), annulla);
        } else {
            TrasportoCurl().Pubblica(m_server->Profilo(), m_server->Password(),
                                     {{m_feed, QStringLiteral("feed.xml")}}, annulla);
        }
        QFAIL("the cancelled request went on");
    } catch (const QzErrore& errore) {
        QVERIFY2(errore.EAnnullamento(), qPrintable(Testi(errore)));
    }
    QVERIFY2(tempo.elapsed() < 2500, qPrintable(QString::number(tempo.elapsed())));
}

void TestPubblicazione::discoPieno_data() {
    QTest::addColumn<Protocollo>("protocollo");
    QTest::addColumn<QString>("ostile");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("ftp 452") << Protocollo::Ftp << "pieno"
                             << "Spazio esaurito sul server";
    QTest::newRow("ftp 552") << Protocollo::Ftp << "pieno 552"
                             << "Spazio esaurito sul server";
    QTest::newRow("webdav 507") << Protocollo::Webdav << "pieno"
                                << "Spazio esaurito sul server";
    // A server that keeps part of a file, its disk full without saying so.
    QTest::newRow("webdav, half kept") << Protocollo::Webdav << "corto"
                                       << "Il server";
}

void TestPubblicazione::discoPieno() {
    QFETCH(QString, ostile);
    QFETCH(QString, atteso);
    QVERIFY2(AvviaServer(ostile), "server not started");
    try {
        TrasportoCurl().Pubblica(m_server->Profilo(), m_server->Password(),
                                 {{m_feed, QStringLiteral("feed.xml")}}, {});
        QFAIL("published to a full disk");
    } catch (const QzErrore& errore) {
        QVERIFY2(errore.Descrizione().startsWith(atteso), qPrintable(Testi(errore)));
        if (ostile == QStringLiteral("corto")) {
            QVERIFY2(errore.Descrizione().contains(QStringLiteral("ha ricevuto 540 dei 1080 byte")),
                     qPrintable(errore.Descrizione()));
        }
    }
}

QString TestPubblicazione::FileProfilo(const QByteArray& righe) {
    const QString percorso = m_radice.filePath(QStringLiteral("letterale.ini"));
    return ScriviFile(percorso, "[pubblicazione]\nprotocollo=ftp\nhost=example.org\n"
                                "nomefeed=feed.xml\n" +
                                    righe)
               ? percorso
               : QString();
}

void TestPubblicazione::profiloLetterale_data() {
    QTest::addColumn<QByteArray>("riga");
    QTest::addColumn<QString>("chiave");
    QTest::addColumn<QString>("valore");
    QTest::newRow("comma in the folder") << QByteArray("cartella=/pub/a,b") << "cartella"
                                         << "/pub/a,b";
    QTest::newRow("semicolon in the folder") << QByteArray("cartella=/pub/a;b") << "cartella"
                                             << "/pub/a;b";
    QTest::newRow("comma in the user") << QByteArray("utente=rossi,mario") << "utente"
                                       << "rossi,mario";
    QTest::newRow("spaces around") << QByteArray("utente =  rossi  ") << "utente"
                                   << "rossi";
    QTest::newRow("equals in the value") << QByteArray("cartella=/a=b") << "cartella"
                                         << "/a=b";
    QTest::newRow("utf-8") << QByteArray("cartella=/notizie/citt\xc3\xa0") << "cartella"
                           << QStringLiteral("/notizie/città");
}

void TestPubblicazione::profiloLetterale() {
    QFETCH(QByteArray, riga);
    QFETCH(QString, chiave);
    QFETCH(QString, valore);
    const ProfiloPubblicazione profilo =
        ProfiloPubblicazione::DaFile(FileProfilo("; a comment\n" + riga + '\n'));
    QCOMPARE(chiave == QStringLiteral("cartella") ? profilo.cartella : profilo.utente, valore);
    profilo.Controlla();
}

void TestPubblicazione::profiloFileRifiutato_data() {
    QTest::addColumn<QByteArray>("riga");
    QTest::addColumn<QString>("nominata");
    QTest::newRow("port 0") << QByteArray("porta=0") << "porta";
    QTest::newRow("port beyond") << QByteArray("porta=65536") << "porta";
    QTest::newRow("misspelt key") << QByteArray("cartela=/pub") << "cartela";
    QTest::newRow("key twice") << QByteArray("nomefeed=altro.xml") << "nomefeed";
    QTest::newRow("no equals") << QByteArray("cartella /pub") << "riga 5";
    QTest::newRow("control character") << QByteArray("utente=a\x01") << "utente";
    QTest::newRow("not utf-8") << QByteArray("cartella=/citt\xe0") << "UTF-8";
}

void TestPubblicazione::profiloFileRifiutato() {
    QFETCH(QByteArray, riga);
    QFETCH(QString, nominata);
    try {
        ProfiloPubblicazione::DaFile(FileProfilo(riga + '\n'));
        QFAIL("a profile line that cannot be read literally was accepted");
    } catch (const QzErrore& errore) {
        QCOMPARE(errore.Numero(), TabellaErrori::ProfiloNonValido);
        QVERIFY2(errore.Descrizione().contains(nominata), qPrintable(errore.Descrizione()));
    }
}

void TestPubblicazione::profiloConListaRifiutato() {
    // The editor's own store, edited by hand: Qt reads a comma outside quotes as a list.
    const QString percorso = m_radice.filePath(QStringLiteral("archivio.ini"));
    QVERIFY(ScriviFile(percorso, "[gruppo]\nprotocollo=ftp\nhost=example.org\n"
                                 "nomefeed=feed.xml\ncartella=/pub/a,b\n"));
    QSettings archivio(percorso, QSettings::IniFormat);
    archivio.beginGroup(QStringLiteral("gruppo"));
    try {
        ProfiloPubblicazione::Leggi(archivio);
        QFAIL("a value split at its comma was taken");
    } catch (const QzErrore& errore) {
        QVERIFY2(errore.Descrizione().contains(QStringLiteral("cartella")),
                 qPrintable(errore.Descrizione()));
    }
    // What the editor writes there itself is read back as it was.
    ProfiloPubblicazione profilo;
    profilo.host = QStringLiteral("example.org");
    profilo.nomeFeed = QStringLiteral("feed.xml");
    profilo.cartella = QStringLiteral("/pub/a,b;c");
    profilo.utente = QStringLiteral("rossi,mario");
    profilo.Scrivi(archivio);
    const ProfiloPubblicazione riletto = ProfiloPubblicazione::Leggi(archivio);
    QCOMPARE(riletto.cartella, profilo.cartella);
    QCOMPARE(riletto.utente, profilo.utente);
}

void TestPubblicazione::profiloIndirizzi_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QByteArray>("indirizzo");
    QTest::newRow("name") << "example.org" << QByteArray("ftp://example.org:2121/pub/feed.xml");
    QTest::newRow("international name")
        << QStringLiteral("città.example")
        << QByteArray("ftp://xn--citt-3na.example:2121/pub/feed.xml");
    QTest::newRow("ipv4") << "127.0.0.1" << QByteArray("ftp://127.0.0.1:2121/pub/feed.xml");
    QTest::newRow("ipv6 in brackets") << "[::1]" << QByteArray("ftp://[::1]:2121/pub/feed.xml");
    // Anything after a host would send the login elsewhere.
    QTest::newRow("fragment") << "127.0.0.1#x" << QByteArray();
    QTest::newRow("port") << "127.0.0.1:21" << QByteArray();
    QTest::newRow("bracketed port") << "[::1]:21" << QByteArray();
    QTest::newRow("ipv6 bare") << "::1" << QByteArray();
    QTest::newRow("path") << "example.org/x" << QByteArray();
    QTest::newRow("query") << "example.org?x" << QByteArray();
    QTest::newRow("space") << "example .org" << QByteArray();
    QTest::newRow("line break") << "example.org\r\nUSER x" << QByteArray();
    QTest::newRow("empty label") << "example..org" << QByteArray();
}

void TestPubblicazione::profiloIndirizzi() {
    QFETCH(QString, host);
    QFETCH(QByteArray, indirizzo);
    ProfiloPubblicazione profilo;
    profilo.host = host;
    profilo.porta = 2121;
    profilo.cartella = QStringLiteral("pub");
    profilo.nomeFeed = QStringLiteral("feed.xml");
    if (indirizzo.isEmpty()) {
        try {
            profilo.Controlla();
            QFAIL("a host that is more than a host was accepted");
        } catch (const QzErrore& errore) {
            QVERIFY2(errore.Descrizione().contains(QStringLiteral("host")),
                     qPrintable(errore.Descrizione()));
        }
        return;
    }
    profilo.Controlla();
    QCOMPARE(IndirizziRemoti(profilo).File(profilo.nomeFeed), indirizzo);
}

QTEST_GUILESS_MAIN(TestPubblicazione)
#include "TestPubblicazione.moc"
