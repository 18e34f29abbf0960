// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlDialogo.h"
#include "DialoghiScriptati.h"
#include "FeedLetto.h"
#include "PortachiaviFinto.h"
#include "ServerDiProva.h"
#include "format/VerificaFeed.h"
#include "publish/ArchivioMedia.h"
#include "publish/ArchivioProfili.h"
#include "publish/Portachiavi.h"
#include "publish/TrasportoCurl.h"
#include "ui/elements/FrmAltriElementi.h"
#include "ui/elements/FrmAltriElementiFeed.h"
#include "ui/itemdialog/FrmEditFeed.h"
#include "ui/main/FrmMain.h"
#include "ui/publish/FrmProgressoPubblicazione.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

namespace {

using Protocollo = ProfiloPubblicazione::Protocollo;

const QString Base = QStringLiteral("https://onde.example/audio/");
const QByteArray VecchioFeed = QByteArrayLiteral("<rss version=\"2.0\"><channel/></rss>\n");

// libcurl's transfer, noting the names each publication hands it.
class TrasportoRegistrato : public Trasporto {
public:
    explicit TrasportoRegistrato(QStringList& nomi) : m_nomi(nomi) {}

    QStringList Pubblica(const ProfiloPubblicazione& profilo, const QString& password,
                         const std::vector<FileDaPubblicare>& file,
                         const Avanzamento& avanzamento) override {
        m_nomi.clear();
        for (const FileDaPubblicare& uno : file) {
            m_nomi << uno.remoto;
        }
        return m_reale.Pubblica(profilo, password, file, avanzamento);
    }
    QStringList Elenca(const ProfiloPubblicazione& profilo, const QString& password,
                       const Avanzamento& avanzamento) override {
        return m_reale.Elenca(profilo, password, avanzamento);
    }

private:
    QStringList& m_nomi;
    TrasportoCurl m_reale;
};

// A WAV file of silence-like noise, seconds long at 8 kHz mono 8 bit.
QByteArray Wav(int secondi) {
    const quint32 dati = static_cast<quint32>(secondi) * 8000;
    QByteArray wav;
    const auto numero = [&wav](quint32 valore, int byte) {
        for (int i = 0; i < byte; ++i) {
            wav.append(static_cast<char>((valore >> (8 * i)) & 0xff));
        }
    };
    wav.append("RIFF");
    numero(36 + dati, 4);
    wav.append("WAVEfmt ");
    numero(16, 4);
    numero(1, 2);
    numero(1, 2);
    numero(8000, 4);
    numero(8000, 4);
    numero(1, 2);
    numero(8, 2);
    wav.append("data");
    numero(dati, 4);
    for (quint32 i = 0; i < dati; ++i) {
        wav.append(static_cast<char>(QRandomGenerator::global()->bounded(120, 136)));
    }
    return wav;
}

template <typename T> T* Campo(QWidget& contenitore, const char* nome) {
    T* campo = contenitore.findChild<T*>(QString::fromLatin1(nome));
    if (campo == nullptr) {
        qFatal("campo %s non trovato", nome);
    }
    return campo;
}

void Premi(QWidget& contenitore, const char* nome) {
    Campo<QPushButton>(contenitore, nome)->click();
}

// Everything the program showed the user, where no password may appear.
QString TuttiITesti(const DialoghiScriptati& dialoghi) {
    QString testi;
    for (const DialoghiScriptati::Box& box : dialoghi.Box_()) {
        testi += box.titolo + u'\n' + box.testo + u'\n' + box.dettaglio + u'\n';
    }
    return testi;
}

} // namespace

class TestPubblicazioneMedia : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void podcastConIMedia_data();
    void podcastConIMedia();
    void annullataAMetaStrada();

private:
    void Avvia(Protocollo protocollo, qint64 limite = 0);
    void Pubblica();

    QTemporaryDir m_radice;
    PortachiaviFinto m_portachiavi;
    QStringList m_caricati;
    std::unique_ptr<ServerDiProva> m_server;
    std::unique_ptr<DialoghiScriptati> m_dialoghi;
    std::unique_ptr<FrmMain> m_finestra;
};

