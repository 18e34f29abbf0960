// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestGuasti.h"

#include "BrowserHeadless.h"
#include "DialoghiConAzione.h"
#include "DialoghiScriptati.h"
#include "DiscoPiccolo.h"
#include "FeedLetto.h"
#include "FileCrescente.h"
#include "FileNonRegolare.h"
#include "PrivilegiRidotti.h"
#include "format/LimiteAttributi.h"
#include "format/RaccoltaRss.h"
#include "format/clsFeedRss.h"
#include "platform/ImpostazioniUtente.h"
#include "platform/SistemaFile.h"
#include "ui/main/FrmMain.h"
#include "ui/main/Griglia.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <libxml/parser.h>
#include <optional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// SalvataggioNelFiglio walks this list to hand the child a copy of the whole environment with its
// own two variables added.
extern char** environ;

// Carries the path of the feed to save from SalvataggioNelFiglio to SalvaNelFiglio, encoded as a
// file name of the system.
const char* const TestGuasti::VariabileFiglio = "TESSAVO_GUASTI_FIGLIO";
const char* const TestGuasti::VariabileRadice = "TESSAVO_GUASTI_RADICE";
// The test functions with at least one row that passes true to Altrove: they need a small disk
// mounted or a character device. A function that gains such a row belongs in this list too.
const QStringList TestGuasti::FunzioniDaRadice = {
    QStringLiteral("salvataggioSottoGuasto"), QStringLiteral("discoPienoTraGliItem"),
    QStringLiteral("aperturaSottoGuasto"), QStringLiteral("destinazioneNonRegolare"),
    QStringLiteral("anteprimaSenzaInode")};

namespace {

// The file size limit in bytes, written in decimal by SalvataggioNelFiglio and read back with
// toULongLong by SalvaNelFiglio.
const char* const VariabileLimite = "TESSAVO_GUASTI_LIMITE";
// Must be the channel title in the fixture feed. The tests look for it in the copied bytes before
// a fault and in the window when a sound file is opened afterwards.
const QString TitoloPrima = QStringLiteral("Feed prima del guasto");

// Empty when the row runs in this test program's run, else which run has it.
QString Altrove(bool daRadice) {
    // Both programs hold the same rows, and each row runs in one of them. With RigheDaRadice
    // false, a row asking for true gets the text naming test_faults_radice, and the caller skips
    // it with that text.
    if (daRadice == TestGuasti::RigheDaRadice) {
        return {};
    }
    return daRadice ? QStringLiteral("eseguita da test_faults_radice")
                    : QStringLiteral("eseguita da test_faults");
}

// The sound feed that the tests copy or read. It has two items, and the counts of 2 in several
// tests rest on that.
QString Fixture() {
    return QStringLiteral(TESSAVO_FIXTURES "/faults/feed.xml");
}

// Why the bound stops the file fed to it in blocks of that size, empty when it does not.
QString EsitoLimite(const QByteArray& documento, qsizetype blocco) {
    // One object sees the whole document, so what it has counted must survive from block to block.
    // A document of 10 bytes in blocks of 4 is fed as 4, 4 and 2 bytes; std::min cuts the last
    // one.
    LimiteAttributi limite;
    for (qsizetype i = 0; i < documento.size(); i += blocco) {
        if (!limite.Esamina(documento.constData() + i, std::min(blocco, documento.size() - i))) {
            // A refusal without a reason would look like an accepted file to the callers, which
            // test the returned text for emptiness. It becomes a text of its own, which does not
            // start with "riga" and so fails their comparison.
            return limite.Motivo().isEmpty() ? QStringLiteral("fermato senza motivo")
                                             : limite.Motivo();
        }
        // The opposite mismatch: a reason is set but the scan says to go on. It is reported at the
        // block where it appears.
        if (!limite.Motivo().isEmpty()) {
            return QStringLiteral("motivo senza fermarsi: ") + limite.Motivo();
        }
    }
    return limite.Motivo();
}

// A file that cannot be opened gives the same empty bytes as an empty file. A comparison of two
// results means something only if one is known not to be empty, which is why
// salvataggioSottoGuasto looks for the title in the first one.
QByteArray Contenuto(const QString& percorso) {
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Copia(const QString& percorso) {
    QVERIFY(QFile::copy(Fixture(), percorso));
    // QFile::copy carries the permissions of its source over to the copy. Setting them here lets a
    // fixture that is read-only in the source tree still give a file that the tests can rewrite.
    QVERIFY(QFile::setPermissions(percorso, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ReadOther));
}

// Hidden entries are listed so that a temporary file with a leading dot, left by a failed save,
// shows up. Sorting by name makes two listings comparable with ==. Without QDir::System, Qt leaves
// out FIFOs, sockets and devices; the tests watch those through FileNonRegolare::Intatto.
QStringList Elenco(const QString& cartella) {
    return QDir(cartella).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                    QDir::Name);
}

// Creates a real file instead of reading the permission bits, because the answer depends on the
// capabilities of the calling thread and on the file system too. The probe is removed at once, so
// a later Elenco does not contain it.
bool FileCreabile(const QString& cartella) {
    QFile prova(cartella + QStringLiteral("/.prova"));
    if (!prova.open(QIODevice::WriteOnly)) {
        return false;
    }
    prova.remove();
    return true;
}

// Replaces what the file held. The bytes still in the buffer of QFile reach the file when the
// object is destroyed, which happens before the caller goes on. A failed check returns from this
// function alone: the test is marked as failed, but its next line still runs.
void ScriviFile(const QString& percorso, const QByteArray& byte) {
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(byte), byte.size());
}

// The title goes in through the window's own field, found by its object name, so the window
// notices the change as it would an edit. The tests of a failed save need this, since they expect
// the document to be marked as modified.
void ImpostaTitolo(FrmMain& finestra, const QString& titolo) {
    finestra.findChild<QLineEdit*>(QStringLiteral("txtTitolo"))->setText(titolo);
}

QString Titolo(const FrmMain& finestra) {
    return finestra.findChild<QLineEdit*>(QStringLiteral("txtTitolo"))->text();
}

void VerificaBoxErrore(const DialoghiScriptati& dialoghi, int numero, const QString& parte,
                       const QString& dettaglio = {}) {
    // Exactly one box: two would mean that the same fault was reported twice, and with none there
    // would be no first element to read. The box is not taken out of the list, so a test can call
    // this several times to check different parts of the same message.
    QCOMPARE(dialoghi.Box_().size(), 1);
    const DialoghiScriptati::Box& box = dialoghi.Box_().constFirst();
    QCOMPARE(box.titolo, QStringLiteral("Errore n° ") + QString::number(numero));
    QCOMPARE(box.icona, IconaMessaggio::Critico);
    QCOMPARE(box.pulsanti, PulsantiMessaggio::Ok);
    QVERIFY2(box.testo.contains(parte), qPrintable(box.testo));
    // An empty dettaglio is contained in any text, so callers without an expected detail leave the
    // default and this check passes.
    QVERIFY2(box.dettaglio.contains(dettaglio), qPrintable(box.dettaglio));
}

// A feed whose element carries n attributes, where the row puts them.
QByteArray FeedConAttributi(TestGuasti::GuastoApertura guasto, int n) {
    // The attributes are numbered because XML allows a name once per element: n = 2 gives a0 and
    // a1. The feed must break the bound on the number of attributes and no other rule, or the
    // error would have another reason.
    QByteArray attributi;
    QByteArray dtd;
    for (int i = 0; i < n; ++i) {
        const QByteArray numero = QByteArray::number(i);
        attributi += " a" + numero + "=\"v\"";
        if (guasto == TestGuasti::GuastoApertura::AttributiEntita) {
            // The "=" as a reference: the declaration holds no "=" of its own.
            dtd += " a" + numero + "&#61;'v'";
        } else if (guasto == TestGuasti::GuastoApertura::AttributiPredefiniti) {
            // The title element itself is written without attributes in this row. The parser would
            // add one for each of these declarations, so the n attributes come from the DTD alone.
            dtd += "<!ATTLIST title a" + numero + " CDATA \"v\">";
        }
    }
    // Gives the attributes at the one place that the row names and nothing at the others. The two
    // DTD rows match none of the three places, so their elements stay bare.
    const auto dove = [&](TestGuasti::GuastoApertura qui) {
        return guasto == qui ? attributi : QByteArray();
    };
    QByteArray feed = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
    if (guasto == TestGuasti::GuastoApertura::AttributiEntita) {
        // The character references for the angle brackets are resolved when the entity is
        // declared, so its replacement text is a real element x with n attributes, which comes to
        // life where the entity is referenced. The values use single quotes because double quotes
        // delimit the entity.
        feed += "<!DOCTYPE rss [<!ENTITY molti \"&#60;x" + dtd + "/&#62;\">]>\n";
    } else if (guasto == TestGuasti::GuastoApertura::AttributiPredefiniti) {
        feed += "<!DOCTYPE rss [" + dtd + "]>\n";
    }
    feed += "<rss version=\"2.0\"" + dove(TestGuasti::GuastoApertura::AttributiRss) +
            "><channel><title" + dove(TestGuasti::GuastoApertura::AttributiTitolo) +
            ">Attributi</title><extra" + dove(TestGuasti::GuastoApertura::AttributiConservato) +
            ">&molti;</extra><item><title>Uno</title></item></channel></rss>\n";
    // The other rows do not declare the entity. A reference left in them would make the feed
    // invalid for a reason that has nothing to do with attributes.
    if (guasto != TestGuasti::GuastoApertura::AttributiEntita) {
        feed.replace("&molti;", "");
    }
    return feed;
}

