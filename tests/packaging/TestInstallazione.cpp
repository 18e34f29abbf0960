#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// What `cmake --install` puts where a Linux desktop looks: the program and its help file in
// one folder, the command on PATH, the menu entry and the icon.
class TestInstallazione : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void Programma();
    void VoceDelMenu();

private:
    QString Installato(const QString& percorso) const {
        return m_radice.filePath(QStringLiteral("usr/") + percorso);
    }

    QTemporaryDir m_radice;
};

void TestInstallazione::initTestCase() {
    QVERIFY(m_radice.isValid());
    QProcess installa;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("DESTDIR"), m_radice.path());
    installa.setProcessEnvironment(ambiente);
    installa.setProcessChannelMode(QProcess::MergedChannels);
    installa.start(QStringLiteral(TESSAVO_CMAKE),
                   {QStringLiteral("--install"), QStringLiteral(TESSAVO_BUILD_DIR),
                    QStringLiteral("--prefix"), QStringLiteral("/usr")});
    QVERIFY(installa.waitForFinished(60000));
    QVERIFY2(installa.exitCode() == 0, installa.readAll().constData());
}

void TestInstallazione::Programma() {
    const QFileInfo programma(Installato(QStringLiteral("lib/qztessavo/qztessavo")));
    QVERIFY(programma.isFile());
    QVERIFY(programma.isExecutable());
    // The Guida command looks for the help file beside the executable.
    QVERIFY(QFileInfo(Installato(QStringLiteral("lib/qztessavo/qztessavo.htm"))).isFile());

    const QFileInfo comando(Installato(QStringLiteral("bin/qztessavo")));
    QVERIFY(comando.isSymLink());
    QCOMPARE(comando.symLinkTarget(), programma.absoluteFilePath());

    QProcess versione;
    versione.start(comando.filePath(), {QStringLiteral("--version")});
    QVERIFY(versione.waitForFinished(30000));
    QCOMPARE(versione.exitCode(), 0);
    QCOMPARE(versione.readAllStandardOutput(), QByteArray("QZTessavo 1.0.0\n"));
}

void TestInstallazione::VoceDelMenu() {
    QFile voce(Installato(QStringLiteral("share/applications/qztessavo.desktop")));
    QVERIFY(voce.open(QIODevice::ReadOnly | QIODevice::Text));
    const QList<QByteArray> righe = voce.readAll().split('\n');
    QCOMPARE(righe.value(0), QByteArray("[Desktop Entry]"));
    for (const char* attesa :
         {"Type=Application", "Name=QZTessavo", "Exec=qztessavo %f", "Icon=qztessavo",
          "MimeType=application/rss+xml;application/xml;text/xml;"}) {
        QVERIFY2(righe.contains(attesa), attesa);
    }
    QFile icona(Installato(QStringLiteral("share/icons/hicolor/scalable/apps/qztessavo.svg")));
    QVERIFY(icona.open(QIODevice::ReadOnly));
    QVERIFY(icona.readAll().contains("<svg"));
}

QTEST_GUILESS_MAIN(TestInstallazione)
#include "TestInstallazione.moc"