void TestPubblicazioneMedia::initTestCase() {
    QVERIFY(m_radice.isValid());
    qputenv("HOME", QFile::encodeName(m_radice.filePath(QStringLiteral("home"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_radice.filePath(QStringLiteral("config"))));
    qputenv("XDG_STATE_HOME", QFile::encodeName(m_radice.filePath(QStringLiteral("stato"))));
    QVERIFY(QDir().mkpath(m_radice.filePath(QStringLiteral("home"))));
    Portachiavi::Imposta(&m_portachiavi);
}

void TestPubblicazioneMedia::init() {
    m_dialoghi = std::make_unique<DialoghiScriptati>();
    m_finestra = std::make_unique<FrmMain>(
        [this] { return std::make_unique<TrasportoRegistrato>(m_caricati); });
    m_finestra->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_finestra.get()));
}

void TestPubblicazioneMedia::cleanup() {
    m_finestra.reset();
    QCOMPARE(m_dialoghi->RisposteInAttesa(), 0);
    m_dialoghi.reset();
    m_server.reset();
}

void TestPubblicazioneMedia::Avvia(Protocollo protocollo, qint64 limite) {
    m_server = std::make_unique<ServerDiProva>(protocollo, limite);
    const QString errore = m_server->Avvia();
    QVERIFY2(errore.isEmpty(), qPrintable(errore));
    // s3rver keeps metadata beside each object: an old feed is put there by the S3 tests'
    // own publication, not here.
    if (protocollo != Protocollo::S3) {
        QVERIFY(ScriviFile(m_server->Cartella() + QStringLiteral("/feed.xml"), VecchioFeed));
    }
    m_portachiavi.voci.insert(m_server->Profilo().ChiavePortachiavi(), m_server->Password());
}

void TestPubblicazioneMedia::Pubblica() {
    m_caricati.clear();
    m_finestra->findChild<QAction*>(QStringLiteral("mnPubblica"))->trigger();
}

void TestPubblicazioneMedia::podcastConIMedia_data() {
    QTest::addColumn<Protocollo>("protocollo");
    QTest::newRow("ftp") << Protocollo::Ftp;
    QTest::newRow("sftp") << Protocollo::Sftp;
    QTest::newRow("webdav") << Protocollo::Webdav;
    QTest::newRow("s3") << Protocollo::S3;
}

