// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialoghiScriptati.h"
#include "format/CopiaRecupero.h"
#include "format/clsFeedRss.h"
#include "model/DocumentoRss.h"
#include "platform/SegnaliChiusura.h"
#include "ui/main/FrmMain.h"
#include "ui/main/RecuperoAutomatico.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <optional>
#include <sys/stat.h>

namespace {
const QString Podcast = QStringLiteral(TESSAVO_FIXTURES "/conservazione/podcast.xml");

// The process id in the name ties a copy to the program that wrote it. For process 4321 the path
// ends in /recupero-4321.xml, so windows opened here write to this path, and a copy from another
// process has a different name.
QString CopiaPropria() {
    return CopiaRecupero::Cartella() + QStringLiteral("/recupero-") +
           QString::number(QCoreApplication::applicationPid()) + QStringLiteral(".xml");
}

// The mask drops the file type bits: a regular file with mode 0100600 gives 0600. The struct
// starts zeroed, so a failed stat gives 0, which matches none of the expected values.
unsigned Permessi(const QString& percorso) {
    struct stat stato {};
    ::stat(QFile::encodeName(percorso).constData(), &stato);
    return stato.st_mode & 0777U;
}

// A file that can't be opened gives an empty array, the same result as an empty file.
QByteArray Contenuto(const QString& percorso) {
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads through the feed reader instead of searching the text, so a matching title also shows that
// the copy can be loaded as a feed.
QString Titolo(const QString& percorso) {
    ChannelHeader header;
    clsImgRss image;
    ItemTable items;
    clsFeedRss().LeggiDocumentoRSS(percorso, header, image, items);
    return header.title;
}
} // namespace

class TestRecupero : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void copiaInBackground();
    void segnali_data();
    void segnali();
    void ripristinoDopoKill();
    void eliminaCopia();

private:
    QString Feed() const { return m_cartella->filePath(QStringLiteral("podcast.xml")); }

    // Both are optional so that init can build them afresh for each test. Resetting the folder
    // deletes it with all its contents.
    std::optional<QTemporaryDir> m_cartella;
    std::optional<DialoghiScriptati> m_dialoghi;
};

// Qt Test calls this before each test function and before each data row, so the six rows of
// segnali don't share files or queued answers.
void TestRecupero::init() {
    m_cartella.emplace();
    QVERIFY(m_cartella->isValid());
    // Set before a window exists, so copies land in the temporary folder and the checks for an
    // empty folder see only what this test wrote. Child processes inherit the value.
    qputenv("XDG_STATE_HOME", QFile::encodeName(m_cartella->filePath(QStringLiteral("stato"))));
    // The tests work on a duplicate because copiaInBackground saves over its feed.
    QVERIFY(QFile::copy(Podcast, Feed()));
    m_dialoghi.emplace();
}

void TestRecupero::cleanup() {
    m_dialoghi.reset();
    m_cartella.reset();
}

// A few seconds after a change the copy is written away from the window's thread, for the user
// only; a save removes it, and so does undo back to the file.
void TestRecupero::copiaInBackground() {
    FrmMain finestra;
    QVERIFY(finestra.ApriDocumento(Feed()));
    QThread* scrittrice = nullptr;
    // A direct connection runs the lambda in the emitting thread; a queued one would record the
    // window's thread. It is connected before the spy, so the pointer is set by the time the spy
    // sees the signal.
    connect(
        &finestra.Recupero(), &RecuperoAutomatico::Scritta, this,
        [&scrittrice] { scrittrice = QThread::currentThread(); }, Qt::DirectConnection);
    QSignalSpy scritta(&finestra.Recupero(), &RecuperoAutomatico::Scritta);
    finestra.Documento().ModificaCampo(DocumentoRss::Campo::Titolo, QStringLiteral("Nuovo"));
    QVERIFY(!QFile::exists(CopiaPropria()));
    QVERIFY(scritta.wait(RecuperoAutomatico::AttesaMs + 5000));
    QVERIFY(scrittrice != nullptr && scrittrice != QThread::currentThread());
    QCOMPARE(Titolo(CopiaPropria()), QStringLiteral("Nuovo"));
    QCOMPARE(Permessi(CopiaPropria()), 0600U);
    QCOMPARE(Permessi(CopiaRecupero::Cartella()), 0700U);

    finestra.Documento().Cronologia().Annulla();
    finestra.Recupero().Attendi();
    QVERIFY(!QFile::exists(CopiaPropria()));

    // Redo makes the document differ from its file again, which starts a second delayed write. The
    // wait needs a new emission and isn't satisfied by the first.
    finestra.Documento().Cronologia().Ripeti();
    QVERIFY(scritta.wait(RecuperoAutomatico::AttesaMs + 5000));
    QVERIFY(QFile::exists(CopiaPropria()));
    QVERIFY(finestra.SalvaDocumento(false));
    finestra.Recupero().Attendi();
    QVERIFY(!QFile::exists(CopiaPropria()));
    // An empty folder also shows that no .note file stayed behind beside the .xml.
    QVERIFY(QDir(CopiaRecupero::Cartella()).isEmpty());
}

