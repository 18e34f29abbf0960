// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialoghiScriptati.h"
#include "format/LetturaAnticipata.h"
#include "model/DocumentoRss.h"
#include "platform/OsservatoreFile.h"
#include "ui/main/AvvisoFileCambiato.h"
#include "ui/main/FrmMain.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>
#include <optional>

namespace {
const QString Podcast = QStringLiteral(TESSAVO_FIXTURES "/conservazione/podcast.xml");
const QString TitoloFile = QStringLiteral("Onde corte");

constexpr int Sovrascrivi = 0;
constexpr int Ricarica = 1;
constexpr int Annulla = 2;

// Long enough for the watcher to tell a change and for the window to act on it.
constexpr int AttesaAvvisoMs = OsservatoreFile::AttesaMs * 10;

QByteArray Contenuto(const QString& percorso) {
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Scrivi(const QString& percorso, const QByteArray& byte) {
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(byte), byte.size());
}

// As another editor does: a new file renamed over the old one.
void Sed(const QString& espressione, const QString& percorso) {
    QProcess sed;
    sed.start(QStringLiteral("sed"), {QStringLiteral("-i"), espressione, percorso});
    QVERIFY(sed.waitForFinished());
    QCOMPARE(sed.exitCode(), 0);
}

struct stat Stato(const QString& percorso) {
    struct stat stato = {};
    ::stat(QFile::encodeName(percorso).constData(), &stato);
    return stato;
}

// The same bytes changed in place, and the modification time put back to the nanosecond: only
// the content tells.
void StessaDimensioneStessoOrario(const QString& percorso) {
    const struct stat prima = Stato(percorso);
    QByteArray byte = Contenuto(percorso);
    byte.replace("Onde corte", "Onde curte");
    Scrivi(percorso, byte);
    const timespec tempi[2] = {prima.st_atim, prima.st_mtim};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(percorso).constData(), tempi, 0), 0);
    const struct stat dopo = Stato(percorso);
    QCOMPARE(dopo.st_ino, prima.st_ino);
    QCOMPARE(dopo.st_size, prima.st_size);
    QCOMPARE(dopo.st_mtim.tv_sec, prima.st_mtim.tv_sec);
    QCOMPARE(dopo.st_mtim.tv_nsec, prima.st_mtim.tv_nsec);
}

QString Titolo(FrmMain& finestra) {
    return finestra.Documento().Campi().canale.title;
}

using Cambiamento = std::function<void(const QString&)>;
} // namespace

class TestAltriScrittori : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dueFinestre_data();
    void dueFinestre();
    void chiusura();
    void cambiatoFuori_data();
    void cambiatoFuori();
    void lettoAllAvvio();
    void salvaDopoEliminazione();
    void ricaricaIllegibile();
    void offertaRicarica();
    void eliminatoMentreAperto();
    void nessunaOffertaDaModificato();
    void nessunaOffertaDalProprioSalvataggio();

private:
    QString Feed() const { return m_cartella->filePath(QStringLiteral("podcast.xml")); }
    // Opens the feed and changes its title, as the user does.
    void ApriEModifica(FrmMain& finestra, const QString& titolo);

    std::optional<QTemporaryDir> m_cartella;
    std::optional<DialoghiScriptati> m_dialoghi;
};

Q_DECLARE_METATYPE(Cambiamento)

void TestAltriScrittori::init() {
    m_cartella.emplace();
    QVERIFY(m_cartella->isValid());
    QVERIFY(QFile::copy(Podcast, Feed()));
    QVERIFY(QFile::setPermissions(Feed(), QFile::ReadOwner | QFile::WriteOwner));
    m_dialoghi.emplace();
}

void TestAltriScrittori::cleanup() {
    QCOMPARE(m_dialoghi->RisposteInAttesa(), 0);
    m_dialoghi.reset();
    m_cartella.reset();
}

void TestAltriScrittori::ApriEModifica(FrmMain& finestra, const QString& titolo) {
    QVERIFY(finestra.ApriDocumento(Feed()));
    finestra.Documento().ModificaCampo(DocumentoRss::Campo::Titolo, titolo);
    QVERIFY(finestra.DocumentoModificato());
}

