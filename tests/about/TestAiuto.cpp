// SPDX-License-Identifier: GPL-3.0-or-later
#include "AperturaRegistrata.h"
#include "DialoghiScriptati.h"
#include "platform/qzUtilita.h"
#include "ui/about/ComandiAiuto.h"
#include "ui/about/frmAbout.h"
#include "ui/main/FrmMain.h"
#include "util/IdentitaProgramma.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

// The documents and addresses handed to the user's programs, in order.
QStringList Aperti(const AperturaRegistrata& apertura) {
    QStringList aperti;
    for (const AperturaRegistrata::Richiesta& richiesta : apertura.Richieste()) {
        aperti.append(richiesta.documento);
    }
    return aperti;
}

// Restores PATH when the test that changed it ends.
class PathTemporaneo {
public:
    explicit PathTemporaneo(const QByteArray& path) : m_precedente(qgetenv("PATH")) {
        qputenv("PATH", path);
    }
    ~PathTemporaneo() { qputenv("PATH", m_precedente); }

private:
    QByteArray m_precedente;
};

QString TestoDi(const QWidget& finestra, const char* nome) {
    const auto* etichetta = finestra.findChild<QLabel*>(QLatin1String(nome));
    return etichetta == nullptr ? QStringLiteral("<manca %1>").arg(QLatin1String(nome))
                                : etichetta->text();
}

} // namespace

class TestAiuto : public QObject {
    Q_OBJECT

private slots:
    void IndirizziWeb_data();
    void IndirizziWeb();
    void UpgradeStessoNumeroOgniVolta();
    void IndirizzoUpgrade_data();
    void IndirizzoUpgrade();
    void GuidaLocale_data();
    void GuidaLocale();
    void GuidaMancante();
    void TestiInformazioni();
    void InformazioniSiChiudonoDaTastiera_data();
    void InformazioniSiChiudonoDaTastiera();
    void InformazioniModaliSenzaProprietario();
    void SitoApreLIndirizzoMostrato();
    void InfoSistemaAvviaLoStrumento();
    void InfoSistemaNonDisponibile();
    void F1ApreLaGuida();
    void PulsantiDellaBarra();
};

void TestAiuto::IndirizziWeb_data() {
    QTest::addColumn<int>("comando");
    QTest::addColumn<QString>("indirizzo");
    const QString sito = IdentitaProgramma::SitoWeb();
    QTest::newRow("sito") << 0 << sito;
    QTest::newRow("guide on-line") << 1 << sito + QStringLiteral("/home/guide.htm");
    QTest::newRow("segnala bug") << 2 << sito + QStringLiteral("/bug.asp?prg=QZTessavo%20v1.0.0");
    QTest::newRow("scrivi all'autore")
        << 3
        << QStringLiteral("Mailto:") + IdentitaProgramma::EmailSupporto() +
               QStringLiteral("?subject=QZTessavo%20v1.0.0");
}

void TestAiuto::IndirizziWeb() {
    QFETCH(int, comando);
    QFETCH(QString, indirizzo);
    DialoghiScriptati dialoghi;
    AperturaRegistrata apertura;
    qzUtilita utilita;
    ComandiAiuto comandi(utilita);
    switch (comando) {
    case 0:
        comandi.mnvandrel_Click();
        break;
    case 1:
        comandi.mnguidaonline_Click();
        break;
    case 2:
        comandi.mnBug_Click();
        break;
    default:
        comandi.mnautore_Click();
        break;
    }
    QCOMPARE(Aperti(apertura), QStringList{indirizzo});
    QVERIFY(dialoghi.Box_().isEmpty());
}