void TestRecupero::segnali_data() {
    QTest::addColumn<int>("segnale");
    QTest::addColumn<bool>("risponde");
    // Three signals with two situations each give six rows, such as "SIGHUP senza nessuno".
    for (const auto& [nome, segnale] : {std::pair{"SIGTERM", SIGTERM}, std::pair{"SIGHUP", SIGHUP},
                                        std::pair{"SIGINT", SIGINT}}) {
        QTest::addRow("%s con lo schermo", nome) << segnale << true;
        QTest::addRow("%s senza nessuno", nome) << segnale << false;
    }
}

// A signal to a modified window asks to save where someone can answer; where nobody can, the
// recovery copy is written and the program ends.
void TestRecupero::segnali() {
    QFETCH(int, segnale);
    QFETCH(bool, risponde);
    // Must exist before the raise below: by default each of these signals would end the test
    // process.
    SegnaliChiusura segnali;
    FrmMain finestra;
    finestra.show();
    QVERIFY(finestra.ApriDocumento(Feed()));
    // The exit code follows the shell convention of 128 plus the signal number, so SIGTERM, 15,
    // gives 143.
    connect(
        &segnali, &SegnaliChiusura::ChiusuraRichiesta, &finestra,
        [&finestra, risponde](int numero) { finestra.ChiusuraRichiesta(risponde, 128 + numero); });
    finestra.Documento().ModificaCampo(DocumentoRss::Campo::Titolo, QStringLiteral("Non salvato"));

    QSignalSpy fine(&finestra, &FrmMain::FineRichiesta);
    if (risponde) {
        // The answer is queued before the signal, since the message box takes it without a user.
        m_dialoghi->AccodaRisposta(RispostaMessaggio::Annulla);
        std::raise(segnale);
        // The request arrives through the event loop, not inside raise, so the check is retried
        // while events run.
        QTRY_COMPARE(m_dialoghi->Box_().size(), 1);
        QCOMPARE(m_dialoghi->Box_().constFirst().titolo, QStringLiteral("Salvataggio"));
        QVERIFY(finestra.isVisible());
        QVERIFY(fine.isEmpty());
        QVERIFY(!QFile::exists(CopiaPropria()));
        return;
    }
    std::raise(segnale);
    QVERIFY(fine.wait(10000));
    QCOMPARE(fine.constFirst().constFirst().toInt(), 128 + segnale);
    QVERIFY(m_dialoghi->Box_().isEmpty());
    QCOMPARE(Titolo(CopiaPropria()), QStringLiteral("Non salvato"));
    QCOMPARE(Permessi(CopiaPropria()), 0600U);
}