// A saves, then B saves the file it opened before: B is asked, and each answer does what it
// says; Save as onto the same file asks the same.
void TestAltriScrittori::dueFinestre_data() {
    QTest::addColumn<int>("risposta");
    QTest::addColumn<bool>("conNome");
    QTest::addRow("sovrascrivi") << Sovrascrivi << false;
    QTest::addRow("ricarica") << Ricarica << false;
    QTest::addRow("annulla") << Annulla << false;
    QTest::addRow("box chiuso") << -1 << false;
    QTest::addRow("salva con nome, sovrascrivi") << Sovrascrivi << true;
    QTest::addRow("salva con nome, annulla") << Annulla << true;
}

void TestAltriScrittori::dueFinestre() {
    QFETCH(int, risposta);
    QFETCH(bool, conNome);
    FrmMain a;
    FrmMain b;
    ApriEModifica(a, QStringLiteral("Di A"));
    ApriEModifica(b, QStringLiteral("Di B"));
    QVERIFY(a.SalvaDocumento(false));
    QVERIFY(m_dialoghi->Box_().isEmpty());
    const QByteArray diA = Contenuto(Feed());

    if (conNome) {
        m_dialoghi->AccodaFile(Feed());
    }
    m_dialoghi->AccodaScelta(risposta < 0 ? std::nullopt : std::optional<int>(risposta));
    QCOMPARE(b.SalvaDocumento(conNome), risposta == Sovrascrivi);
    QCOMPARE(m_dialoghi->Box_().size(), 1);
    QCOMPARE(m_dialoghi->Box_().constFirst().titolo, QStringLiteral("File modificato da altri"));
    QVERIFY(m_dialoghi->Box_().constFirst().testo.contains(Feed()));
    QCOMPARE(m_dialoghi->Scelte().constFirst(),
             (QStringList{QStringLiteral("Sovrascrivi"), QStringLiteral("Ricarica"),
                          QStringLiteral("Annulla")}));
    QCOMPARE(m_dialoghi->Predefiniti().constFirst(), Annulla);

    switch (risposta) {
    case Sovrascrivi:
        QVERIFY(Contenuto(Feed()).contains("<title>Di B</title>"));
        QVERIFY(!b.DocumentoModificato());
        // What B wrote is now what B knows: the next save does not ask.
        QVERIFY(b.SalvaDocumento(false));
        QCOMPARE(m_dialoghi->Box_().size(), 1);
        break;
    case Ricarica:
        QCOMPARE(Contenuto(Feed()), diA);
        QCOMPARE(Titolo(b), QStringLiteral("Di A"));
        QVERIFY(!b.DocumentoModificato());
        QVERIFY(b.SalvaDocumento(false));
        QCOMPARE(m_dialoghi->Box_().size(), 1);
        break;
    default:
        QCOMPARE(Contenuto(Feed()), diA);
        QCOMPARE(Titolo(b), QStringLiteral("Di B"));
        QVERIFY(b.DocumentoModificato());
        break;
    }
}

// The save that the close prompt starts asks too; cancelled, the window stays with its changes.
void TestAltriScrittori::chiusura() {
    FrmMain a;
    FrmMain b;
    ApriEModifica(a, QStringLiteral("Di A"));
    ApriEModifica(b, QStringLiteral("Di B"));
    QVERIFY(a.SalvaDocumento(false));
    const QByteArray diA = Contenuto(Feed());

    m_dialoghi->AccodaRisposta(RispostaMessaggio::Si);
    m_dialoghi->AccodaScelta(Annulla);
    QVERIFY(!b.close());
    QCOMPARE(m_dialoghi->Box_().size(), 2);
    QCOMPARE(m_dialoghi->Box_().at(0).titolo, QStringLiteral("Salvataggio"));
    QCOMPARE(m_dialoghi->Box_().at(1).titolo, QStringLiteral("File modificato da altri"));
    QVERIFY(b.DocumentoModificato());
    QCOMPARE(Contenuto(Feed()), diA);
}

// Whatever another program did to the file, a save of a document with changes asks first,
// and leaves the other program's file as it was when cancelled; a file touched, or replaced
// with the same bytes, has nothing to lose. The same holds after the window's own save.
void TestAltriScrittori::cambiatoFuori_data() {
    QTest::addColumn<Cambiamento>("cambiamento");
    QTest::addColumn<bool>("chiede");
    QTest::addColumn<bool>("salvato");
    struct Riga {
        const char* nome;
        Cambiamento cambiamento;
        bool chiede;
    };
    const Riga righe[] = {
        {"sed -i", [](const QString& f) { Sed(QStringLiteral("s/Onde corte/Onde lunghe/"), f); },
         true},
        {"aggiunto in fondo",
         [](const QString& f) { Scrivi(f, Contenuto(f) + "<!-- altro -->\n"); }, true},
        {"stessa dimensione e stesso orario", StessaDimensioneStessoOrario, true},
        {"solo l'orario",
         [](const QString& f) {
             QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(f).constData(), nullptr, 0), 0);
         },
         false},
        {"sostituito con gli stessi byte",
         [](const QString& f) { Sed(QStringLiteral("s/^//"), f); }, false},
    };
    for (const bool salvato : {false, true}) {
        for (const Riga& riga : righe) {
            QTest::addRow("%s%s", salvato ? "dopo il salvataggio, " : "", riga.nome)
                << riga.cambiamento << riga.chiede << salvato;
        }
    }
}