// The rows whose file is written in one place, before the switch of aperturaSottoGuasto, where
// their cases are empty. A new attribute row missing from this list would get no file at all.
bool EAttributi(TestGuasti::GuastoApertura guasto) {
    switch (guasto) {
    case TestGuasti::GuastoApertura::AttributiRss:
    case TestGuasti::GuastoApertura::AttributiTitolo:
    case TestGuasti::GuastoApertura::AttributiConservato:
    case TestGuasti::GuastoApertura::AttributiEntita:
    case TestGuasti::GuastoApertura::AttributiPredefiniti:
        return true;
    default:
        return false;
    }
}

// Opens the FIFO for writing after a while if the reader is still waiting on it, so that a
// read which blocks fails the test instead of hanging it.
class SbloccoFifo {
public:
    // The path is encoded and captured by value, so the thread works on its own copy and does not
    // depend on the caller's string.
    explicit SbloccoFifo(const QString& percorso)
        : m_filo([this, nome = QFile::encodeName(percorso)] {
              // Waits up to 200 times 50 ms, so 10 seconds, before it steps in. Looking at m_fine
              // between the short sleeps means that Ferma waits about 50 ms at most instead of the
              // whole time.
              for (int i = 0; i < 200 && !m_fine; ++i) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
              }
              if (m_fine) {
                  return;
              }
              // Set before the FIFO is opened: when the blocked reader is released by that open,
              // the flag already says that it needed help.
              m_servito = true;
              // With O_NONBLOCK this open fails at once when nobody is reading, instead of
              // blocking the thread and then Ferma, which joins it. If a reader is waiting, the
              // open succeeds and frees it, and the close that follows gives it the end of the
              // file.
              const int scrittore = ::open(nome.constData(), O_WRONLY | O_NONBLOCK);
              if (scrittore >= 0) {
                  ::close(scrittore);
              }
          }) {}
    // The thread works on this very object through its pointer, so the object must stay where it
    // was built.
    SbloccoFifo(const SbloccoFifo&) = delete;
    SbloccoFifo& operator=(const SbloccoFifo&) = delete;
    ~SbloccoFifo() { Ferma(); }

    // Can be called more than once: after the first join the thread is no longer joinable. The
    // tests call it before they read Servito, and the destructor calls it again.
    void Ferma() {
        m_fine = true;
        if (m_filo.joinable()) {
            m_filo.join();
        }
    }
    // Final only after Ferma; until then the thread may still set it.
    bool Servito() const { return m_servito; }

private:
    std::atomic<bool> m_fine{false};
    std::atomic<bool> m_servito{false};
    // Declared last on purpose: members are initialised in the order of declaration, and the
    // thread reads both flags as soon as it starts.
    std::thread m_filo;
};

void MostraFinestra(FrmMain& finestra) {
    finestra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&finestra));
}

// Runs this program again as the child of TestGuasti::SalvaNelFiglio. The signal that ended
// it, or -1 minus its exit code when it ended by itself.
int SalvataggioNelFiglio(const QString& percorso, qint64 limite) {
    QByteArray programma = QFile::encodeName(QCoreApplication::applicationFilePath());
    // Owns the bytes of the child's environment. The pointers in ambiente point into these arrays,
    // so the list has to live until posix_spawn has returned.
    std::vector<QByteArray> variabili;
    for (char** voce = environ; *voce != nullptr; ++voce) {
        variabili.emplace_back(*voce);
    }
    variabili.push_back(QByteArray(TestGuasti::VariabileFiglio) + '=' +
                        QFile::encodeName(percorso));
    variabili.push_back(QByteArray(VariabileLimite) + '=' + QByteArray::number(limite));
    std::vector<char*> ambiente;
    // Taken by reference and after the last push_back: data() of a copy would point to bytes that
    // vanish at the end of each turn.
    for (QByteArray& variabile : variabili) {
        ambiente.push_back(variabile.data());
    }
    // The system finds the end of the environment by this null pointer, as it finds the end of the
    // arguments.
    ambiente.push_back(nullptr);
    char* argomenti[] = {programma.data(), nullptr};

    pid_t figlio = 0;
    // The child starts the program afresh instead of being a copy of this process with its windows
    // and threads. The file size limit it sets on itself therefore does not touch the tests that
    // run here.
    if (posix_spawn(&figlio, programma.constData(), nullptr, nullptr, argomenti, ambiente.data()) !=
        0) {
        // The value -128 stands for a child that could not be started or waited for. It is also
        // what an exit code of 127 gives, the code a child ends with when its program cannot be
        // executed.
        return -1 - 127;
    }
    int stato = 0;
    if (waitpid(figlio, &stato, 0) != figlio) {
        return -1 - 127;
    }
    // The sign keeps the two outcomes apart: signals are positive, exits are negative.
    // SalvaNelFiglio returning 1, 2 or 3 gives -2, -3 or -4, and an exit code of 0 gives -1, so no
    // exit can be taken for SIGXFSZ.
    return WIFSIGNALED(stato) ? WTERMSIG(stato) : -1 - WEXITSTATUS(stato);
}

} // namespace

// Runs in the child process. The expected end is the kernel's SIGXFSZ in the middle of the save,
// so each return value names a way in which the test did not happen: 2 the feed did not open, 3
// the limits were refused, 1 the save came back.
int TestGuasti::SalvaNelFiglio() {
    const QString percorso = qEnvironmentVariable(VariabileFiglio);
    const rlim_t limite = qEnvironmentVariable(VariabileLimite).toULongLong();
    DialoghiScriptati dialoghi;
    // An answer is ready for the error box that a save failing without the signal would open, so
    // that the child can go on to return 1.
    dialoghi.AccodaRisposta(RispostaMessaggio::Ok);
    FrmMain finestra;
    if (!finestra.ApriDocumento(percorso)) {
        return 2;
    }
    // Makes the document differ from the file. If a part of the new content reached the file, the
    // parent's byte comparison would see it.
    ImpostaTitolo(finestra, QStringLiteral("Titolo mai salvato"));

    // No core file for the killed child; then the write past the limit is its last act.
    const rlimit senzaCore = {0, 0};
    // The kernel enforces the first value, the soft limit; the second leaves the hard limit open.
    // The parent passes a quarter of the feed's size: for a feed of 4000 bytes, the write that
    // passes byte 1000 raises the signal, well before the document is complete.
    const rlimit dimensione = {limite, RLIM_INFINITY};
    if (setrlimit(RLIMIT_CORE, &senzaCore) != 0 || setrlimit(RLIMIT_FSIZE, &dimensione) != 0) {
        return 3;
    }
    finestra.SalvaDocumento(false);
    // Reached only if the signal did not come. The number of boxes tells whether the save reported
    // an error or went through.
    qWarning("Salvataggio non interrotto: %d box", static_cast<int>(dialoghi.Box_().size()));
    return 1;
}

void TestGuasti::salvataggioSottoGuasto_data() {
    QTest::addColumn<GuastoSalvataggio>("guasto");
    QTest::newRow("cartella senza permesso di scrittura")
        << GuastoSalvataggio::CartellaSenzaScrittura;
    QTest::newRow("disco pieno") << GuastoSalvataggio::DiscoPieno;
    QTest::newRow("disco che si riempie a metà") << GuastoSalvataggio::DiscoPienoAMeta;
    QTest::newRow("percorso che è una cartella") << GuastoSalvataggio::PercorsoCartella;
    QTest::newRow("percorso che è una FIFO") << GuastoSalvataggio::PercorsoFifo;
    QTest::newRow("salvataggio interrotto a metà") << GuastoSalvataggio::Interrotto;
}