// An editor killed after its edits leaves its copy; the next start offers it, with the file and
// the time, and restoring gives back the document as a save would have written it, modified and
// belonging to its file.
void TestRecupero::ripristinoDopoKill() {
    const QString atteso = m_cartella->filePath(QStringLiteral("atteso.xml"));
    QProcess editor;
    // The environment is read after init changed it, so the editor leaves its copy in the folder
    // this process searches.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    editor.setProcessEnvironment(ambiente);
    editor.start(QStringLiteral(TESSAVO_EDITOR_DA_UCCIDERE), {Feed(), atteso});
    QVERIFY(editor.waitForStarted());
    QByteArray uscita;
    // Output may arrive in pieces, so each try appends to what came before. An editor that exits
    // early also ends the wait, and the next check tells the two cases apart.
    QTRY_VERIFY_WITH_TIMEOUT((uscita += editor.readAllStandardOutput()).contains("pronto") ||
                                 editor.state() == QProcess::NotRunning,
                             RecuperoAutomatico::AttesaMs + 10000);
    QVERIFY2(editor.state() == QProcess::Running, editor.readAllStandardError().constData());
    editor.kill();
    // Waiting also reaps the child, so its process id no longer names a running program and its
    // copy counts as orphaned.
    QVERIFY(editor.waitForFinished());
    QCOMPARE(editor.exitStatus(), QProcess::CrashExit);

    {
        // Later: the copy stays for the next start.
        FrmMain finestra;
        // Choices are indexes into the button list checked below: 0 is Ripristina, 1 Elimina and 2
        // Più tardi.
        m_dialoghi->AccodaScelta(2);
        finestra.OffriRipristino();
        QCOMPARE(m_dialoghi->Scelte().size(), 1);
        QVERIFY(!finestra.DocumentoModificato());
        QCOMPARE(CopiaRecupero::Orfane().size(), size_t{1});
    }

    FrmMain finestra;
    m_dialoghi->AccodaScelta(0);
    finestra.OffriRipristino();
    QCOMPARE(m_dialoghi->Scelte().size(), 2);
    QCOMPARE(m_dialoghi->Scelte().constLast(),
             (QStringList{QStringLiteral("Ripristina"), QStringLiteral("Elimina"),
                          QStringLiteral("Più tardi")}));
    const DialoghiScriptati::Box& box = m_dialoghi->Box_().constLast();
    QCOMPARE(box.titolo, QStringLiteral("Copia di recupero"));
    QVERIFY(box.testo.contains(Feed()));
    QVERIFY(box.testo.contains(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));

    QVERIFY(finestra.DocumentoModificato());
    QCOMPARE(finestra.PercorsoCorrente(), Feed());
    QVERIFY(finestra.windowTitle().contains(Feed()));
    const QString ripristinato = m_cartella->filePath(QStringLiteral("ripristinato.xml"));
    DocumentoRss& documento = finestra.Documento();
    clsFeedRss().CreaDocumentoRSS(ripristinato, documento.IntestazioneDaScrivere(),
                                  documento.ImmagineDaScrivere(), documento.Items());
    // The editor wrote its file with the same calls after its edits, so equal bytes cover the new
    // title and the deleted item together.
    QCOMPARE(Contenuto(ripristinato), Contenuto(atteso));
    // The editor's copy is gone, but the restored changes are still unsaved, so they are now held
    // in a copy under this process's id.
    QVERIFY(CopiaRecupero::Orfane().empty());
    QVERIFY(QFile::exists(CopiaPropria()));

    // Dropping the restored changes removes the copy.
    m_dialoghi->AccodaRisposta(RispostaMessaggio::No);
    QVERIFY(finestra.close());
    finestra.Recupero().Attendi();
    QVERIFY(QDir(CopiaRecupero::Cartella()).isEmpty());
}

// Elimina removes a left copy and leaves the new document as it is.
void TestRecupero::eliminaCopia() {
    CopiaRecupero::Istantanea istantanea;
    istantanea.percorso = Feed();
    istantanea.header.title = QStringLiteral("Lasciato");
    istantanea.items.Ridimensiona(1);
    CopiaRecupero::Scrivi(istantanea);
    // A program that ends at once supplies the id of a dead process. The id is read before
    // waitForFinished because QProcess clears it when the process ends.
    QProcess finito;
    finito.start(QStringLiteral("true"), {});
    QVERIFY(finito.waitForStarted());
    const qint64 morto = finito.processId();
    QVERIFY(finito.waitForFinished());
    const QString altra = CopiaRecupero::Cartella() + QStringLiteral("/recupero-") +
                          QString::number(morto) + QStringLiteral(".xml");
    QVERIFY(QFile::rename(CopiaPropria(), altra));
    // The .note file goes with its .xml, so both carry the dead id. QString::replace edits in
    // place, hence the duplicate of the constant path.
    QVERIFY(QFile::rename(CopiaPropria().replace(QLatin1String(".xml"), QLatin1String(".note")),
                          QString(altra).replace(QLatin1String(".xml"), QLatin1String(".note"))));
    QCOMPARE(CopiaRecupero::Orfane().size(), size_t{1});

    FrmMain finestra;
    m_dialoghi->AccodaScelta(1);
    finestra.OffriRipristino();
    QCOMPARE(m_dialoghi->Scelte().size(), 1);
    QVERIFY(!finestra.DocumentoModificato());
    QVERIFY(finestra.DocumentoNuovo());
    QVERIFY(QDir(CopiaRecupero::Cartella()).isEmpty());
}

QTEST_MAIN(TestRecupero)
#include "TestRecupero.moc"
