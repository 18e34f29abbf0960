// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialoghiScriptati.h"
#include "FeedLetto.h"
#include "PortachiaviFinto.h"
#include "ServerDiProva.h"
#include "format/clsFeedRss.h"
#include "platform/ImpostazioniUtente.h"
#include "publish/ArchivioProfili.h"
#include "publish/Impronta.h"
#include "publish/Portachiavi.h"
#include "publish/TrasportoCurl.h"
#include "ui/main/FrmMain.h"
#include "ui/publish/ComandiPubblicazione.h"
#include "ui/publish/FrmImpostazioniPubblicazione.h"
#include "ui/publish/FrmProgressoPubblicazione.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

using Protocollo = ProfiloPubblicazione::Protocollo;

const QByteArray VecchioFeed = QByteArrayLiteral("<rss version=\"2.0\"><channel/></rss>\n");

} // namespace

class TestComandiPubblicazione : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pubblicaDallaFinestra_data();
    void pubblicaDallaFinestra();
    void finestraReattivaEAnnullata();
    void chiaveCambiataRifiutata();
    void passwordChiestaSenzaPortachiavi();
    void impostazioniEProvaConnessione();
    void impostazioniS3();
    void senzaTrasportoNessunaPubblicazione();
    void chiusuraDuranteIlTrasferimento();
    void provaConnessioneAnnullata();

private:
    void Avvia(Protocollo protocollo, qint64 limite = 0, const QString& ostile = {});
    void Attiva(const QString& voce) const;
    // Everything the program showed the user, where no password may appear.
    QString TuttiITesti() const;

    QTemporaryDir m_radice;
    QString m_feed;
    PortachiaviFinto m_portachiavi;
    std::unique_ptr<ServerDiProva> m_server;
    std::unique_ptr<DialoghiScriptati> m_dialoghi;
    std::unique_ptr<FrmMain> m_finestra;
};