// Each fault gives the window's error box, leaves the earlier file byte for byte as it was
// and nothing else in its folder, and keeps the document modified on its path.
void TestGuasti::salvataggioSottoGuasto() {
    QFETCH(GuastoSalvataggio, guasto);
    QTemporaryDir radice;
    // The fault goes on a subfolder, not on the temporary folder itself: this is the one that gets
    // a disk mounted on it or loses its write permission.
    const QString cartella = radice.filePath(QStringLiteral("documenti"));
    QVERIFY(QDir().mkdir(cartella));
    // Declared after radice, so it is destroyed first: the disk must be gone before QTemporaryDir
    // removes the folder it is mounted on.
    std::optional<DiscoPiccolo> disco;
    const bool discoPieno =
        guasto == GuastoSalvataggio::DiscoPieno || guasto == GuastoSalvataggio::DiscoPienoAMeta;
    if (const QString altrove = Altrove(discoPieno); !altrove.isEmpty()) {
        QSKIP(qPrintable(altrove));
    }
    if (discoPieno) {
        // Mounted before the feed is copied, because a mount on the folder afterwards would hide
        // the copy. The row that fills up halfway gets the larger disk.
        disco.emplace(cartella, guasto == GuastoSalvataggio::DiscoPieno ? 64 : 256);
        QVERIFY2(disco->Montato(), qPrintable(disco->Errore()));
    }
    const QString percorso = cartella + QStringLiteral("/feed.xml");
    Copia(percorso);
    const QByteArray prima = Contenuto(percorso);
    // Shows that the copy was made and read. Without it, a feed missing both before and after the
    // save would give two equal empty results.
    QVERIFY(prima.contains(TitoloPrima.toLatin1()));

    if (guasto == GuastoSalvataggio::Interrotto) {
        // The child's window dies with its document; what is left to check is the file.
        QCOMPARE(SalvataggioNelFiglio(percorso, prima.size() / 4), SIGXFSZ);
        QCOMPARE(Contenuto(percorso), prima);
        // A killed process cannot clean up after itself, yet the folder must hold the feed alone.
        // The save therefore cannot rely on removing an unfinished file later.
        QCOMPARE(Elenco(cartella), QStringList{QStringLiteral("feed.xml")});
        DialoghiScriptati dialoghi;
        FrmMain finestra;
        QVERIFY(finestra.ApriDocumento(percorso));
        QCOMPARE(Titolo(finestra), TitoloPrima);
        QCOMPARE(finestra.Items().Conteggio(), qint16(2));
        QVERIFY(dialoghi.Box_().isEmpty());
        return;
    }

    // Created before the window and so destroyed after it: the scripted answers are in place for
    // as long as the window can ask something.
    DialoghiScriptati dialoghi;
    FrmMain finestra;
    MostraFinestra(finestra);
    QVERIFY(finestra.ApriDocumento(percorso));
    ImpostaTitolo(finestra, QStringLiteral("Titolo che non si può salvare"));
    QVERIFY(finestra.DocumentoModificato());

    // Stays the path of the feed in the rows that save in place. The FIFO and folder rows point it
    // elsewhere and queue it as the choice of the save dialog.
    QString destinazione = percorso;
    std::optional<FileNonRegolare> fifo;
    std::optional<PrivilegiRidotti> privilegi;
    // Declared after the other guards, so it runs first, also when a check fails or the row is
    // skipped. The capabilities come back before the permissions, and both before QTemporaryDir
    // has to empty the folder, which needs write and search permission on it.
    const auto ripristina = qScopeGuard([&] {
        privilegi.reset();
        QFile::setPermissions(cartella, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner);
    });
    switch (guasto) {
    case GuastoSalvataggio::CartellaSenzaScrittura:
        // Reading and entering the folder stay allowed; what is refused is creating, renaming or
        // removing names in it. The fault thus hits the save and not the reading of the earlier
        // file.
        QVERIFY(QFile::setPermissions(cartella, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                    QFileDevice::ReadGroup |
                                                    QFileDevice::ExeGroup));
        // Root passes over permissions unless it gives up the capabilities for it.
        privilegi.emplace();
        if (!privilegi->Riuscito()) {
            QSKIP(qPrintable(QStringLiteral("Permessi non applicabili: ") + privilegi->Errore()));
        }
        // Even without the capabilities a file system may ignore the permission bits. The row is
        // then skipped, since the save would rightly succeed.
        if (FileCreabile(cartella)) {
            QSKIP("La cartella senza permesso di scrittura accetta comunque nuovi file");
        }
        break;
    case GuastoSalvataggio::DiscoPieno:
        // The disk is filled after the feed has been copied and opened, so the save is the first
        // operation that finds no room.
        QVERIFY(disco->Riempi(QStringLiteral("riempitivo")));
        break;
    case GuastoSalvataggio::DiscoPienoAMeta:
        // The disk takes the first 16 KB of the 100 KB to write.
        finestra.findChild<QPlainTextEdit*>(QStringLiteral("txtDescrizione"))
            ->setPlainText(QString(100 * 1024, u'd'));
        // The description is set before this, so the document already exceeds the space: 100 *
        // 1024 letters need at least 102400 bytes, against the 16384 left.
        QVERIFY(disco->Riempi(QStringLiteral("riempitivo"), 16 * 1024));
        break;
    case GuastoSalvataggio::PercorsoFifo:
        destinazione = cartella + QStringLiteral("/fifo.xml");
        fifo.emplace(destinazione, FileNonRegolare::Tipo::Fifo);
        QVERIFY2(fifo->Creato(), qPrintable(fifo->Errore()));
        dialoghi.AccodaFile(destinazione);
        break;
    case GuastoSalvataggio::PercorsoCartella:
        destinazione = cartella + QStringLiteral("/cartella.xml");
        QVERIFY(QDir().mkdir(destinazione));
        // Gives the folder a content of its own. The end of the test checks that this file is
        // still there with the same bytes.
        QVERIFY(QFile::copy(Fixture(), destinazione + QStringLiteral("/dentro.xml")));
        dialoghi.AccodaFile(destinazione);
        break;
    // This row has already returned above; the case only completes the switch.
    case GuastoSalvataggio::Interrotto:
        break;
    }
    // Taken after the fault is in place, so the filler or the folder made for the row is part of
    // the expected list. An extra name found later comes from the save.
    const QStringList elenco = Elenco(cartella);
    dialoghi.AccodaRisposta(RispostaMessaggio::Ok);

    // The argument true asks for a destination, which the scripted dialog answers with the queued
    // path. With false the document goes to the path it was opened from.
    QVERIFY(!finestra.SalvaDocumento(guasto == GuastoSalvataggio::PercorsoCartella ||
                                     guasto == GuastoSalvataggio::PercorsoFifo));
    // The thread gets its capabilities back before the checks, so they read the files as the test
    // program usually can.
    privilegi.reset();

    VerificaBoxErrore(dialoghi, 75, QDir::toNativeSeparators(destinazione));
    if (discoPieno) {
        VerificaBoxErrore(dialoghi, 75, QStringLiteral("(Spazio esaurito sul dispositivo)."));
    }
    if (fifo) {
        VerificaBoxErrore(
            dialoghi, 75, QStringLiteral("non è un file regolare"),
            TabellaErrori::MotivoNonSostituito(QStringLiteral("una pipe con nome (FIFO)")));
        QVERIFY(fifo->Intatto());
    }
    QCOMPARE(Contenuto(percorso), prima);
    QCOMPARE(Elenco(cartella), elenco);
    QVERIFY(finestra.DocumentoModificato());
    // A "save as" that fails must not move the document to the new path: the next plain save still
    // has to go to the feed it was opened from.
    QCOMPARE(finestra.PercorsoCorrente(), percorso);
    QCOMPARE(Titolo(finestra), QStringLiteral("Titolo che non si può salvare"));
    // A wait cursor set during the save must be taken away on the error path as well.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    if (guasto == GuastoSalvataggio::PercorsoCartella) {
        QVERIFY(dialoghi.Box_().constFirst().dettaglio.contains(QStringLiteral("una cartella")));
        QVERIFY(QFileInfo(destinazione).isDir());
        QCOMPARE(Contenuto(destinazione + QStringLiteral("/dentro.xml")), prima);
    }
}

void TestGuasti::discoPienoTraGliItem_data() {
    QTest::addColumn<bool>("pagina");
    QTest::newRow("feed") << false;
    QTest::newRow("pagina Web") << true;
}

// The feed and the page are written item by item: a disk that fills up among the items gives
// the error, and the earlier file stays whole with nothing left beside it.
void TestGuasti::discoPienoTraGliItem() {
    QFETCH(bool, pagina);
    if (const QString altrove = Altrove(true); !altrove.isEmpty()) {
        QSKIP(qPrintable(altrove));
    }
    QTemporaryDir radice;
    const QString cartella = radice.filePath(QStringLiteral("documenti"));
    QVERIFY(QDir().mkdir(cartella));
    DiscoPiccolo disco(cartella, 512);
    QVERIFY2(disco.Montato(), qPrintable(disco.Errore()));
    const QString percorso = cartella + QStringLiteral("/feed.xml");
    Copia(percorso);
    const QByteArray prima = Contenuto(percorso);

    ChannelHeader header;
    header.title = QStringLiteral("Molti item");
    header.link = QStringLiteral("https://esempio.it/");
    header.description = QStringLiteral("Più di quanto il disco contenga");
    ItemTable items;
    // The descriptions alone come to 2000 * 1000 = 2000000 characters. In the 65536 bytes left on
    // the disk at most 65 of them fit, so the space runs out among the items and not in the head
    // or at the end.
    items.Ridimensiona(2000);
    for (int riga = 0; riga < items.Conteggio(); ++riga) {
        items.RigaAt(riga).campi = {QStringLiteral("Notizia %1").arg(riga),
                                    QStringLiteral("https://esempio.it/%1").arg(riga),
                                    QString(1000, u'd'),
                                    QString(),
                                    QStringLiteral("Sat, 11 Jun 2005 15:00:00 +0200"),
                                    QString()};
    }
    // Room for the head of the file and a few dozen items, not for all of them.
    QVERIFY(disco.Riempi(QStringLiteral("riempitivo"), 64 * 1024));
    try {
        if (pagina) {
            clsFeedRss().CreaDocumentoHTML(percorso, header, clsImgRss(), items);
        } else {
            clsFeedRss().CreaDocumentoRSS(percorso, header, clsImgRss(), items);
        }
        // Reached when no exception was thrown, which would mean that the writer took a truncated
        // file for a complete one.
        QFAIL("il file risulta scritto");
    } catch (const QzErrore& errore) {
        QCOMPARE(errore.Numero(), TabellaErrori::AccessoFile);
        QVERIFY2(
            errore.Descrizione().contains(QStringLiteral("(Spazio esaurito sul dispositivo).")),
            qPrintable(errore.Descrizione()));
    }
    QCOMPARE(Contenuto(percorso), prima);
    // The whole listing is compared, so an unfinished file beside the feed fails the test under
    // whatever name it has.
    QCOMPARE(Elenco(cartella),
             (QStringList{QStringLiteral("feed.xml"), QStringLiteral("riempitivo")}));
}