void TestAiuto::UpgradeStessoNumeroOgniVolta() {
    DialoghiScriptati dialoghi;
    AperturaRegistrata apertura;
    qzUtilita utilita;
    ComandiAiuto comandi(utilita);
    comandi.mnVerificaUpgrade_Click();
    comandi.mnVerificaUpgrade_Click();
    const QStringList aperti = Aperti(apertura);
    QCOMPARE(aperti.size(), 2);
    QCOMPARE(aperti.at(0), aperti.at(1));

    const QString inizio = IdentitaProgramma::SitoWeb() + QStringLiteral("/tessavo.asp?ver=1+0+0");
    const QString& indirizzo = aperti.at(0);
    QVERIFY2(indirizzo.startsWith(inizio), qPrintable(indirizzo));
    const QString seriale = utilita.GetSerialHD();
    if (seriale.isEmpty()) {
        QCOMPARE(indirizzo, inizio);
    } else {
        const QString numero = indirizzo.mid(inizio.size());
        QVERIFY2(numero.startsWith(QLatin1Char('+')), qPrintable(indirizzo));
        bool intero = false;
        QCOMPARE(numero.mid(1).toLongLong(&intero),
                 qAbs(seriale.toLongLong() - IdentitaProgramma::OffsetUpgrade()));
        QVERIFY(intero);
    }
}

void TestAiuto::IndirizzoUpgrade_data() {
    QTest::addColumn<QString>("seriale");
    QTest::addColumn<QString>("valore");
    QTest::newRow("sotto l'offset") << "1234567"
                                    << "1+0+0+3476456";
    QTest::newRow("sopra l'offset") << "9999999"
                                    << "1+0+0+5288976";
    QTest::newRow("uguale all'offset") << "4711023"
                                       << "1+0+0+0";
    QTest::newRow("negativo") << "-1"
                              << "1+0+0+4711024";
    QTest::newRow("minimo a 32 bit") << "-2147483648"
                                     << "1+0+0+2152194671";
    QTest::newRow("massimo a 32 bit") << "2147483647"
                                      << "1+0+0+2142772624";
    QTest::newRow("unità non leggibile") << ""
                                         << "1+0+0";
}

void TestAiuto::IndirizzoUpgrade() {
    QFETCH(QString, seriale);
    QFETCH(QString, valore);
    if (IdentitaProgramma::OffsetUpgrade() != 4711023) {
        QSKIP("i numeri attesi valgono per l'offset predefinito 4711023");
    }
    QCOMPARE(ComandiAiuto::IndirizzoUpgrade(seriale),
             IdentitaProgramma::SitoWeb() + QStringLiteral("/tessavo.asp?ver=") + valore);
}

void TestAiuto::GuidaLocale_data() {
    QTest::addColumn<bool>("conHlp");
    QTest::newRow("con il file .hlp") << true;
    QTest::newRow("senza il file .hlp") << false;
}