void TestComandiPubblicazione::initTestCase() {
    QVERIFY(m_radice.isValid());
    qputenv("HOME", QFile::encodeName(m_radice.filePath(QStringLiteral("home"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_radice.filePath(QStringLiteral("config"))));
    QVERIFY(QDir().mkpath(m_radice.filePath(QStringLiteral("home"))));
    Portachiavi::Imposta(&m_portachiavi);
}

void TestComandiPubblicazione::init() {
    m_portachiavi.disponibile = true;
    m_portachiavi.voci.clear();
    ComandiPubblicazione::ImpostaRichiestaPassword([](const QString& server) {
        QTest::qFail(qPrintable(QStringLiteral("password chiesta per ") + server), __FILE__,
                     __LINE__);
        return std::optional<QString>();
    });
    m_feed = m_radice.filePath(QString::fromLatin1(QTest::currentTestFunction()) +
                               QStringLiteral(".xml"));
    QFile::remove(m_feed);
    QVERIFY(QFile::copy(QStringLiteral(TESSAVO_FIXTURES "/rss/scritto_a_mano.xml"), m_feed));
    QFile::setPermissions(m_feed, QFile::ReadOwner | QFile::WriteOwner);
    m_dialoghi = std::make_unique<DialoghiScriptati>();
    m_finestra = std::make_unique<FrmMain>([] { return std::make_unique<TrasportoCurl>(); });
    QVERIFY(m_finestra->ApriDocumento(m_feed));
}

void TestComandiPubblicazione::cleanup() {
    m_finestra.reset();
    QCOMPARE(m_dialoghi->RisposteInAttesa(), 0);
    m_dialoghi.reset();
    m_server.reset();
    Portachiavi::Imposta(&m_portachiavi);
}

void TestComandiPubblicazione::Avvia(Protocollo protocollo, qint64 limite, const QString& ostile) {
    m_server = std::make_unique<ServerDiProva>(protocollo, limite);
    if (!ostile.isEmpty()) {
        m_server->ImpostaOstile(ostile);
    }
    const QString errore = m_server->Avvia();
    QVERIFY2(errore.isEmpty(), qPrintable(errore));
    QVERIFY(ScriviFile(m_server->Cartella() + QStringLiteral("/feed.xml"), VecchioFeed));
}

void TestComandiPubblicazione::Attiva(const QString& voce) const {
    QAction* azione = m_finestra->findChild<QAction*>(voce);
    QVERIFY(azione != nullptr);
    azione->trigger();
}

QString TestComandiPubblicazione::TuttiITesti() const {
    QString testi;
    for (const DialoghiScriptati::Box& box : m_dialoghi->Box_()) {
        testi += box.titolo + u'\n' + box.testo + u'\n' + box.dettaglio + u'\n';
    }
    return testi;
}

void TestComandiPubblicazione::pubblicaDallaFinestra_data() {
    QTest::addColumn<Protocollo>("protocollo");
    QTest::newRow("ftp") << Protocollo::Ftp;
    QTest::newRow("ftps") << Protocollo::Ftps;
    QTest::newRow("sftp") << Protocollo::Sftp;
    QTest::newRow("webdav") << Protocollo::Webdav;
}

void TestComandiPubblicazione::pubblicaDallaFinestra() {
    QFETCH(Protocollo, protocollo);
    Avvia(protocollo);
    ProfiloPubblicazione profilo = m_server->Profilo();
    // Never seen before: its fingerprint is shown and trusted by the user.
    profilo.impronta.clear();
    ArchivioProfili::Salva(m_feed, profilo);
    m_portachiavi.voci.insert(profilo.ChiavePortachiavi(), m_server->Password());
    if (protocollo != Protocollo::Ftp) {
        m_dialoghi->AccodaRisposta(RispostaMessaggio::Si);
    }
    m_dialoghi->AccodaRisposta(RispostaMessaggio::Ok);

    QAction* pulsante = nullptr;
    for (QAction* azione :
         m_finestra->findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions()) {
        if (azione->data().toString() == QStringLiteral("publish")) {
            pulsante = azione;
        }
    }
    QVERIFY(pulsante != nullptr);
    pulsante->trigger();

    QCOMPARE(LeggiFile(m_server->Cartella() + QStringLiteral("/feed.xml")), LeggiFile(m_feed));
    const FeedLetto feed = FeedLetto::Da(m_feed);
    const QString pagina = m_radice.filePath(QStringLiteral("attesa.htm"));
    clsFeedRss().CreaDocumentoHTML(pagina, feed.header, feed.image, feed.items);
    QCOMPARE(LeggiFile(m_server->Cartella() + QStringLiteral("/index.htm")), LeggiFile(pagina));

    const QList<DialoghiScriptati::Box>& box = m_dialoghi->Box_();
    QCOMPARE(box.constLast().titolo, QStringLiteral("Pubblica"));
    if (protocollo != Protocollo::Ftp) {
        const QString stampata = Impronta::Normalizza(m_server->ImprontaStampata());
        QCOMPARE(box.constFirst().titolo, QStringLiteral("Server non verificato"));
        QVERIFY(box.constFirst().testo.contains(stampata));
        QCOMPARE(ArchivioProfili::Leggi(m_feed)->impronta, stampata);
    }
    QVERIFY(!TuttiITesti().contains(m_server->Password()));
    QVERIFY(
        !LeggiFile(ImpostazioniUtente::PercorsoArchivio()).contains(m_server->Password().toUtf8()));
    QVERIFY(!m_finestra->DocumentoModificato());
}

void TestComandiPubblicazione::finestraReattivaEAnnullata() {
    // A feed of some megabytes to a server that reads 2 MB a second.
    QByteArray grande = LeggiFile(m_feed);
    const QByteArray riempitivo(6 * 1024 * 1024, ' ');
    grande.insert(grande.indexOf("<channel>") + 9, riempitivo);
    QVERIFY(ScriviFile(m_feed, grande));
    Avvia(Protocollo::Ftp, 2 * 1024 * 1024);
    ProfiloPubblicazione profilo = m_server->Profilo();
    profilo.nomePagina.clear();
    ArchivioProfili::Salva(m_feed, profilo);
    m_portachiavi.voci.insert(profilo.ChiavePortachiavi(), m_server->Password());

    int battiti = 0;
    QStringList letture;
    QTimer orologio;
    connect(&orologio, &QTimer::timeout, this, [&] {
        ++battiti;
        auto* dialogo = m_finestra->findChild<FrmProgressoPubblicazione*>();
        if (dialogo == nullptr) {
            return;
        }
        const QString byte = dialogo->findChild<QLabel*>(QStringLiteral("lblByte"))->text();
        if (!byte.isEmpty() && !letture.contains(byte)) {
            letture << byte;
        }
        // While the server is still reading, the user cancels.
        if (battiti > 10) {
            dialogo->findChild<QPushButton*>(QStringLiteral("cmdAnnulla"))->click();
        }
    });
    orologio.start(20);
    Attiva(QStringLiteral("mnPubblica"));
    orologio.stop();

    // The window went on handling events while the upload ran, and showed its progress.
    QVERIFY2(battiti > 10, qPrintable(QString::number(battiti)));
    QVERIFY2(!letture.isEmpty(), qPrintable(QString::number(battiti)));
    QVERIFY(letture.constFirst().endsWith(QStringLiteral(" byte")));
    // A cancel is no error: no box, the old file and only it on the server.
    QVERIFY2(m_dialoghi->Box_().isEmpty(), qPrintable(letture.join(u'|')));
    QCOMPARE(LeggiFile(m_server->Cartella() + QStringLiteral("/feed.xml")), VecchioFeed);
    QCOMPARE(QDir(m_server->Cartella()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("feed.xml")});
    QCOMPARE(LeggiFile(m_feed), grande);
    QVERIFY(!m_finestra->DocumentoModificato());
}

void TestComandiPubblicazione::chiaveCambiataRifiutata() {
    Avvia(Protocollo::Sftp);
    ProfiloPubblicazione profilo = m_server->Profilo();
    profilo.impronta = Impronta::Normalizza(m_server->ImprontaAltra());
    ArchivioProfili::Salva(m_feed, profilo);
    m_portachiavi.voci.insert(profilo.ChiavePortachiavi(), m_server->Password());
    m_dialoghi->AccodaRisposta(RispostaMessaggio::Ok);
    Attiva(QStringLiteral("mnPubblica"));

    const DialoghiScriptati::Box box = m_dialoghi->Box_().constLast();
    QCOMPARE(box.titolo, QStringLiteral("Errore n° 14504"));
    QCOMPARE(box.icona, IconaMessaggio::Critico);
    QVERIFY(box.testo.contains(Impronta::Normalizza(m_server->ImprontaStampata())));
    // The trusted fingerprint stays: a changed key is never taken on.
    QCOMPARE(ArchivioProfili::Leggi(m_feed)->impronta, profilo.impronta);
    QCOMPARE(LeggiFile(m_server->Cartella() + QStringLiteral("/feed.xml")), VecchioFeed);
}

void TestComandiPubblicazione::passwordChiestaSenzaPortachiavi() {
    Avvia(Protocollo::Webdav);
    ArchivioProfili::Salva(m_feed, m_server->Profilo());
    m_portachiavi.disponibile = false;
    int richieste = 0;
    ComandiPubblicazione::ImpostaRichiestaPassword([&](const QString& server) {
        ++richieste;
        return server.startsWith(QStringLiteral("redattore@127.0.0.1:"))
                   ? std::optional<QString>(m_server->Password())
                   : std::nullopt;
    });
    for (int volta = 1; volta <= 2; ++volta) {
        m_dialoghi->AccodaRisposta(RispostaMessaggio::Ok);
        Attiva(QStringLiteral("mnPubblica"));
        QCOMPARE(richieste, volta);
        QCOMPARE(m_dialoghi->Box_().constLast().titolo, QStringLiteral("Pubblica"));
    }
    QCOMPARE(LeggiFile(m_server->Cartella() + QStringLiteral("/feed.xml")), LeggiFile(m_feed));

    // A cancelled prompt publishes nothing and says nothing.
    ComandiPubblicazione::ImpostaRichiestaPassword([](const QString&) { return std::nullopt; });
    QVERIFY(ScriviFile(m_server->Cartella() + QStringLiteral("/feed.xml"), VecchioFeed));
    const qsizetype prima = m_dialoghi->Box_().size();
    Attiva(QStringLiteral("mnPubblica"));
    QCOMPARE(m_dialoghi->Box_().size(), prima);
    QCOMPARE(LeggiFile(m_server->Cartella() + QStringLiteral("/feed.xml")), VecchioFeed);
}

void TestComandiPubblicazione::impostazioniEProvaConnessione() {
    Avvia(Protocollo::Ftps);
    const ProfiloPubblicazione atteso = m_server->Profilo();
    // Trusting the server at the test of the connection, then its listing.
    m_dialoghi->AccodaRisposta(RispostaMessaggio::Si);
    m_dialoghi->AccodaRisposta(RispostaMessaggio::Ok);
    bool compilato = false;
    QTimer::singleShot(0, this, [&] {
        auto* dialogo =
            qobject_cast<FrmImpostazioniPubblicazione*>(QApplication::activeModalWidget());
        QVERIFY(dialogo != nullptr);
        auto* protocollo = dialogo->findChild<QComboBox*>(QStringLiteral("cboProtocollo"));
        protocollo->setCurrentIndex(protocollo->findData(QStringLiteral("ftps")));
        dialogo->findChild<QLineEdit*>(QStringLiteral("txtHost"))->setText(atteso.host);
        dialogo->findChild<QSpinBox*>(QStringLiteral("txtPorta"))->setValue(atteso.porta);
        dialogo->findChild<QLineEdit*>(QStringLiteral("txtCartella"))->setText(atteso.cartella);
        dialogo->findChild<QLineEdit*>(QStringLiteral("txtNomeFeed"))->setText(atteso.nomeFeed);
        dialogo->findChild<QLineEdit*>(QStringLiteral("txtUtente"))->setText(atteso.utente);
        dialogo->findChild<QLineEdit*>(QStringLiteral("txtPassword"))
            ->setText(m_server->Password());
        dialogo->findChild<QPushButton*>(QStringLiteral("cmdProva"))->click();
        QCOMPARE(dialogo->findChild<QLineEdit*>(QStringLiteral("txtImpronta"))->text(),
                 atteso.impronta);
        compilato = true;
        dialogo->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    Attiva(QStringLiteral("mnImpostazioniPubblicazione"));
    QVERIFY(compilato);

    const QList<DialoghiScriptati::Box>& box = m_dialoghi->Box_();
    QCOMPARE(box.size(), 2);
    QCOMPARE(box.at(1).titolo, QStringLiteral("Prova connessione"));
    QVERIFY2(box.at(1).testo.contains(QStringLiteral("feed.xml")), qPrintable(box.at(1).testo));
    const std::optional<ProfiloPubblicazione> salvato = ArchivioProfili::Leggi(m_feed);
    QVERIFY(salvato);
    QCOMPARE(salvato->host, atteso.host);
    QCOMPARE(salvato->porta, atteso.porta);
    QCOMPARE(salvato->impronta, atteso.impronta);
    QCOMPARE(salvato->nomePagina, QString());
    // The password went to the keyring alone.
    QCOMPARE(m_portachiavi.voci.value(salvato->ChiavePortachiavi()), m_server->Password());
    QVERIFY(
        !LeggiFile(ImpostazioniUtente::PercorsoArchivio()).contains(m_server->Password().toUtf8()));
    QVERIFY(!TuttiITesti().contains(m_server->Password()));
}

void TestComandiPubblicazione::impostazioniS3() {
    m_server = std::make_unique<ServerDiProva>(Protocollo::S3);
    const QString errore = m_server->Avvia();
    QVERIFY2(errore.isEmpty(), qPrintable(errore));
    const ProfiloPubblicazione atteso = m_server->Profilo();
    m_dialoghi->AccodaRisposta(RispostaMessaggio::Ok);
    bool compilato = false;
    QTimer::singleShot(0, this, [&] {
        auto* dialogo =
            qobject_cast<FrmImpostazioniPubblicazione*>(QApplication::activeModalWidget());
        QVERIFY(dialogo != nullptr);
        auto* protocollo = dialogo->findChild<QComboBox*>(QStringLiteral("cboProtocollo"));
        protocollo->setCurrentIndex(protocollo->findData(QStringLiteral("s3")));
        const auto campo = [dialogo](const char* nome) {
            return dialogo->findChild<QLineEdit*>(QString::fromLatin1(nome));
        };
        // S3's own fields take the place of the server's, each named as a screen reader reads it.
        QVERIFY(!campo("txtHost")->isVisibleTo(dialogo));
        QVERIFY(!campo("txtCartella")->isVisibleTo(dialogo));
        const std::pair<const char*, QString> nomi[] = {
            {"txtEndpoint", QStringLiteral("Endpoint:")},
            {"txtRegione", QStringLiteral("Regione:")},
            {"txtBucket", QStringLiteral("Bucket:")},
            {"txtPrefisso", QStringLiteral("Prefisso delle chiavi:")},
            {"txtUtente", QStringLiteral("ID della chiave di accesso:")},
            {"txtPassword", QStringLiteral("Chiave segreta:")}};
        for (const auto& [nome, letto] : nomi) {
            QVERIFY2(campo(nome)->isVisibleTo(dialogo), nome);
            QCOMPARE(QAccessible::queryAccessibleInterface(campo(nome))->text(QAccessible::Name),
                     letto);
        }
        campo("txtEndpoint")->setText(atteso.Endpoint());
        campo("txtBucket")->setText(atteso.bucket);
        campo("txtPrefisso")->setText(atteso.prefisso);
        campo("txtNomeFeed")->setText(atteso.nomeFeed);
        campo("txtUtente")->setText(atteso.utente);
        campo("txtPassword")->setText(m_server->Password());
        dialogo->findChild<QPushButton*>(QStringLiteral("cmdProva"))->click();
        compilato = true;
        dialogo->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    Attiva(QStringLiteral("mnImpostazioniPubblicazione"));
    QVERIFY(compilato);
    QCOMPARE(m_dialoghi->Box_().constLast().testo,
             QStringLiteral("Connessione riuscita. La cartella remota è vuota."));
    const std::optional<ProfiloPubblicazione> salvato = ArchivioProfili::Leggi(m_feed);
    QVERIFY(salvato);
    QCOMPARE(salvato->protocollo, Protocollo::S3);
    QCOMPARE(salvato->Endpoint(), atteso.Endpoint());
    QCOMPARE(salvato->bucket, atteso.bucket);
    QCOMPARE(salvato->prefisso, atteso.prefisso);
    QCOMPARE(m_portachiavi.voci.value(salvato->ChiavePortachiavi()), m_server->Password());

    // And "Pubblica" takes the feed there, with the secret from the keyring.
    m_dialoghi->AccodaRisposta(RispostaMessaggio::Ok);
    Attiva(QStringLiteral("mnPubblica"));
    QCOMPARE(m_dialoghi->Box_().constLast().titolo, QStringLiteral("Pubblica"));
    QCOMPARE(LeggiFile(m_server->File(QStringLiteral("feed.xml"))), LeggiFile(m_feed));
    QVERIFY(!TuttiITesti().contains(m_server->Password()));
    QVERIFY(
        !LeggiFile(ImpostazioniUtente::PercorsoArchivio()).contains(m_server->Password().toUtf8()));
}

void TestComandiPubblicazione::senzaTrasportoNessunaPubblicazione() {
    // The toolbar button and the two menu entries, as enabled or not.
    const auto stati = [](const FrmMain& finestra) {
        QList<bool> abilitate;
        for (const QAction* azione : finestra.findChildren<QAction*>()) {
            if (azione->data().toString() == QStringLiteral("publish") ||
                azione->objectName() == QStringLiteral("mnPubblica") ||
                azione->objectName() == QStringLiteral("mnImpostazioniPubblicazione")) {
                abilitate << azione->isEnabled();
            }
        }
        return abilitate;
    };
    QCOMPARE(stati(*m_finestra), QList<bool>({true, true, true}));
    const FrmMain senzaTrasporto;
    QCOMPARE(stati(senzaTrasporto), QList<bool>({false, false, false}));
}

void TestComandiPubblicazione::chiusuraDuranteIlTrasferimento() {
    // A server that takes the connection and never answers: only the close ends the wait.
    Avvia(Protocollo::Ftp, 0, QStringLiteral("muto"));
    ProfiloPubblicazione profilo = m_server->Profilo();
    profilo.nomePagina.clear();
    ArchivioProfili::Salva(m_feed, profilo);
    m_portachiavi.voci.insert(profilo.ChiavePortachiavi(), m_server->Password());
    QElapsedTimer chiusura;
    QTimer::singleShot(800, this, [&] {
        QVERIFY(m_finestra->findChild<FrmProgressoPubblicazione*>() != nullptr);
        chiusura.start();
        m_finestra->close();
    });
    Attiva(QStringLiteral("mnPubblica"));
    QVERIFY(chiusura.isValid());
    QVERIFY2(chiusura.elapsed() < 2000, qPrintable(QString::number(chiusura.elapsed())));
    QVERIFY(!m_finestra->isVisible());
    // A cancel is no error: nothing to say.
    QVERIFY(m_dialoghi->Box_().isEmpty());
}

void TestComandiPubblicazione::provaConnessioneAnnullata() {
    Avvia(Protocollo::Ftp, 0, QStringLiteral("muto"));
    const ProfiloPubblicazione atteso = m_server->Profilo();
    bool visto = false;
    qint64 attesa = -1;
    QTimer::singleShot(0, this, [&] {
        auto* dialogo =
            qobject_cast<FrmImpostazioniPubblicazione*>(QApplication::activeModalWidget());
        QVERIFY(dialogo != nullptr);
        auto* protocollo = dialogo->findChild<QComboBox*>(QStringLiteral("cboProtocollo"));
        auto* avviso = dialogo->findChild<QLabel*>(QStringLiteral("lblInChiaro"));
        // Plain FTP warns that it sends the password in clear; the others do not.
        protocollo->setCurrentIndex(protocollo->findData(QStringLiteral("sftp")));
        QVERIFY(avviso->isHidden());
        QVERIFY(protocollo->findData(QStringLiteral("ftps-implicito")) >= 0);
        protocollo->setCurrentIndex(protocollo->findData(QStringLiteral("ftp")));
        QVERIFY(!avviso->isHidden());
        dialogo->findChild<QLineEdit*>(QStringLiteral("txtHost"))->setText(atteso.host);
        dialogo->findChild<QSpinBox*>(QStringLiteral("txtPorta"))->setValue(atteso.porta);
        dialogo->findChild<QLineEdit*>(QStringLiteral("txtUtente"))->setText(atteso.utente);
        dialogo->findChild<QLineEdit*>(QStringLiteral("txtPassword"))
            ->setText(m_server->Password());
        QTimer::singleShot(800, this, [&, dialogo] {
            auto* progresso = dialogo->findChild<FrmProgressoPubblicazione*>();
            QVERIFY(progresso != nullptr);
            visto = progresso->isVisible();
            progresso->findChild<QPushButton*>(QStringLiteral("cmdAnnulla"))->click();
        });
        QElapsedTimer tempo;
        tempo.start();
        dialogo->findChild<QPushButton*>(QStringLiteral("cmdProva"))->click();
        attesa = tempo.elapsed();
        dialogo->findChild<QPushButton*>(QStringLiteral("cmdAnnulla"))->click();
    });
    Attiva(QStringLiteral("mnImpostazioniPubblicazione"));
    QVERIFY(visto);
    // The test waited for the cancel only, then ended at once, and said nothing.
    QVERIFY2(attesa >= 800 && attesa < 2500, qPrintable(QString::number(attesa)));
    QVERIFY(m_dialoghi->Box_().isEmpty());
}

QTEST_MAIN(TestComandiPubblicazione)
#include "TestComandiPubblicazione.moc"