void TestGuasti::aperturaSottoGuasto_data() {
    QTest::addColumn<GuastoApertura>("guasto");
    QTest::newRow("file rimosso fra il dialogo e la lettura") << GuastoApertura::FileRimosso;
    QTest::newRow("file senza permesso di lettura") << GuastoApertura::SenzaLettura;
    QTest::newRow("file che cresce durante la lettura") << GuastoApertura::FileCrescente;
    QTest::newRow("file di 200 MB con un solo nodo di testo") << GuastoApertura::FileEnorme;
    QTest::newRow("FIFO senza scrittore") << GuastoApertura::Fifo;
    QTest::newRow("socket") << GuastoApertura::Socket;
    QTest::newRow("dispositivo a caratteri") << GuastoApertura::Dispositivo;
    QTest::newRow("100 000 attributi su rss") << GuastoApertura::AttributiRss;
    QTest::newRow("100 000 attributi su title") << GuastoApertura::AttributiTitolo;
    QTest::newRow("100 000 attributi su un elemento conservato")
        << GuastoApertura::AttributiConservato;
    QTest::newRow("100 000 attributi da un'entità") << GuastoApertura::AttributiEntita;
    QTest::newRow("100 000 valori predefiniti nella DTD") << GuastoApertura::AttributiPredefiniti;
}

// An error box or a correct read, never a crash; afterwards the window opens and saves a
// sound file as usual.
void TestGuasti::aperturaSottoGuasto() {
    QFETCH(GuastoApertura, guasto);
    if (const QString altrove = Altrove(guasto == GuastoApertura::Dispositivo);
        !altrove.isEmpty()) {
        QSKIP(qPrintable(altrove));
    }
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("guasto.xml"));
    DialoghiConAzione dialoghi;
    FrmMain finestra;
    MostraFinestra(finestra);

    // Each row fills the ones it needs. Being declared after the folder and the window, they are
    // destroyed before them and in reverse order: the thread of sblocco is joined before the FIFO
    // goes away, and the FIFO goes before the folder.
    std::optional<PrivilegiRidotti> privilegi;
    std::optional<FileCrescente> crescente;
    std::optional<FileNonRegolare> speciale;
    std::optional<SbloccoFifo> sblocco;
    const qint64 dimensioneEnorme = 200LL * 1024 * 1024;
    // True for the growing file and the huge one, where both a complete read and an error box are
    // right. In the other rows an opened document is a failure.
    bool lettoInteroAccettabile = false;
    // Stays empty in the rows where the box is checked without a particular reason.
    QString dettaglio;
    if (EAttributi(guasto)) {
        // All five attribute rows use the same count, far above the bounds, and differ in where it
        // is put. The expected detail follows the place: an entity, the defaults of the DTD, or an
        // element.
        ScriviFile(percorso, FeedConAttributi(guasto, 100000));
        const QString massimo = QString::number(LimiteAttributi::MassimoPerElemento);
        dettaglio =
            guasto == GuastoApertura::AttributiEntita
                ? QStringLiteral("un'entità della DTD interna ha più di ") + massimo
            : guasto == GuastoApertura::AttributiPredefiniti
                ? QStringLiteral("valore predefinito a più di ") +
                      QString::number(LimiteAttributi::MassimoPredefiniti)
                : QStringLiteral("un elemento ha più di ") + massimo + QStringLiteral(" attributi");
    }
    switch (guasto) {
    case GuastoApertura::FileRimosso:
        Copia(percorso);
        // Runs when the dialog has returned its choice and before the window reads it, which is
        // the moment the row is about. The file exists while it is being chosen.
        dialoghi.DopoApriFile = [](const QString& scelto) { QFile::remove(scelto); };
        dialoghi.AccodaFile(percorso);
        break;
    case GuastoApertura::SenzaLettura:
        Copia(percorso);
        // The permission is taken away after the copy is made. The capabilities go after that,
        // since with them root would read the file anyway.
        QVERIFY(QFile::setPermissions(percorso, QFileDevice::WriteOwner));
        privilegi.emplace();
        if (!privilegi->Riuscito()) {
            QSKIP(qPrintable(QStringLiteral("Permessi non applicabili: ") + privilegi->Errore()));
        }
        if (QFile(percorso).open(QIODevice::ReadOnly)) {
            QSKIP("Il file senza permesso di lettura si apre comunque");
        }
        break;
    case GuastoApertura::FileCrescente:
        crescente.emplace(percorso);
        // Waits for the first addition, so the window opens a file that is already there and
        // already growing.
        while (crescente->Aggiunti() == 0) {
            QTest::qWait(1);
        }
        lettoInteroAccettabile = true;
        break;
    case GuastoApertura::FileEnorme: {
        QFile file(percorso);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<rss version=\"2.0\"><channel>"
                   "<title>Enorme</title><item><title>Uno</title><description>");
        // The text is written in pieces of 1 MB, so the test itself does not hold 200 MB in
        // memory. The 200 turns give exactly 209715200 letters, the size compared with the
        // description after a complete read.
        const QByteArray blocco(1024 * 1024, 'a');
        for (qint64 scritti = 0; scritti < dimensioneEnorme; scritti += blocco.size()) {
            QCOMPARE(file.write(blocco), blocco.size());
        }
        file.write("</description></item></channel></rss>\n");
        // Makes a failure to write the last buffered bytes show up here and not as an XML error
        // during the read.
        QVERIFY(file.flush());
        lettoInteroAccettabile = true;
        break;
    }
    case GuastoApertura::Fifo:
    case GuastoApertura::Socket:
    case GuastoApertura::Dispositivo: {
        const auto tipo = guasto == GuastoApertura::Fifo     ? FileNonRegolare::Tipo::Fifo
                          : guasto == GuastoApertura::Socket ? FileNonRegolare::Tipo::Socket
                                                             : FileNonRegolare::Tipo::Dispositivo;
        speciale.emplace(percorso, tipo);
        QVERIFY2(speciale->Creato(), qPrintable(speciale->Errore()));
        // Of the three kinds, the FIFO is the one whose plain opening for reading waits for a
        // writer, so it alone gets the thread that ends such a wait.
        if (tipo == FileNonRegolare::Tipo::Fifo) {
            sblocco.emplace(percorso);
        }
        dettaglio = TabellaErrori::MotivoNonLetto(FileNonRegolare::Nome(tipo));
        break;
    }
    case GuastoApertura::AttributiRss:
    case GuastoApertura::AttributiTitolo:
    case GuastoApertura::AttributiConservato:
    case GuastoApertura::AttributiEntita:
    case GuastoApertura::AttributiPredefiniti:
        break;
    }
    // Ready for the error box. If the file is read after all, the answer stays in the queue until
    // Azzera clears it.
    dialoghi.AccodaRisposta(RispostaMessaggio::Ok);

    const qint64 aggiuntiPrima = crescente ? crescente->Aggiunti() : 0;
    // An empty path makes the window ask the dialog, whose hook then removes the file. The other
    // rows pass their path directly and need no dialog.
    const bool aperto =
        finestra.ApriDocumento(guasto == GuastoApertura::FileRimosso ? QString() : percorso);
    if (crescente) {
        // Shows that the fault took place: if nothing was added between the two readings of the
        // counter, the row would have tested an ordinary file. It is checked before Ferma, while
        // the additions go on.
        QVERIFY2(crescente->Aggiunti() > aggiuntiPrima,
                 "Il file non è cresciuto durante la lettura");
        crescente->Ferma();
    }
    if (sblocco) {
        sblocco->Ferma();
        // Read after Ferma has joined the thread, so the answer is final. True means that the read
        // had been waiting for the 10 seconds of SbloccoFifo and ended only because a writer
        // appeared.
        QVERIFY2(!sblocco->Servito(), "La lettura aspettava uno scrittore della FIFO");
    }
    privilegi.reset();

    // Two rows may end either way, so the log says which outcome this run had.
    qInfo(aperto ? "Letto per intero" : "Errore nel box");
    if (aperto) {
        QVERIFY2(lettoInteroAccettabile, "Un file che non si può leggere risulta aperto");
        QVERIFY(dialoghi.Box_().isEmpty());
        if (guasto == GuastoApertura::FileEnorme) {
            QCOMPARE(finestra.Items().Conteggio(), qint16(1));
            QCOMPARE(finestra.Items().Valore(ItemTable::ColDescrizione, 0).size(),
                     dimensioneEnorme);
        } else {
            QVERIFY(finestra.Items().Conteggio() >= 1000);
            QCOMPARE(Titolo(finestra), QStringLiteral("Cresce"));
        }
    } else {
        VerificaBoxErrore(dialoghi, 18343,
                          percorso + QStringLiteral(": impossibile caricare il documento."),
                          dettaglio);
        if (speciale) {
            QVERIFY(speciale->Intatto());
        }
        // A failed opening must leave an empty, unmodified document, not the part that was read
        // before the error.
        QCOMPARE(finestra.Items().Conteggio(), qint16(0));
        QVERIFY(!finestra.DocumentoModificato());
    }
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    // From here the window has to behave as if nothing had happened. Clearing the earlier box and
    // the unused answer lets the last check demand that no box at all was shown.
    dialoghi.Azzera();
    const QString sano = cartella.filePath(QStringLiteral("sano.xml"));
    Copia(sano);
    QVERIFY(finestra.ApriDocumento(sano));
    QCOMPARE(Titolo(finestra), TitoloPrima);
    QCOMPARE(finestra.Items().Conteggio(), qint16(2));
    ImpostaTitolo(finestra, QStringLiteral("Dopo il guasto"));
    const QString salvato = cartella.filePath(QStringLiteral("salvato.xml"));
    dialoghi.AccodaFile(salvato);
    QVERIFY(finestra.SalvaDocumento(true));
    QVERIFY(Contenuto(salvato).contains("<title>Dopo il guasto</title>"));
    QVERIFY(dialoghi.Box_().isEmpty());
}