void TestAiuto::GuidaLocale() {
    QFETCH(bool, conHlp);
    const QString radice = QCoreApplication::applicationDirPath() + QStringLiteral("/test_about");
    const QString hlp = radice + QStringLiteral(".hlp");
    QFile::remove(hlp);
    if (conHlp) {
        QFile file(hlp);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    DialoghiScriptati dialoghi;
    AperturaRegistrata apertura;
    qzUtilita utilita;

    ComandiAiuto(utilita).mnGuida_Click();
    QFile::remove(hlp);

    QCOMPARE(Aperti(apertura), QStringList{conHlp ? hlp : radice + QStringLiteral(".htm")});
    QVERIFY(dialoghi.Box_().isEmpty());
}

void TestAiuto::GuidaMancante() {
    const QString htm = QCoreApplication::applicationDirPath() + QStringLiteral("/test_about.htm");
    DialoghiScriptati dialoghi;
    dialoghi.AccodaRisposta(RispostaMessaggio::Ok);
    AperturaRegistrata apertura;
    apertura.AccodaEsito(EsitoApertura::FileNonTrovato);
    qzUtilita utilita;

    ComandiAiuto(utilita).mnGuida_Click();

    QCOMPARE(dialoghi.Box_().size(), 1);
    QCOMPARE(dialoghi.Box_().constFirst().titolo, QStringLiteral("Errore"));
    QCOMPARE(dialoghi.Box_().constFirst().testo, htm + QStringLiteral(": file non trovato!"));
    QCOMPARE(dialoghi.Box_().constFirst().icona, IconaMessaggio::Critico);
}

void TestAiuto::TestiInformazioni() {
    frmAbout informazioni;
    QCOMPARE(informazioni.windowTitle(), QStringLiteral("Informazioni su QZTessavo"));
    QCOMPARE(TestoDi(informazioni, "lblTitle"), QStringLiteral("QZTessavo"));
    QCOMPARE(TestoDi(informazioni, "lblVersion"),
             QStringLiteral("Versione 1.0.0       Anno: 2005"));
    QCOMPARE(TestoDi(informazioni, "lblProdotto"), QStringLiteral("Autore:"));
    QCOMPARE(TestoDi(informazioni, "lblAutore"), IdentitaProgramma::NotaLegale());
    QCOMPARE(TestoDi(informazioni, "lblSito"), IdentitaProgramma::SitoWeb());
    QVERIFY(informazioni.findChild<QLabel*>(QStringLiteral("lblTitle"))->font().bold());
    QVERIFY(informazioni.findChild<QLabel*>(QStringLiteral("lblSito"))->font().underline());
    QCOMPARE(informazioni.findChild<QLabel*>(QStringLiteral("lblSito"))->cursor().shape(),
             Qt::PointingHandCursor);

    const auto* cmdOK = informazioni.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    QVERIFY(cmdOK != nullptr);
    QCOMPARE(cmdOK->text(), QStringLiteral("OK"));
    QVERIFY(cmdOK->isDefault());
    const auto* cmdSysInfo = informazioni.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"));
    QVERIFY(cmdSysInfo != nullptr);
    QCOMPARE(cmdSysInfo->text(), QStringLiteral("&System Info..."));
    QVERIFY(!informazioni.windowIcon().isNull());
    QVERIFY(!informazioni.findChild<QLabel*>(QStringLiteral("picIcon"))->pixmap().isNull());
}

void TestAiuto::InformazioniSiChiudonoDaTastiera_data() {
    QTest::addColumn<int>("tasto");
    QTest::newRow("Invio") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void TestAiuto::InformazioniSiChiudonoDaTastiera() {
    QFETCH(int, tasto);
    frmAbout informazioni;
    informazioni.show();
    QVERIFY(QTest::qWaitForWindowExposed(&informazioni));
    QTest::keyClick(&informazioni, Qt::Key(tasto));
    QVERIFY(!informazioni.isVisible());
}

void TestAiuto::InformazioniModaliSenzaProprietario() {
    DialoghiScriptati dialoghi;
    qzUtilita utilita;
    bool mostrata = false;
    bool senzaProprietario = false;
    QTimer::singleShot(0, this, [&] {
        auto* informazioni = qobject_cast<frmAbout*>(QApplication::activeModalWidget());
        if (informazioni == nullptr) {
            return;
        }
        mostrata = true;
        senzaProprietario = informazioni->parentWidget() == nullptr;
        QTest::keyClick(informazioni, Qt::Key_Escape);
    });
    ComandiAiuto(utilita).mninfo_Click();
    QVERIFY(mostrata);
    QVERIFY(senzaProprietario);
}

void TestAiuto::SitoApreLIndirizzoMostrato() {
    DialoghiScriptati dialoghi;
    AperturaRegistrata apertura;
    frmAbout informazioni;
    auto* lblSito = informazioni.findChild<QLabel*>(QStringLiteral("lblSito"));
    QVERIFY(lblSito != nullptr);
    informazioni.show();
    QVERIFY(QTest::qWaitForWindowExposed(&informazioni));
    QTest::mouseClick(lblSito, Qt::LeftButton);
    QCOMPARE(Aperti(apertura), QStringList{IdentitaProgramma::SitoWeb()});
}

void TestAiuto::InfoSistemaAvviaLoStrumento() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString segno = cartella.filePath(QStringLiteral("avviato"));
    const QString strumento = cartella.filePath(QStringLiteral("hardinfo"));
    {
        QFile script(strumento);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\n: > '%1'\n").arg(segno).toUtf8());
        script.close();
        QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ExeOwner));
    }
    PathTemporaneo path(QFile::encodeName(cartella.path()));
    DialoghiScriptati dialoghi;
    frmAbout informazioni;

    informazioni.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"))->click();

    QTRY_VERIFY(QFile::exists(segno));
    QVERIFY(dialoghi.Box_().isEmpty());
}