void TestPubblicazioneMedia::podcastConIMedia() {
    QFETCH(Protocollo, protocollo);
    Avvia(protocollo);
    const QTemporaryDir locale;
    const QStringList audio{locale.filePath(QStringLiteral("puntata-1.wav")),
                            locale.filePath(QStringLiteral("puntata-2.wav"))};
    QVERIFY(ScriviFile(audio.at(0), Wav(5)));
    QVERIFY(ScriviFile(audio.at(1), Wav(7)));
    const QString copertina = locale.filePath(QStringLiteral("copertina.png"));
    QImage immagine(1400, 1400, QImage::Format_RGB32);
    immagine.fill(Qt::darkCyan);
    QVERIFY(immagine.save(copertina));
    // The channel's image is a small logo, as RSS has it.
    const QString logo = locale.filePath(QStringLiteral("logo.png"));
    QVERIFY(immagine.scaled(144, 144).save(logo));

    FrmMain& finestra = *m_finestra;
    Campo<QLineEdit>(finestra, "txtTitolo")->setText(QStringLiteral("Onde lunghe"));
    Campo<QLineEdit>(finestra, "txtLinkHome")->setText(QStringLiteral("https://onde.example/"));
    Campo<QPlainTextEdit>(finestra, "txtDescrizione")->setPlainText(QStringLiteral("Un podcast"));
    Campo<QComboBox>(finestra, "cboLingua")->setEditText(QStringLiteral("it"));
    for (int i = 0; i < 2; ++i) {
        m_dialoghi->AccodaFile(audio.at(i));
        AlDialogo<FrmEditFeed>([i](FrmEditFeed& dialogo) {
            Campo<QLineEdit>(dialogo, "txtTitolo")->setText(QStringLiteral("Puntata %1").arg(i));
            Campo<QLineEdit>(dialogo, "txtLink")
                ->setText(QStringLiteral("https://onde.example/%1").arg(i));
            Campo<QPlainTextEdit>(dialogo, "txtDescrizione")->setPlainText(QStringLiteral("Ciao"));
            AlDialogo<FrmAltriElementi>([i](FrmAltriElementi& altri) {
                if (i == 0) {
                    Campo<QLineEdit>(altri, "txtBaseAllegati")->setText(Base);
                }
                Premi(altri, "cmdDaFile");
                Premi(altri, "cmdSalva");
            });
            Premi(dialogo, "cmdAltriElementi");
            Premi(dialogo, "cmdSalva");
        });
        Campo<QPushButton>(finestra, "cmdAggiungi")->click();
    }
    // The cover as the directories read it, and as the channel's image.
    m_dialoghi->AccodaFile(copertina);
    AlDialogo<FrmAltriElementiFeed>([](FrmAltriElementiFeed& dialogo) {
        Campo<QLineEdit>(dialogo, "txtAutorePodcast")->setText(QStringLiteral("Anna"));
        Premi(dialogo, "cmdImmagineDaFile");
        QCOMPARE(Campo<QLineEdit>(dialogo, "txtImmaginePodcast")->text(),
                 Base + QStringLiteral("copertina.png"));
        Campo<QComboBox>(dialogo, "cboCategoriaPodcast")->setCurrentText(QStringLiteral("Science"));
        Campo<QComboBox>(dialogo, "cboEsplicitoPodcast")->setCurrentText(QStringLiteral("false"));
        Premi(dialogo, "cmdSalva");
    });
    finestra.findChild<QAction*>(QStringLiteral("mnAltriElementiFeed"))->trigger();
    Campo<QLineEdit>(finestra, "txtLogo")->setText(QStringLiteral("Onde lunghe"));
    Campo<QLineEdit>(finestra, "txtUrl")->setText(Base + QStringLiteral("logo.png"));
    Campo<QLineEdit>(finestra, "txtLinkImg")->setText(QStringLiteral("https://onde.example/"));
    m_dialoghi->AccodaFile(logo);
    Campo<QPushButton>(finestra, "cmdGetSize")->click();

    const QString feed = m_radice.filePath(
        QStringLiteral("onde-%1.xml").arg(QString::fromLatin1(QTest::currentDataTag())));
    m_dialoghi->AccodaFile(feed);
    QVERIFY(finestra.SalvaDocumento(true));
    // What the document knows of its files is the user's alone.
    struct stat stato {};
    QCOMPARE(::stat(QFile::encodeName(ArchivioMedia::Percorso(feed)).constData(), &stato), 0);
    QCOMPARE(stato.st_mode & 0077, 0U);
    QVERIFY(!LeggiFile(feed).contains(locale.path().toUtf8()));

    ProfiloPubblicazione profilo = m_server->Profilo();
    profilo.cartellaMedia = m_server->CartellaMediaRemota();
    profilo.indirizzoMedia = Base;
    ArchivioProfili::Salva(feed, profilo);

    m_dialoghi->AccodaRisposta(RispostaMessaggio::Ok);
    Pubblica();
    QCOMPARE(m_dialoghi->Box_().constLast().titolo, QStringLiteral("Pubblica"));
    QCOMPARE(m_caricati,
             QStringList({QStringLiteral("feed.xml"), QStringLiteral("index.htm"),
                          QStringLiteral("logo.png"), QStringLiteral("copertina.png"),
                          QStringLiteral("puntata-1.wav"), QStringLiteral("puntata-2.wav")}));
    const QString media = m_server->CartellaMedia();
    QCOMPARE(m_server->Elenco(media),
             QStringList({QStringLiteral("copertina.png"), QStringLiteral("logo.png"),
                          QStringLiteral("puntata-1.wav"), QStringLiteral("puntata-2.wav")}));
    QCOMPARE(m_server->Elenco(m_server->Cartella()),
             QStringList({QStringLiteral("feed.xml"), QStringLiteral("index.htm")}));
    for (const QString& file : audio + QStringList{copertina, logo}) {
        QCOMPARE(LeggiFile(m_server->FileMedia(QFileInfo(file).fileName())), LeggiFile(file));
    }
    const QString pubblicato = m_server->File(QStringLiteral("feed.xml"));
    QCOMPARE(LeggiFile(pubblicato), LeggiFile(feed));

    // The feed read back from the server, by feedparser and by the feed check.
    QProcess lettore;
    lettore.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral(TESSAVO_LEGGI_PODCAST), pubblicato});
    QVERIFY(lettore.waitForFinished(60000));
    QCOMPARE(lettore.exitCode(), 0);
    const QJsonObject letto = QJsonDocument::fromJson(lettore.readAllStandardOutput()).object();
    QCOMPARE(letto.value(QStringLiteral("bozo")).toBool(), false);
    QCOMPARE(letto.value(QStringLiteral("immagine")).toString(),
             Base + QStringLiteral("copertina.png"));
    const QJsonArray item = letto.value(QStringLiteral("item")).toArray();
    QCOMPARE(item.size(), 2);
    QStringList allegati;
    for (const QJsonValue& voce : item) {
        const QJsonArray allegato =
            voce.toObject().value(QStringLiteral("allegati")).toArray().at(0).toArray();
        allegati << allegato.at(0).toString();
        const QString nome = allegato.at(0).toString().section(u'/', -1);
        QCOMPARE(allegato.at(1).toString().toLongLong(),
                 QFileInfo(m_server->FileMedia(nome)).size());
    }
    allegati.sort();
    QCOMPARE(allegati, QStringList({Base + QStringLiteral("puntata-1.wav"),
                                    Base + QStringLiteral("puntata-2.wav")}));
    const FeedLetto dalServer = FeedLetto::Da(pubblicato);
    const std::vector<VerificaFeed::Segnalazione> esito =
        VerificaFeed::Verifica(dalServer.header, dalServer.image, dalServer.items);
    QStringList righe;
    for (const VerificaFeed::Segnalazione& segnalazione : esito) {
        righe << segnalazione.Riga();
    }
    QVERIFY2(!VerificaFeed::ContieneErrori(esito), qPrintable(righe.join(u'\n')));

    // Nothing changed: only the feed and its page go up again.
    m_dialoghi->AccodaRisposta(RispostaMessaggio::Ok);
    Pubblica();
    QCOMPARE(m_dialoghi->Box_().constLast().titolo, QStringLiteral("Pubblica"));
    QCOMPARE(m_caricati, QStringList({QStringLiteral("feed.xml"), QStringLiteral("index.htm")}));

    // Another session: the window knows the files only from what the document kept for its
    // file. The media address of the profile is the base "Da file..." offers.
    m_finestra = std::make_unique<FrmMain>(
        [this] { return std::make_unique<TrasportoRegistrato>(m_caricati); });
    QVERIFY(m_finestra->ApriDocumento(feed));
    profilo.indirizzoMedia = QStringLiteral("https://cdn.onde.example/audio/");
    ArchivioProfili::Salva(feed, profilo);
    QString baseOfferta;
    AlDialogo<FrmAltriElementi>([&baseOfferta](FrmAltriElementi& altri) {
        baseOfferta = Campo<QLineEdit>(altri, "txtBaseAllegati")->text();
        Premi(altri, "cmdAnnulla");
    });
    m_finestra->findChild<QAction*>(QStringLiteral("mnAltriElementi"))->trigger();
    QCOMPARE(baseOfferta, profilo.indirizzoMedia);

    // An episode edited since, even to the same size, goes up again, alone of the media.
    QByteArray cambiato = LeggiFile(audio.at(0));
    cambiato[cambiato.size() - 1] = static_cast<char>(cambiato.back() ^ 0x55);
    QVERIFY(ScriviFile(audio.at(0), cambiato));
    QFile file(audio.at(0));
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(5),
                             QFileDevice::FileModificationTime));
    file.close();
    m_dialoghi->AccodaRisposta(RispostaMessaggio::Ok);
    Pubblica();
    QCOMPARE(m_caricati, QStringList({QStringLiteral("feed.xml"), QStringLiteral("index.htm"),
                                      QStringLiteral("puntata-1.wav")}));
    QCOMPARE(LeggiFile(m_server->FileMedia(QStringLiteral("puntata-1.wav"))), cambiato);
    QCOMPARE(m_server->Elenco(media).size(), 4);
    QVERIFY(!TuttiITesti(*m_dialoghi).contains(m_server->Password()));
}