void TestGuasti::destinazioneNonRegolare_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("collegamento");
    QTest::addColumn<QString>("uscita");
    const QList<std::pair<const char*, FileNonRegolare::Tipo>> tipi = {
        {"FIFO", FileNonRegolare::Tipo::Fifo},
        {"dispositivo", FileNonRegolare::Tipo::Dispositivo},
        {"socket", FileNonRegolare::Tipo::Socket},
        {"ciclo di collegamenti", FileNonRegolare::Tipo::Ciclo}};
    // Four kinds by four outputs give 16 rows, and the link to a FIFO added below makes 17.
    for (const auto& [nome, tipo] : tipi) {
        for (const char* uscita : {"feed", "pagina", "--resave", "--export-html"}) {
            QTest::addRow("%s, %s", nome, uscita) << static_cast<int>(tipo) << false << uscita;
        }
    }
    QTest::newRow("collegamento a una FIFO, feed")
        << static_cast<int>(FileNonRegolare::Tipo::Fifo) << true << QStringLiteral("feed");
}

// A feed or a page saved onto what is not a regular file: error 75 with the kind as reason,
// the entry left as it was, nothing created beside it.
void TestGuasti::destinazioneNonRegolare() {
    QFETCH(int, tipo);
    QFETCH(bool, collegamento);
    QFETCH(QString, uscita);
    // Of the kinds tried here, the character device is the one left to the program that runs as
    // root.
    if (const QString altrove =
            Altrove(static_cast<FileNonRegolare::Tipo>(tipo) == FileNonRegolare::Tipo::Dispositivo);
        !altrove.isEmpty()) {
        QSKIP(qPrintable(altrove));
    }
    QTemporaryDir cartella;
    const QString speciale = cartella.filePath(QStringLiteral("speciale"));
    FileNonRegolare entrata(speciale, static_cast<FileNonRegolare::Tipo>(tipo));
    QVERIFY2(entrata.Creato(), qPrintable(entrata.Errore()));
    QString destinazione = speciale;
    if (collegamento) {
        destinazione = cartella.filePath(QStringLiteral("collegamento.xml"));
        QVERIFY(QFile::link(speciale, destinazione));
    }
    // Taken once the special entry and the link exist, so the comparison at the end shows what the
    // save added or removed.
    const QStringList prima = Elenco(cartella.path());
    const QString motivo = TabellaErrori::MotivoNonSostituito(
        FileNonRegolare::Nome(static_cast<FileNonRegolare::Tipo>(tipo)));

    // Outputs with a leading dash are options of the real program, tried through its exit code and
    // its error stream. The other two call the writer directly and look at the exception.
    if (uscita.startsWith(u'-')) {
        QProcess programma;
        programma.start(QStringLiteral(TESSAVO_BIN_DIR "/qztessavo"),
                        {uscita, Fixture(), destinazione});
        // The time limit turns a program stuck on the FIFO into a failure of the test after a
        // minute.
        QVERIFY(programma.waitForFinished(60000));
        QCOMPARE(programma.exitCode(), 1);
        const QString errore = QString::fromUtf8(programma.readAllStandardError());
        QVERIFY2(errore.startsWith(QStringLiteral("Errore n° 75: ")), qPrintable(errore));
        QVERIFY2(errore.contains(motivo), qPrintable(errore));
    } else {
        // Read outside the try: an error in reading the fixture cannot be mistaken for the refusal
        // that the test expects from the save.
        const FeedLetto feed = FeedLetto::Da(Fixture());
        QCOMPARE(feed.conteggio, qint16(2));
        try {
            if (uscita == QStringLiteral("feed")) {
                clsFeedRss().CreaDocumentoRSS(destinazione, feed.header, feed.image, feed.items);
            } else {
                clsFeedRss().CreaDocumentoHTML(destinazione, feed.header, feed.image, feed.items);
            }
            QFAIL("Salvato su un file che non è regolare");
        } catch (const QzErrore& errore) {
            QCOMPARE(errore.Numero(), 75);
            // The message has to name the path the user chose. In the link row that is the link
            // and not the FIFO behind it.
            QVERIFY2(errore.Descrizione().contains(QDir::toNativeSeparators(destinazione)),
                     qPrintable(errore.Descrizione()));
            QCOMPARE(errore.Motivo(), motivo);
        }
    }
    QVERIFY(entrata.Intatto());
    QCOMPARE(Elenco(cartella.path()), prima);
    if (collegamento) {
        QVERIFY(QFileInfo(destinazione).isSymLink());
    }
}

// A symbolic link to a feed is saved through: the file it points to is replaced, the link
// stays a link.
void TestGuasti::salvataggioSuCollegamento() {
    QTemporaryDir cartella;
    // The target lies in a folder other than the link's. A save that replaced the link, or left a
    // temporary file next to it, shows in the listing of the outer folder.
    QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("vero")));
    const QString vero = cartella.filePath(QStringLiteral("vero/feed.xml"));
    Copia(vero);
    const QString collegamento = cartella.filePath(QStringLiteral("collegamento.xml"));
    QVERIFY(QFile::link(vero, collegamento));

    DialoghiScriptati dialoghi;
    FrmMain finestra;
    QVERIFY(finestra.ApriDocumento(collegamento));
    ImpostaTitolo(finestra, QStringLiteral("Salvato attraverso il collegamento"));
    QVERIFY(finestra.SalvaDocumento(false));
    QVERIFY(dialoghi.Box_().isEmpty());

    QVERIFY(QFileInfo(collegamento).isSymLink());
    QCOMPARE(QFileInfo(collegamento).symLinkTarget(), vero);
    QVERIFY(Contenuto(vero).contains("<title>Salvato attraverso il collegamento</title>"));
    QCOMPARE(Elenco(cartella.path()),
             (QStringList{QStringLiteral("collegamento.xml"), QStringLiteral("vero")}));
}

// A letter typed in the grid of the largest feed moves nothing: the grid does not search its
// rows, which would make every cell of 32767 items at each key.
void TestGuasti::letteraNellaGrigliaGrande() {
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("grande.xml"));
    QByteArray feed = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<rss version=\"2.0\">"
                      "<channel><title>Grande</title>";
    // 32767 is the largest value of qint16, the type in which the window counts its items, so this
    // is the largest feed that can be counted.
    for (int i = 0; i < 32767; ++i) {
        feed += "<item><title>Item " + QByteArray::number(i) +
                "</title><pubDate>Fri, 10 Jun 2005 09:00:00 +0200</pubDate></item>";
    }
    ScriviFile(percorso, feed + "</channel></rss>\n");
    DialoghiScriptati dialoghi;
    FrmMain finestra;
    MostraFinestra(finestra);
    QVERIFY(finestra.ApriDocumento(percorso));
    QCOMPARE(finestra.Items().Conteggio(), qint16(32767));
    Griglia* griglia = finestra.findChild<Griglia*>(QStringLiteral("Griglia"));
    QVERIFY(griglia != nullptr);
    griglia->setFocus();
    // A row away from both ends leaves a search somewhere to go in either direction. The index
    // saved next also holds the column, so a move sideways is noticed too.
    griglia->ImpostaRigaCorrente(5);
    const QModelIndex prima = griglia->currentIndex();

    // Every date cell starts with "1" and every title with "I": a search would move on.
    QTest::keyClicks(griglia, QStringLiteral("1I"));
    QCOMPARE(griglia->currentIndex(), prima);
    QCOMPARE(griglia->RigaCorrente(), 5);
    QVERIFY(dialoghi.Box_().isEmpty());
}

void TestGuasti::paginaConScript_data() {
    QTest::addColumn<bool>("anteprima");
    QTest::newRow("pagina esportata") << false;
    QTest::newRow("anteprima dell'item") << true;
}