void TestAltriScrittori::cambiatoFuori() {
    QFETCH(Cambiamento, cambiamento);
    QFETCH(bool, chiede);
    QFETCH(bool, salvato);
    FrmMain finestra;
    ApriEModifica(finestra, salvato ? QStringLiteral("Prima") : QStringLiteral("Mio"));
    if (salvato) {
        QVERIFY(finestra.SalvaDocumento(false));
        finestra.Documento().ModificaCampo(DocumentoRss::Campo::Titolo, QStringLiteral("Mio"));
        QVERIFY(finestra.DocumentoModificato());
    }
    cambiamento(Feed());
    const QByteArray diAltri = Contenuto(Feed());

    if (chiede) {
        m_dialoghi->AccodaScelta(Annulla);
    }
    QCOMPARE(finestra.SalvaDocumento(false), !chiede);
    QCOMPARE(m_dialoghi->Box_().size(), chiede ? 1 : 0);
    if (chiede) {
        QCOMPARE(Contenuto(Feed()), diAltri);
        QVERIFY(finestra.DocumentoModificato());
    } else {
        QVERIFY(Contenuto(Feed()).contains("<title>Mio</title>"));
    }
}

// A file read ahead as the editor starts is known as well as one opened from the window.
void TestAltriScrittori::lettoAllAvvio() {
    LetturaAnticipata anticipata(Feed());
    FrmMain finestra;
    QVERIFY(finestra.ApriDocumento(Feed(), &anticipata));
    finestra.Documento().ModificaCampo(DocumentoRss::Campo::Titolo, QStringLiteral("Mio"));
    Sed(QStringLiteral("s/Onde corte/Onde lunghe/"), Feed());

    m_dialoghi->AccodaScelta(Annulla);
    QVERIFY(!finestra.SalvaDocumento(false));
    QCOMPARE(m_dialoghi->Box_().size(), 1);
    QVERIFY(Contenuto(Feed()).contains("<title>Onde lunghe</title>"));
}

// A file removed under a window is written again only when the user says so.
void TestAltriScrittori::salvaDopoEliminazione() {
    FrmMain finestra;
    ApriEModifica(finestra, QStringLiteral("Mio"));
    QVERIFY(QFile::remove(Feed()));

    m_dialoghi->AccodaScelta(1);
    QVERIFY(!finestra.SalvaDocumento(false));
    QVERIFY(!QFile::exists(Feed()));
    QCOMPARE(m_dialoghi->Box_().constLast().titolo, QStringLiteral("File eliminato"));
    QCOMPARE(m_dialoghi->Scelte().constLast(),
             (QStringList{QStringLiteral("Salva"), QStringLiteral("Annulla")}));

    m_dialoghi->AccodaScelta(0);
    QVERIFY(finestra.SalvaDocumento(false));
    QVERIFY(Contenuto(Feed()).contains("<title>Mio</title>"));
}

// Reloading a file that another program left unreadable reports why and keeps the window's
// document, changes and all.
void TestAltriScrittori::ricaricaIllegibile() {
    FrmMain finestra;
    ApriEModifica(finestra, QStringLiteral("Mio"));
    Scrivi(Feed(), "<rss version=\"2.0\"><channel>");

    m_dialoghi->AccodaScelta(Ricarica);
    m_dialoghi->AccodaRisposta(RispostaMessaggio::Ok);
    QVERIFY(!finestra.SalvaDocumento(false));
    QCOMPARE(m_dialoghi->Box_().constLast().titolo, QStringLiteral("Errore n° 18343"));
    QCOMPARE(Titolo(finestra), QStringLiteral("Mio"));
    QVERIFY(finestra.DocumentoModificato());
    QCOMPARE(finestra.PercorsoCorrente(), Feed());
}

