// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSalvataggioCorpus.h"

#include "BancoFinestra.h"
#include "FormaCanonica.h"
#include "model/ClsUTC.h"
#include "platform/Dialoghi.h"
#include "util/QzErrore.h"

#include <QAction>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QQueue>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cstring>

namespace {

const QString Programma = QStringLiteral(TESSAVO_BIN_DIR "/qztessavo");
const QString Fixture = QStringLiteral(TESSAVO_FIXTURES);

// Every box answered with OK and noted, as the user who only reads them would; files chosen
// from a queue.
class DialoghiLetti : public Dialoghi {
public:
    RispostaMessaggio MessaggioDettagliato(const QString& testo, PulsantiMessaggio, IconaMessaggio,
                                           const QString& titolo, const QString&) override {
        box.append(titolo + QStringLiteral(": ") + testo);
        return RispostaMessaggio::Ok;
    }
    std::optional<QString> ApriFile(const RichiestaFile&) override { return Prossimo(); }
    std::optional<QString> SalvaFile(const RichiestaFile&) override { return Prossimo(); }

    QStringList box;
    QQueue<QString> file;

private:
    std::optional<QString> Prossimo() {
        if (file.isEmpty()) {
            QTest::qFail("dialogo file inatteso", __FILE__, __LINE__);
            return std::nullopt;
        }
        return file.dequeue();
    }
};

QByteArray Contenuto(const QString& percorso) {
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The build date the window writes is what its pickers show: the text of the file read back as a
// date, or the moment of opening when it does not read. It is compared as the instant it
// stands for, the rest byte for byte.
const QRegularExpression DataCostruzione(QStringLiteral("<lastBuildDate>([^<]*)</lastBuildDate>"));

QByteArray SenzaData(const QByteArray& byte) {
    return QString::fromLatin1(byte)
        .replace(DataCostruzione, QStringLiteral("<lastBuildDate/>"))
        .toLatin1();
}

// The header as the window collects it from its fields: blanks taken off both ends of each text
// (of the description's end only), an optional element left out when nothing is left of it.
QByteArray ComeLaFinestra(const QByteArray& byte) {
    QString testo = QString::fromLatin1(byte);
    // The channel's start tag may carry what the file declared on it: looked at as "<channel>".
    static const QRegularExpression aperturaCanale(QStringLiteral("<channel[^>]*>"));
    const QRegularExpressionMatch canale = aperturaCanale.match(testo);
    const qsizetype inizio = canale.hasMatch() ? canale.capturedEnd() : -1;
    qsizetype fine = testo.indexOf(QRegularExpression(QStringLiteral("<item[ >]")), inizio);
    fine = fine < 0 ? testo.size() : fine;
    QString intestazione = QStringLiteral("<channel>") + testo.mid(inizio, fine - inizio);
    struct Campo {
        const char* prima;
        const char* nome;
        bool inizio;
        bool facoltativo;
    };
    const Campo campi[] = {{"<channel>", "title", true, false},
                           {"</title>", "link", true, false},
                           {"</link>", "description", false, false},
                           {"</description>", "language", true, true},
                           {"", "copyright", true, true},
                           {"</lastBuildDate>", "webMaster", true, true},
                           {"<image>", "title", true, false},
                           {"</title>", "url", true, false},
                           {"</url>", "link", true, false}};
    qsizetype da = 0;
    for (const Campo& campo : campi) {
        const QString apertura =
            QLatin1String(campo.prima) + u'<' + QLatin1String(campo.nome) + u'>';
        const QRegularExpression elemento(QRegularExpression::escape(apertura) +
                                          QStringLiteral("([^<]*)</") + QLatin1String(campo.nome) +
                                          u'>');
        const QRegularExpressionMatch trovato = elemento.match(intestazione, da);
        if (!trovato.hasMatch()) {
            continue;
        }
        QString valore = trovato.captured(1);
        while (campo.inizio && valore.startsWith(u' ')) {
            valore.remove(0, 1);
        }
        while (valore.endsWith(u' ')) {
            valore.chop(1);
        }
        const QString nuovo = QLatin1String(campo.prima) +
                              (valore.isEmpty() && campo.facoltativo
                                   ? QString()
                                   : u'<' + QLatin1String(campo.nome) + u'>' + valore +
                                         QStringLiteral("</") + QLatin1String(campo.nome) + u'>');
        intestazione.replace(trovato.capturedStart(), trovato.capturedLength(), nuovo);
        da = trovato.capturedStart() + nuovo.size() - qsizetype(std::strlen(campo.nome)) - 3;
    }
    // A size the field cannot show is saved as the field's bound, which a box tells; a size of 0
    // is left out.
    for (const char* nome : {"width", "height"}) {
        const QRegularExpression misura(
            QStringLiteral("<%1>(-?[0-9]+)</%1>").arg(QLatin1String(nome)));
        const QRegularExpressionMatch trovata = misura.match(intestazione);
        if (trovata.hasMatch()) {
            const qint64 valore = std::clamp<qint64>(trovata.captured(1).toLongLong(), 0, 10000);
            if (valore == 0) {
                intestazione.remove(trovata.capturedStart(), trovata.capturedLength());
            } else {
                intestazione.replace(trovata.capturedStart(1), trovata.capturedLength(1),
                                     QString::number(valore));
            }
        }
    }
    return (testo.left(inizio) + intestazione.mid(9) + testo.mid(fine)).toLatin1();
}

QString Data(const QByteArray& byte) {
    return DataCostruzione.match(QString::fromLatin1(byte)).captured(1);
}

} // namespace

TestSalvataggioCorpus::TestSalvataggioCorpus() = default;
TestSalvataggioCorpus::~TestSalvataggioCorpus() {
    delete m_banco;
}

void TestSalvataggioCorpus::initTestCase() {
    QVERIFY(QFileInfo(Programma).isExecutable());
    QVERIFY(m_cartella.isValid());
    m_banco = new BancoFinestra;
}

void TestSalvataggioCorpus::comeResave_data() {
    QTest::addColumn<QString>("file");
    // The real feeds, and the window's own small ones (an image with a size and no title).
    QStringList file;
    for (const char* cartella : {"/corpus", "/mainwindow"}) {
        QDirIterator cartelle(Fixture + QLatin1String(cartella),
                              {QStringLiteral("*.xml"), QStringLiteral("*.rss")}, QDir::Files,
                              QDirIterator::Subdirectories);
        while (cartelle.hasNext()) {
            file << cartelle.next();
        }
    }
    file.sort();
    m_file = static_cast<int>(file.size());
    for (const QString& percorso : file) {
        QTest::newRow(qPrintable(percorso.mid(Fixture.size() + 1))) << percorso;
    }
}

void TestSalvataggioCorpus::comeResave() {
    QFETCH(QString, file);
    ++m_eseguiti;
    const QString risalvato = m_cartella.filePath(QStringLiteral("resave.xml"));
    const QString salvato = m_cartella.filePath(QStringLiteral("finestra.xml"));
    QFile::remove(risalvato);
    QFile::remove(salvato);
    QProcess resave;
    resave.start(Programma, {QStringLiteral("--resave"), file, risalvato});
    QVERIFY(resave.waitForFinished(60000));
    QCOMPARE(resave.exitStatus(), QProcess::NormalExit);

    DialoghiLetti dialoghi;
    Dialoghi::Imposta(&dialoghi);
    dialoghi.file.enqueue(file);
    m_banco->Voce(QStringLiteral("mnApri"))->trigger();
    const bool aperto = m_banco->Finestra().PercorsoCorrente() == file;
    dialoghi.file.enqueue(salvato);
    if (aperto) {
        m_banco->Voce(QStringLiteral("mnSalvaCon"))->trigger();
    }
    Dialoghi::Imposta(&m_banco->dialoghi);
    if (resave.exitCode() != 0) {
        // A feed the reader refuses opens in no window either.
        QVERIFY2(!aperto, qPrintable(dialoghi.box.join(u'\n')));
        return;
    }
    QVERIFY2(aperto, qPrintable(dialoghi.box.join(u'\n')));
    const QByteArray attesi = Contenuto(risalvato);
    if (!QFile::exists(salvato)) {
        // A feed without items is not saved by the window.
        QVERIFY2(!attesi.contains("<item"), qPrintable(dialoghi.box.join(u'\n')));
        return;
    }
    const QByteArray scritti = Contenuto(salvato);
    QCOMPARE(SenzaData(scritti), SenzaData(ComeLaFinestra(attesi)));
    // A feed without one gets the moment of reading, in each its own.
    if (!FormaCanonica::ConLastBuildDate(Contenuto(file))) {
        QVERIFY(!Data(scritti).isEmpty());
        ++m_confrontati;
        return;
    }
    const ClsUTC utc;
    try {
        const QDateTime letta = utc.ToDate(Data(attesi));
        QCOMPARE(utc.ToDate(Data(scritti)), letta);
    } catch (const QzErrore&) {
        // Not a date: the window shows the moment of opening, and says so.
        QVERIFY(!dialoghi.box.isEmpty());
    }
    ++m_confrontati;
}

void TestSalvataggioCorpus::cleanupTestCase() {
    if (m_eseguiti == m_file && m_file > 0) {
        QVERIFY2(m_confrontati > 100, qPrintable(QString::number(m_confrontati)));
    }
}