// A description with scripts, an event handler, a picture and a link, shown by headless
// Chromium: nothing of the scripts runs (an alert would hang it), the picture is painted and
// the link is there in the page's link colour.
void TestGuasti::paginaConScript() {
    QFETCH(bool, anteprima);
    // An empty name means that the browser is missing. The test is then skipped, since nothing
    // else here can tell whether a script would run.
    if (BrowserHeadless::Programma().isEmpty()) {
        QSKIP("Chromium non è installato (lo installa scripts/install-deps)");
    }
    QTemporaryDir cartella;
    // A plain red square as a local file: it needs no network, and its pixels can be counted in
    // the screenshot.
    const QString figura = cartella.filePath(QStringLiteral("rosso.svg"));
    ScriviFile(figura, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\">"
                       "<rect width=\"200\" height=\"200\" fill=\"#ff0000\"/></svg>");
    // The words that prove a script ran are split in the source, as in 'SCRIPT '+'ESEGUITO', so
    // the joined form appears in the page only if the code was executed and not because its text
    // was kept. The missing picture is there to trigger the onerror handler, and the large link
    // gives enough coloured pixels to count.
    const QString descrizione =
        QStringLiteral("<p>Testo <b>visibile</b></p>"
                       "<script>alert('script');document.title='ESE'+'GUITO';"
                       "document.body.insertAdjacentHTML('beforeend','<p>SCRIPT '+'ESEGUITO</p>');"
                       "</script>"
                       "<img src=\"manca.png\" onerror=\"document.body.insertAdjacentHTML("
                       "'beforeend','<p>GESTORE '+'ESEGUITO</p>')\">"
                       "<p><img src=\"") +
        QUrl::fromLocalFile(figura).toString() +
        QStringLiteral("\" width=\"200\" height=\"200\"></p>"
                       "<p style=\"font-size:40px\"><a href=\"https://www.esempio.it/notizia\">"
                       "Collegamento della notizia</a></p>");
    ItemTable items;
    items.Ridimensiona(1);
    items.ImpostaValore(ItemTable::ColTitolo, 0, QStringLiteral("Con script"));
    items.ImpostaValore(ItemTable::ColDescrizione, 0, descrizione);
    QString pagina;
    if (anteprima) {
        pagina = clsFeedRss().VisualizzaItemHTML(items);
    } else {
        ChannelHeader header;
        header.title = QStringLiteral("Feed con script");
        pagina = cartella.filePath(QStringLiteral("pagina.htm"));
        clsFeedRss().CreaDocumentoHTML(pagina, header, clsImgRss(), items);
    }
    const QString indirizzo = QUrl::fromLocalFile(pagina).toString();

    QString motivo;
    // Prints the document as it stands after loading, so changes made by a script would be in it.
    const std::optional<QByteArray> dom =
        BrowserHeadless::Esegui({QStringLiteral("--dump-dom"), indirizzo}, &motivo);
    QVERIFY2(dom, qPrintable(motivo));
    const QString testo = QString::fromUtf8(*dom);
    // The formatted text and the link must still be there. Otherwise an empty page would pass the
    // checks for absence that follow.
    QVERIFY2(testo.contains(QStringLiteral("Testo <b>visibile</b>")), qPrintable(testo));
    QVERIFY(testo.contains(QStringLiteral("<a href=\"https://www.esempio.it/notizia\">")));
    QVERIFY(!testo.contains(QStringLiteral("SCRIPT ESEGUITO</p>")));
    QVERIFY(!testo.contains(QStringLiteral("GESTORE ESEGUITO</p>")));
    QVERIFY(!testo.contains(QStringLiteral("<title>ESEGUITO")));

    const QString schermata = cartella.filePath(QStringLiteral("schermata.png"));
    // The window is tall enough for the picture of 200 pixels and the link below it, since the
    // screenshot covers the window and not the whole page.
    QVERIFY2(BrowserHeadless::Esegui({QStringLiteral("--window-size=800,1000"),
                                      QStringLiteral("--screenshot=") + schermata, indirizzo},
                                     &motivo),
             qPrintable(motivo));
    const QImage immagine(schermata);
    QVERIFY2(!immagine.isNull(), qPrintable(schermata));
    int rossi = 0;
    int blu = 0;
    for (int y = 0; y < immagine.height(); ++y) {
        for (int x = 0; x < immagine.width(); ++x) {
            const QColor colore = immagine.pixelColor(x, y);
            // The thresholds leave a little room for how colours are rendered: pure red is
            // counted, while the blended pixels at an edge mostly are not.
            if (colore.red() > 240 && colore.green() < 20 && colore.blue() < 20) {
                ++rossi;
            } else if (colore.blue() > 200 && colore.red() < 60 && colore.green() < 60) {
                ++blu;
            }
        }
    }
    // The square has 200 * 200 = 40000 pixels; at least 32400 must be red, which forgives blurred
    // edges but not a picture that is missing or cut in half.
    QVERIFY2(rossi >= 180 * 180, qPrintable(QString::number(rossi)));
    QVERIFY2(blu >= 100, qPrintable(QString::number(blu)));
}

// A temporary folder without free inodes: the preview fails with error 75 and writes nothing,
// not even through a link planted where the page once went under a fixed name.
void TestGuasti::anteprimaSenzaInode() {
    if (const QString altrove = Altrove(true); !altrove.isEmpty()) {
        QSKIP(qPrintable(altrove));
    }
    QTemporaryDir radice;
    const QString disco = radice.filePath(QStringLiteral("senza_inode"));
    QVERIFY(QDir().mkdir(disco));
    DiscoPiccolo piccolo(disco, 256, 8);
    QVERIFY2(piccolo.Montato(), qPrintable(piccolo.Errore()));
    // The target of the planted link lies outside the small disk, where writing through the link
    // would need no new inode and could succeed.
    const QString bersaglio = radice.filePath(QStringLiteral("documento.txt"));
    ScriviFile(bersaglio, "originale\n");
    // The file and the link are made before the inodes are used up, since each of them needs one.
    ScriviFile(disco + QStringLiteral("/qz12345.tmp"), "piantato\n");
    QVERIFY(QFile::link(bersaglio, disco + QStringLiteral("/qz12345.tmp.htm")));
    // Creates pieno0, pieno1 and so on until the system refuses one. Each file is closed at once
    // and stays empty, so what runs out is the inodes and not the space for data.
    for (int n = 0; QFile(disco + QStringLiteral("/pieno%1").arg(n)).open(QIODevice::WriteOnly);
         ++n) {
    }
    const QStringList prima = Elenco(disco);

    const QByteArray temp = qgetenv("TMPDIR");
    // On Unix QDir::tempPath takes the folder from TMPDIR, so the preview goes to the full disk.
    // The guard puts the value back however the test ends, for the tests that come after it.
    qputenv("TMPDIR", QFile::encodeName(disco));
    const auto ripristina = qScopeGuard([&temp] { qputenv("TMPDIR", temp); });
    ItemTable items;
    items.Ridimensiona(1);
    items.ImpostaValore(ItemTable::ColTitolo, 0, QStringLiteral("Anteprima"));
    try {
        const QString pagina = clsFeedRss().VisualizzaItemHTML(items);
        QFAIL(qPrintable(QStringLiteral("anteprima scritta senza inode liberi: ") + pagina));
    } catch (const QzErrore& errore) {
        QCOMPARE(errore.Numero(), TabellaErrori::AccessoFile);
        QVERIFY2(errore.Descrizione().contains(disco), qPrintable(errore.Descrizione()));
    }
    // The three checks cover the ways of writing without a free inode: through the link, over the
    // existing file, or under a name that was not there before.
    QCOMPARE(Contenuto(bersaglio), QByteArray("originale\n"));
    QCOMPARE(Contenuto(disco + QStringLiteral("/qz12345.tmp")), QByteArray("piantato\n"));
    QCOMPARE(Elenco(disco), prima);
}