void TestAiuto::InfoSistemaNonDisponibile() {
    QTemporaryDir cartellaVuota;
    QVERIFY(cartellaVuota.isValid());
    PathTemporaneo path(QFile::encodeName(cartellaVuota.path()));
    DialoghiScriptati dialoghi;
    dialoghi.AccodaRisposta(RispostaMessaggio::Ok);
    frmAbout informazioni;

    informazioni.StartSysInfo();

    QCOMPARE(dialoghi.Box_().size(), 1);
    const DialoghiScriptati::Box& box = dialoghi.Box_().constFirst();
    QCOMPARE(box.titolo, QStringLiteral("Errore"));
    QCOMPARE(box.testo,
             QStringLiteral("Le informazioni sul sistema non sono attualmente disponibili."));
    QCOMPARE(box.icona, IconaMessaggio::Critico);
    QCOMPARE(box.pulsanti, PulsantiMessaggio::Ok);
}

void TestAiuto::F1ApreLaGuida() {
    DialoghiScriptati dialoghi;
    AperturaRegistrata apertura;
    FrmMain finestra;
    finestra.show();
    finestra.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&finestra));

    QTest::keyClick(&finestra, Qt::Key_F1);

    QCOMPARE(Aperti(apertura), QStringList{QCoreApplication::applicationDirPath() +
                                           QStringLiteral("/test_about.htm")});
    QVERIFY(dialoghi.Box_().isEmpty());
}

void TestAiuto::PulsantiDellaBarra() {
    DialoghiScriptati dialoghi;
    AperturaRegistrata apertura;
    FrmMain finestra;
    finestra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&finestra));
    const auto pulsante = [&finestra](const QString& chiave) -> QAction* {
        const auto azioni = finestra.findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions();
        for (QAction* azione : azioni) {
            if (azione->data().toString() == chiave) {
                return azione;
            }
        }
        return nullptr;
    };
    // The help says how many buttons there are and names each.
    QFile guida(QStringLiteral(TESSAVO_FIXTURES "/../../help/qztessavo.htm"));
    QVERIFY(guida.open(QIODevice::ReadOnly));
    const QString testo = QString::fromUtf8(guida.readAll()).simplified();
    const QRegularExpressionMatch descrizione =
        QRegularExpression(QStringLiteral("barra degli strumenti con (\\w+) pulsanti: ([^.]*)\\."))
            .match(testo);
    QVERIFY2(descrizione.hasMatch(), qPrintable(testo.left(2000)));
    qsizetype numero = 0;
    for (const QAction* azione :
         finestra.findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions()) {
        numero += azione->isSeparator() ? 0 : 1;
    }
    const QStringList numeri = {QStringLiteral("zero"),    QStringLiteral("uno"),
                                QStringLiteral("due"),     QStringLiteral("tre"),
                                QStringLiteral("quattro"), QStringLiteral("cinque"),
                                QStringLiteral("sei"),     QStringLiteral("sette")};
    QCOMPARE(descrizione.captured(1), numeri.value(numero));
    QCOMPARE(descrizione.captured(2)
                 .split(QRegularExpression(QStringLiteral(",| e ")), Qt::SkipEmptyParts)
                 .size(),
             numero);

    QAction* email = pulsante(QStringLiteral("email"));
    QAction* info = pulsante(QStringLiteral("info"));
    QVERIFY(email != nullptr);
    QVERIFY(info != nullptr);

    email->trigger();
    QCOMPARE(Aperti(apertura), QStringList{qzUtilita::IndirizzoEMail()});

    QString titolo;
    QTimer::singleShot(0, this, [&titolo] {
        if (QWidget* informazioni = QApplication::activeModalWidget()) {
            titolo = informazioni->windowTitle();
            informazioni->close();
        }
    });
    info->trigger();
    QCOMPARE(titolo, QStringLiteral("Informazioni su QZTessavo"));
}

QTEST_MAIN(TestAiuto)
#include "TestAiuto.moc"