// Open and unchanged, the window offers to read again a file that sed changed, and reading it
// gives the new content.
void TestAltriScrittori::offertaRicarica() {
    FrmMain finestra;
    QVERIFY(finestra.ApriDocumento(Feed()));
    AvvisoFileCambiato& avviso = finestra.AvvisoFile();
    QVERIFY(avviso.isHidden());

    Sed(QStringLiteral("s/Onde corte/Onde lunghe/"), Feed());
    QTRY_VERIFY_WITH_TIMEOUT(!avviso.isHidden(), AttesaAvvisoMs);
    QVERIFY(avviso.Testo()->text().contains(QStringLiteral("modificato")));
    QCOMPARE(avviso.accessibleName(), avviso.Testo()->text());
    QCOMPARE(QAccessible::queryAccessibleInterface(&avviso)->role(), QAccessible::AlertMessage);
    QVERIFY(avviso.RicaricaOfferta());
    QCOMPARE(Titolo(finestra), TitoloFile);

    avviso.PulsanteRicarica()->click();
    QVERIFY(avviso.isHidden());
    QCOMPARE(Titolo(finestra), QStringLiteral("Onde lunghe"));
    QVERIFY(!finestra.DocumentoModificato());

    // Watched still, through the file that sed put at the path; a save of the reloaded
    // document does not ask.
    Sed(QStringLiteral("s/Onde lunghe/Onde medie/"), Feed());
    QTRY_VERIFY_WITH_TIMEOUT(!avviso.isHidden(), AttesaAvvisoMs);
    avviso.PulsanteIgnora()->click();
    QVERIFY(avviso.isHidden());
    QCOMPARE(Titolo(finestra), QStringLiteral("Onde lunghe"));
    QVERIFY(m_dialoghi->Box_().isEmpty());
}

void TestAltriScrittori::eliminatoMentreAperto() {
    FrmMain finestra;
    QVERIFY(finestra.ApriDocumento(Feed()));
    AvvisoFileCambiato& avviso = finestra.AvvisoFile();
    QVERIFY(QFile::remove(Feed()));
    QTRY_VERIFY_WITH_TIMEOUT(!avviso.isHidden(), AttesaAvvisoMs);
    QVERIFY(avviso.Testo()->text().contains(QStringLiteral("non esiste più")));
    QVERIFY(!avviso.RicaricaOfferta());

    // Made again at the path: now it can be read again.
    QVERIFY(QFile::copy(Podcast, Feed()));
    Sed(QStringLiteral("s/Onde corte/Onde lunghe/"), Feed());
    QTRY_VERIFY_WITH_TIMEOUT(avviso.RicaricaOfferta(), AttesaAvvisoMs);
    avviso.PulsanteRicarica()->click();
    QCOMPARE(Titolo(finestra), QStringLiteral("Onde lunghe"));
}

// With changes of its own the window does not offer to drop them; the save asks instead.
void TestAltriScrittori::nessunaOffertaDaModificato() {
    FrmMain finestra;
    ApriEModifica(finestra, QStringLiteral("Mio"));
    Sed(QStringLiteral("s/Onde corte/Onde lunghe/"), Feed());
    QTest::qWait(AttesaAvvisoMs);
    QVERIFY(finestra.AvvisoFile().isHidden());

    m_dialoghi->AccodaScelta(Sovrascrivi);
    QVERIFY(finestra.SalvaDocumento(false));
    QCOMPARE(m_dialoghi->Box_().size(), 1);
    QVERIFY(Contenuto(Feed()).contains("<title>Mio</title>"));
}

// The window's own saves, one after the other, are no one else's changes; another window
// with no changes of its own is offered the new file.
void TestAltriScrittori::nessunaOffertaDalProprioSalvataggio() {
    FrmMain a;
    FrmMain b;
    QVERIFY(b.ApriDocumento(Feed()));
    ApriEModifica(a, QStringLiteral("Uno"));
    QVERIFY(a.SalvaDocumento(false));
    a.Documento().ModificaCampo(DocumentoRss::Campo::Titolo, QStringLiteral("Due"));
    QVERIFY(a.SalvaDocumento(false));
    QTRY_VERIFY_WITH_TIMEOUT(!b.AvvisoFile().isHidden(), AttesaAvvisoMs);
    QVERIFY(a.AvvisoFile().isHidden());
    QVERIFY(m_dialoghi->Box_().isEmpty());
    b.AvvisoFile().PulsanteRicarica()->click();
    QCOMPARE(Titolo(b), QStringLiteral("Due"));
}

QTEST_MAIN(TestAltriScrittori)
#include "TestAltriScrittori.moc"