// The feed's path changes between a feed and a FIFO without a writer, atomically, as fast as
// the system can, while it is read again and again: every read ends at once, with the feed or
// with the FIFO's refusal, never waiting for a writer.
void TestGuasti::fifoAlPostoDelFeed() {
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("feed.xml"));
    const QString altro = cartella.filePath(QStringLiteral("altro"));
    Copia(percorso);
    FileNonRegolare fifo(altro, FileNonRegolare::Tipo::Fifo);
    QVERIFY2(fifo.Creato(), qPrintable(fifo.Errore()));
    const QByteArray nome = QFile::encodeName(percorso);
    const QByteArray nomeAltro = QFile::encodeName(altro);
    // A first exchange, made as a trial: not every file system supports it. Exchanging keeps both
    // names in existence at each moment, so a read may find the feed or the FIFO but not a missing
    // file.
    if (renameat2(AT_FDCWD, nome.constData(), AT_FDCWD, nomeAltro.constData(), RENAME_EXCHANGE) !=
        0) {
        QSKIP(qPrintable(QStringLiteral("no atomic exchange of names here: ") +
                         QString::fromLocal8Bit(strerror(errno))));
    }

    std::atomic<bool> fine{false};
    // The number of the current read, raised before each one. The guard thread recognises a read
    // that hangs by the number standing still.
    std::atomic<int> inCorso{0};
    std::atomic<bool> bloccato{false};
    std::thread scambio([&] {
        while (!fine) {
            renameat2(AT_FDCWD, nome.constData(), AT_FDCWD, nomeAltro.constData(), RENAME_EXCHANGE);
        }
    });
    // A read still running after a second waits on the FIFO: a writer ends the wait.
    std::thread guardia([&] {
        while (!fine) {
            const int prima = inCorso;
            std::this_thread::sleep_for(std::chrono::seconds(1));
            // The same number a second later means that a single read has lasted all that time.
            if (!fine && inCorso == prima) {
                bloccato = true;
                // The names may have been exchanged once more, so the FIFO is looked for under
                // both. On the regular file the open changes nothing, since it neither truncates
                // nor writes, and O_NONBLOCK keeps the guard itself from waiting.
                for (const QByteArray& uno : {nome, nomeAltro}) {
                    const int scrittore = ::open(uno.constData(), O_WRONLY | O_NONBLOCK);
                    if (scrittore >= 0) {
                        ::close(scrittore);
                    }
                }
            }
        }
    });
    int letti = 0;
    int rifiutati = 0;
    // A check of the path followed by an open loses the race within a few thousand reads.
    QElapsedTimer tempo;
    tempo.start();
    // Ends after 40000 reads, after 8 seconds, or as soon as the guard has found a blocked read,
    // so that a slow machine does not drag the test on.
    for (int volta = 0; volta < 40000 && !bloccato && !tempo.hasExpired(8000); ++volta) {
        ++inCorso;
        try {
            if (FeedLetto::Da(percorso).conteggio == 2) {
                ++letti;
            }
        } catch (const QzErrore& errore) {
            // Only the refusal that names the FIFO is counted here.
            if (errore.Motivo() ==
                TabellaErrori::MotivoNonLetto(FileNonRegolare::Nome(FileNonRegolare::Tipo::Fifo))) {
                ++rifiutati;
            }
        }
    }
    // Both threads are joined before the first check: a failed QVERIFY returns from the function,
    // and destroying a thread that is still joinable ends the whole program. The guard may need up
    // to a second to wake.
    fine = true;
    scambio.join();
    guardia.join();
    QVERIFY2(!bloccato, "Una lettura aspettava uno scrittore della FIFO");
    qInfo("%d letture del feed, %d rifiuti della FIFO", letti, rifiutati);
    // Both outcomes must have occurred. If one is missing, the names were not exchanged during the
    // reads and the race was not tested.
    QVERIFY(letti > 0);
    QVERIFY(rifiutati > 0);
}

// The settings file is a FIFO: the window starts and reads the recent files without waiting,
// a save of the list reports error 75, and the FIFO stays.
void TestGuasti::impostazioniSuFifo() {
    const QString percorso = ImpostazioniUtente::PercorsoArchivio();
    // The folder of the settings may not exist yet, and the FIFO could not be created without it.
    QVERIFY(QDir().mkpath(QFileInfo(percorso).path()));
    const QByteArray prima = Contenuto(percorso);
    QFile::remove(percorso);
    // Declared before the FIFO and its unblocking thread, so on an early return it runs after both
    // are destroyed. Writing the earlier settings while the FIFO still had their name would open
    // the FIFO instead of a file.
    const auto ripristina = qScopeGuard([&] {
        if (!prima.isEmpty()) {
            ScriviFile(percorso, prima);
        }
    });
    std::optional<FileNonRegolare> fifo;
    fifo.emplace(percorso, FileNonRegolare::Tipo::Fifo);
    QVERIFY2(fifo->Creato(), qPrintable(fifo->Errore()));
    // One guard covers the start of the window, the read and the save: a wait in any of them sets
    // Servito.
    SbloccoFifo sblocco(percorso);

    {
        // The block ends the life of the window before the settings are read directly, so whatever
        // it does on closing meets the FIFO as well.
        DialoghiScriptati dialoghi;
        FrmMain finestra;
        QVERIFY(dialoghi.Box_().isEmpty());
    }
    QCOMPARE(ImpostazioniUtente::LeggiImpostazione(QStringLiteral("murl"), QStringLiteral("url1")),
             QString());
    try {
        ImpostazioniUtente::SalvaImpostazione(QStringLiteral("murl"), QStringLiteral("url1"),
                                              QStringLiteral("/tmp/feed.xml"));
        QFAIL("Impostazioni salvate al posto di una FIFO");
    } catch (const QzErrore& errore) {
        QCOMPARE(errore.Numero(), TabellaErrori::AccessoFile);
        QCOMPARE(errore.Motivo(), TabellaErrori::MotivoNonSostituito(
                                      FileNonRegolare::Nome(FileNonRegolare::Tipo::Fifo)));
    }
    sblocco.Ferma();
    QVERIFY2(!sblocco.Servito(),
             "La lettura delle impostazioni aspettava uno scrittore della FIFO");
    QVERIFY(fifo->Intatto());
    // Removes the FIFO before ripristina, which runs at the end of the function, writes the
    // earlier settings under the same name.
    fifo.reset();
}

