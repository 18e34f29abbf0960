// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialoghiScriptati.h"
#include "ui/main/FrmMain.h"
#include "ui/main/Griglia.h"

#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

namespace {
constexpr qint64 Mega = 1024 * 1024;
constexpr qint64 Lunghezza = qint64{TESSAVO_MEGABYTE_DESCRIZIONE} * Mega;
const QByteArray Fine = QByteArrayLiteral("fine-della-descrizione");

// The peak resident memory of this process so far, in bytes.
qint64 Picco() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return qint64{uso.ru_maxrss} * 1024;
}

// A feed of three items, the second with a description of about Lunghezza bytes in lines of
// 100 characters, written piece by piece; the description's length, or -1.
qint64 ScriviFeed(const QString& percorso) {
    QFile file(percorso);
    if (!file.open(QIODevice::WriteOnly)) {
        return -1;
    }
    file.write("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<rss version=\"2.0\"><channel>"
               "<title>Grande</title><link>http://g/</link><description>d</description>"
               "<item><title>Primo</title></item><item><title>Lungo</title><description>");
    QByteArray riga(99, 'x');
    riga.append('\n');
    QByteArray blocco;
    while (blocco.size() < Mega) {
        blocco += riga;
    }
    qint64 scritti = 0;
    while (scritti + blocco.size() <= Lunghezza) {
        scritti += file.write(blocco);
    }
    scritti += file.write(Fine);
    file.write("</description></item><item><title>Ultimo</title></item></channel></rss>\n");
    return file.error() == QFileDevice::NoError ? scritti : -1;
}
} // namespace

class TestTestiGrandi : public QObject {
    Q_OBJECT

private slots:
    void descrizioneGrande();
};

// A description of hundreds of megabytes opens, shows in the grid as its beginning, scrolls and
// saves whole, without the memory of its text's layout.
void TestTestiGrandi::descrizioneGrande() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString letto = cartella.filePath(QStringLiteral("grande.xml"));
    const QString salvato = cartella.filePath(QStringLiteral("salvato.xml"));
    const qint64 descrizione = ScriviFeed(letto);
    QVERIFY(descrizione > Lunghezza / 2);

    DialoghiScriptati dialoghi;
    FrmMain finestra;
    finestra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&finestra));
    QVERIFY(finestra.ApriDocumento(letto));
    QCOMPARE(finestra.Items().Conteggio(), 3);

    auto* griglia = finestra.findChild<Griglia*>(QStringLiteral("Griglia"));
    const QString cella = griglia->model()->index(1, 1).data().toString();
    QVERIFY(cella.startsWith(QLatin1String("Lungo\n")));
    QVERIFY(cella.size() < 1000);
    QVERIFY(!cella.sliced(6).contains(u'\n'));
    for (int passo = 0; passo <= 10; ++passo) {
        griglia->verticalScrollBar()->setValue(griglia->verticalScrollBar()->maximum() * passo /
                                               10);
        QVERIFY(!griglia->viewport()->grab().isNull());
    }

    dialoghi.AccodaFile(salvato);
    QVERIFY(finestra.SalvaDocumento(true));
    QVERIFY(dialoghi.Box_().isEmpty());
    QFile file(salvato);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.size() > descrizione);
    const uchar* byte = file.map(0, file.size());
    QVERIFY(byte != nullptr);
    const QByteArrayView scritto(byte, file.size());
    // Each line break of the text is written as CR LF.
    QVERIFY(scritto.indexOf(Fine + QByteArrayLiteral("</description>")) > descrizione);
    QVERIFY(scritto.contains(QByteArrayLiteral("<title>Ultimo</title>")));

    // The text is held a few times over (the file, the reader's copy, the table's UTF-16), not
    // the gigabytes of a layout of all its lines.
    const qint64 picco = Picco();
    qInfo("picco di memoria: %lld MB", picco / Mega);
    QVERIFY2(picco < 6 * Lunghezza + 256 * Mega, qPrintable(QString::number(picco / Mega)));
}

QTEST_MAIN(TestTestiGrandi)
#include "TestTestiGrandi.moc"