void TestPubblicazioneMedia::annullataAMetaStrada() {
    // An episode of some megabytes to a server that reads 1 MB a second.
    Avvia(Protocollo::Ftp, 1024 * 1024);
    const QTemporaryDir locale;
    const QString episodio = locale.filePath(QStringLiteral("lunga.wav"));
    QVERIFY(ScriviFile(episodio, Wav(1500)));
    const QString feed = m_radice.filePath(QStringLiteral("annullata.xml"));
    QVERIFY(ScriviFile(
        feed,
        QStringLiteral("<rss version=\"2.0\"><channel><title>T</title><link>https://a.example/"
                       "</link><description>D</description><item><title>Uno</title><enclosure "
                       "url=\"%1lunga.wav\" length=\"%2\" type=\"audio/wav\"/></item></channel>"
                       "</rss>\n")
            .arg(Base, QString::number(QFileInfo(episodio).size()))
            .toUtf8()));
    QVERIFY(m_finestra->ApriDocumento(feed));
    ProfiloPubblicazione profilo = m_server->Profilo();
    profilo.cartellaMedia = m_server->CartellaMediaRemota();
    // Not recorded by the document: found by its name in the local media folder.
    profilo.cartellaMediaLocale = locale.path();
    ArchivioProfili::Salva(feed, profilo);

    QStringList totali;
    bool annullata = false;
    QTimer orologio;
    connect(&orologio, &QTimer::timeout, this, [&] {
        auto* dialogo = m_finestra->findChild<FrmProgressoPubblicazione*>();
        if (dialogo == nullptr || annullata) {
            return;
        }
        const QString totale = Campo<QLabel>(*dialogo, "lblTotale")->text();
        if (!totale.isEmpty() && !totali.contains(totale)) {
            totali << totale;
        }
        // While the episode goes up, the user cancels.
        if (Campo<QLabel>(*dialogo, "lblFile")->text().contains(QStringLiteral("lunga.wav"))) {
            annullata = true;
            Premi(*dialogo, "cmdAnnulla");
        }
    });
    orologio.start(20);
    Pubblica();
    orologio.stop();

    QVERIFY2(annullata, qPrintable(totali.join(u'|')));
    QVERIFY(totali.constLast().startsWith(QStringLiteral("Totale: ")));
    QCOMPARE(m_caricati, QStringList({QStringLiteral("feed.xml"), QStringLiteral("index.htm"),
                                      QStringLiteral("lunga.wav")}));
    // A cancel is no error; the server is as it was, with no part of the episode left.
    QVERIFY(m_dialoghi->Box_().isEmpty());
    QCOMPARE(LeggiFile(m_server->Cartella() + QStringLiteral("/feed.xml")), VecchioFeed);
    QCOMPARE(m_server->Elenco(m_server->Cartella()), QStringList{QStringLiteral("feed.xml")});
    QCOMPARE(m_server->Elenco(m_server->CartellaMedia()), QStringList());
    // Nothing went up, so nothing is on record as being there.
    QVERIFY(
        !ArchivioMedia(feed).Pubblicato(profilo.DestinazioneMedia(), QStringLiteral("lunga.wav")));
}

QTEST_MAIN(TestPubblicazioneMedia)
#include "TestPubblicazioneMedia.moc"