// A feed whose name is Latin-1, not UTF-8, opens from the recent files' path and is saved under
// that same name: nothing is "not found", no other file appears.
void TestGuasti::nomeNonUtf8() {
    QTemporaryDir cartella;
    // QTemporaryDir cannot remove names it cannot decode: the system's bytes are removed.
    const auto pulizia = qScopeGuard([&cartella] {
        // This form of remove_all reports through the error code and does not throw, as is needed
        // in code that runs while the function is being left.
        std::error_code errore;
        std::filesystem::remove_all(QFile::encodeName(cartella.path()).constData(), errore);
    });
    // The byte E9 is an accented e in Latin-1, but in UTF-8 it would have to be followed by
    // continuation bytes and not by a dot. The name is therefore one that Qt cannot decode as
    // UTF-8.
    const QByteArray nome = QFile::encodeName(cartella.path()) + "/caf\xe9.xml";
    const QString percorso = SistemaFile::DaNativo(nome);
    Copia(cartella.filePath(QStringLiteral("copia.xml")));
    // The copy is made under a plain name and then renamed by the system call, which takes the
    // bytes as they are.
    QCOMPARE(::rename(QFile::encodeName(cartella.filePath(QStringLiteral("copia.xml"))).constData(),
                      nome.constData()),
             0);
    DialoghiScriptati dialoghi;
    FrmMain finestra;
    QVERIFY(finestra.ApriDocumento(percorso));
    QVERIFY2(dialoghi.Box_().isEmpty(), qPrintable(dialoghi.Box_().value(0).testo));
    QCOMPARE(Titolo(finestra), TitoloPrima);
    ImpostaTitolo(finestra, QStringLiteral("Salvato sotto il nome Latin-1"));
    QVERIFY(finestra.SalvaDocumento(false));
    QVERIFY(dialoghi.Box_().isEmpty());
    QFile salvato;
    // Opened by its bytes, so the check does not depend on the conversion under test. QFile takes
    // the descriptor over and closes it.
    const int descrittore = ::open(nome.constData(), O_RDONLY);
    QVERIFY(descrittore >= 0);
    QVERIFY(salvato.open(descrittore, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    QVERIFY(salvato.readAll().contains("<title>Salvato sotto il nome Latin-1</title>"));
    // Qt's own listing leaves out names it cannot decode: the system's is read.
    DIR* elenco = opendir(QFile::encodeName(cartella.path()).constData());
    QVERIFY(elenco != nullptr);
    QList<QByteArray> nomi;
    while (const dirent* voce = readdir(elenco)) {
        if (qstrcmp(voce->d_name, ".") != 0 && qstrcmp(voce->d_name, "..") != 0) {
            nomi << QByteArray(voce->d_name);
        }
    }
    closedir(elenco);
    // One entry with the same bytes: the save replaced the file itself and did not write a second
    // one under a converted name.
    QCOMPARE(nomi, QList<QByteArray>{"caf\xe9.xml"});
}

void TestGuasti::limiteAttributi_data() {
    QTest::addColumn<QByteArray>("documento");
    // The line of the refusal, 0 when the file is accepted.
    QTest::addColumn<int>("riga");
    // Repeats the model and puts the number of the turn in place of each @, so two turns of a
    // model with a@ give a0 and a1. Names stay distinct, as XML requires within an element.
    const auto ripeti = [](const QByteArray& modello, int volte) {
        QByteArray testo;
        for (int i = 0; i < volte; ++i) {
            testo += QByteArray(modello).replace("@", QByteArray::number(i));
        }
        return testo;
    };
    const int massimo = LimiteAttributi::MassimoPerElemento;
    const QByteArray inizio = "<?xml version=\"1.0\"?>\n";
    const auto elemento = [&](int attributi) {
        return inizio + "<rss" + ripeti(" a@=\"v\"", attributi) + "/>";
    };
    QTest::newRow("attributi al limite") << elemento(massimo) << 0;
    QTest::newRow("un attributo oltre") << elemento(massimo + 1) << 2;
    QTest::newRow("dichiarazioni di namespace oltre")
        << inizio + "<rss" + ripeti(" xmlns:p@=\"urn:@\"", massimo + 1) + "/>" << 2;
    // Two attributes whose values are full of "=" signs and of the other kind of quote. A scan
    // that counted signs, or ended a value at the wrong quote, would refuse it.
    QTest::newRow("segni = nei valori")
        << inizio + "<rss a=\"" + ripeti("x@=1&amp;", 1000) + "\" b='" + ripeti("\"=", 1000) + "'/>"
        << 0;
    const QByteArray segni = ripeti("a@=\"v\" ", 1000);
    QTest::newRow("segni = nel testo, CDATA, commenti e istruzioni")
        << inizio + "<?x " + segni + "?><!-- " + segni + " --><rss>" + segni + "<![CDATA[<t " +
               segni + ">]]></rss>"
        << 0;
    // The quotes are replaced with spaces because the whole text sits inside a quoted identifier
    // and would end it early.
    QTest::newRow("segni = in una DTD esterna")
        << inizio + "<!DOCTYPE rss SYSTEM \"" + QByteArray(segni).replace('"', ' ') + "\"><rss/>"
        << 0;
    const auto dtd = [&](const QByteArray& dichiarazioni) {
        return inizio + "<!DOCTYPE rss [" + dichiarazioni + "]>\n<rss/>";
    };
    QTest::newRow("valori predefiniti al limite")
        << dtd(ripeti("<!ATTLIST rss a@ CDATA \"v\">", LimiteAttributi::MassimoPredefiniti)) << 0;
    QTest::newRow("un valore predefinito oltre")
        << dtd(ripeti("<!ATTLIST rss a@ CDATA \"v\">", LimiteAttributi::MassimoPredefiniti + 1))
        << 2;
    // A declaration without a default adds nothing to an element, so even 1000 of them are
    // accepted.
    QTest::newRow("attributi senza valore predefinito nella DTD")
        << dtd(ripeti("<!ATTLIST rss a@ CDATA #IMPLIED>", 1000)) << 0;
    // An entity reaches the bound with two attributes fewer than an element does: massimo - 2 are
    // accepted here, massimo - 1 are refused in the next row.
    QTest::newRow("entità al limite")
        << dtd("<!ENTITY e \"&#60;x" + ripeti(" a@&#61;'v'", massimo - 2) + "/&#62;\">") << 0;
    QTest::newRow("entità oltre") << dtd("<!ENTITY e \"&#60;x" +
                                         ripeti(" a@&#61;'v'", massimo - 1) + "/&#62;\">")
                                  << 2;
    QTest::newRow("entità della DTD in un valore di attributo")
        << dtd("<!ENTITY e \"testo\">").replace("<rss/>", "<rss a=\"x&amp;&e;\"/>") << 3;
    QTest::newRow("entità predefinite e riferimenti in un valore di attributo")
        << dtd("<!ENTITY e \"testo\">").replace("<rss/>", "<rss a=\"&amp;&lt;&#233;\">&e;</rss>")
        << 0;
    QTest::newRow("molte entità piccole")
        << dtd(ripeti("<!ENTITY e@ \"&#233;\"><!-- \" ' = -->", 1000)) << 0;

    // Each section holds runs of its closing sign and ">" that do not end it, and an element
    // over the bound; the one after its real end is the one refused.
    const QByteArray troppi = ripeti(" a@=\"v\"", massimo + 1);
    QTest::newRow("CDATA con ] e > dentro")
        << inizio + "<rss><![CDATA[]>\n] ]>]]x>\n<t" + troppi + ">\n]]]>\n<e" + troppi + "/></rss>"
        << 6;
    QTest::newRow("commento con - e > dentro")
        << inizio + "<rss><!--->\n- ->-x>\n<t" + troppi + ">\n-->\n<e" + troppi + "/></rss>" << 6;
    // The backslash between the two question marks changes nothing in the string; it keeps the
    // three characters from being read as a trigraph.
    QTest::newRow("istruzione con ? e > dentro")
        << inizio + "<rss><?p ?\n? >?x>\n<t" + troppi + ">\n?\?>\n<e" + troppi + "/></rss>" << 6;
    QTest::newRow("attributi su più righe")
        << inizio + "<rss" + ripeti("\n a@=\n'v\n'", massimo + 1) + "/>" << 3 + 3 * massimo;

    // The same elements in UTF-16, both byte orders, with and without a byte order mark.
    for (const bool oltre : {false, true}) {
        const QString testo =
            QString::fromLatin1("<?xml version=\"1.0\" encoding=\"UTF-16\"?><rss" +
                                ripeti(" \xe9@=\"\xe9=\"", massimo + (oltre ? 1 : 0)) + "/>");
        QByteArray le(reinterpret_cast<const char*>(testo.utf16()), testo.size() * 2);
        QByteArray be = le;
        // Swapping the two bytes of each unit gives the other byte order from the same text.
        for (qsizetype i = 0; i + 1 < be.size(); i += 2) {
            std::swap(be[i], be[i + 1]);
        }
        const char* esito = oltre ? "oltre" : "al limite";
        QTest::addRow("UTF-16 LE %s", esito) << le << (oltre ? 1 : 0);
        QTest::addRow("UTF-16 BE con BOM %s", esito)
            << QByteArray("\xfe\xff") + be << (oltre ? 1 : 0);
    }
    // Both bytes of each character of the name are those of "=": read as bytes, whatever the
    // block its first byte comes in, the element would have 400 attributes.
    const QString nome = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><r") +
                         QString(200, QChar(0x3D3D)) + QStringLiteral("/>");
    QTest::newRow("UTF-16 LE con il byte di = nei nomi")
        << QByteArray(reinterpret_cast<const char*>(nome.utf16()), nome.size() * 2) << 0;
}

// The bound counts the attributes of each element and nothing else, whatever the blocks the
// file comes in; a file refused says why and on which line, and one accepted reads as XML.
void TestGuasti::limiteAttributi() {
    QFETCH(QByteArray, documento);
    QFETCH(int, riga);
    const bool accettato = riga == 0;
    // The scan of the whole document in one block is the reference for the smaller blocks.
    const QString motivo = EsitoLimite(documento, documento.size());
    QCOMPARE(motivo.isEmpty(), accettato);
    QVERIFY2(accettato || motivo.startsWith(QStringLiteral("riga %1: ").arg(riga)),
             qPrintable(motivo));
    // Blocks of one byte cut every construct at every point, and odd sizes split the two bytes of
    // a UTF-16 character. The complete reason is compared, so the line number must not depend on
    // the cuts either.
    for (const qsizetype blocco : {1, 2, 3, 7, 4096}) {
        QCOMPARE(EsitoLimite(documento, blocco), motivo);
    }
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("limite.xml"));
    ScriviFile(percorso, documento);
    // The same document goes through the real reader, to show that the bound is applied there and
    // that an accepted file is also valid for the parser.
    try {
        const RaccoltaRss letto(percorso);
        QVERIFY(accettato);
    } catch (const QzErrore& errore) {
        QVERIFY2(!accettato, errore.what());
        QVERIFY2(errore.Motivo().startsWith(QStringLiteral("riga ")), qPrintable(errore.Motivo()));
    }
}

// Real feeds, with an element over the bound after their end: whatever the blocks, the scan
// stops the same way; after a feed that libxml2 reads as XML in an 8-bit encoding, at that
// element, on its line, having followed each construct of the feed to its end.
void TestGuasti::limiteAttributiFeedVeri() {
    // Starts with a line break, so the added element has a line of its own. Its attributes share
    // one name, which does not matter: the document with this addition goes to the scan and not to
    // libxml2.
    const QByteArray troppi =
        "\n<x" + QByteArray(" a=\"v\"").repeated(LimiteAttributi::MassimoPerElemento + 1) + "/>";
    int feed = 0;
    int letti = 0;
    QDirIterator file(QStringLiteral(TESSAVO_FIXTURES "/corpus"),
                      {QStringLiteral("*.xml"), QStringLiteral("*.rss")}, QDir::Files,
                      QDirIterator::Subdirectories);
    while (file.hasNext()) {
        const QString percorso = file.next();
        const QByteArray contenuto = Contenuto(percorso);
        const QByteArray documento = contenuto + troppi;
        const QString motivo = EsitoLimite(documento, documento.size());
        for (const qsizetype blocco : {1, 2, 3, 7, 4096}) {
            QCOMPARE(EsitoLimite(documento, blocco), motivo);
        }
        ++feed;
        // A zero byte points to an encoding with wider characters. The element is added in single
        // bytes, so after such a feed it is not readable markup and no line can be foretold.
        if (contenuto.contains('\0')) {
            continue;
        }
        xmlDoc* xml =
            xmlReadMemory(contenuto.constData(), static_cast<int>(contenuto.size()), nullptr,
                          nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        // A feed that is not well-formed may leave a comment, a section or a quote open that
        // swallows the added element. For these, the comparison between blocks above is the whole
        // test.
        if (xml == nullptr) {
            continue;
        }
        xmlFreeDoc(xml);
        const QString riga = QStringLiteral("riga %1: ").arg(documento.count('\n') + 1);
        QVERIFY2(motivo.startsWith(riga), qPrintable(percorso + u' ' + motivo));
        ++letti;
    }
    // Guards against a corpus that is missing or mostly skipped, with which the loop would pass
    // without testing anything.
    QVERIFY(feed > 300);
    QVERIFY2(letti > 250, qPrintable(QString::number(letti)));
}
