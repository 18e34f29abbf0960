#include "TestGuasti.h"

#include "DialoghiConAzione.h"
#include "DiscoPiccolo.h"
#include "FileCrescente.h"
#include "PrivilegiRidotti.h"
#include "ui/main/FrmMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <optional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

const char* const TestGuasti::VariabileFiglio = "TESSAVO_GUASTI_FIGLIO";

namespace {

const char* const VariabileLimite = "TESSAVO_GUASTI_LIMITE";
const QString TitoloPrima = QStringLiteral("Feed prima del guasto");

QString Fixture() {
    return QStringLiteral(TESSAVO_FIXTURES "/faults/feed.xml");
}

QByteArray Contenuto(const QString& percorso) {
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Copia(const QString& percorso) {
    QVERIFY(QFile::copy(Fixture(), percorso));
    QVERIFY(QFile::setPermissions(percorso, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ReadOther));
}

QStringList Elenco(const QString& cartella) {
    return QDir(cartella).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                    QDir::Name);
}

bool FileCreabile(const QString& cartella) {
    QFile prova(cartella + QStringLiteral("/.prova"));
    if (!prova.open(QIODevice::WriteOnly)) {
        return false;
    }
    prova.remove();
    return true;
}

void ImpostaTitolo(FrmMain& finestra, const QString& titolo) {
    finestra.findChild<QLineEdit*>(QStringLiteral("txtTitolo"))->setText(titolo);
}

QString Titolo(const FrmMain& finestra) {
    return finestra.findChild<QLineEdit*>(QStringLiteral("txtTitolo"))->text();
}

void VerificaBoxErrore(const DialoghiScriptati& dialoghi, int numero, const QString& parte) {
    QCOMPARE(dialoghi.Box_().size(), 1);
    const DialoghiScriptati::Box& box = dialoghi.Box_().constFirst();
    QCOMPARE(box.titolo, QStringLiteral("Errore n° ") + QString::number(numero));
    QCOMPARE(box.icona, IconaMessaggio::Critico);
    QCOMPARE(box.pulsanti, PulsantiMessaggio::Ok);
    QVERIFY2(box.testo.contains(parte), qPrintable(box.testo));
}

void MostraFinestra(FrmMain& finestra) {
    finestra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&finestra));
}

// Runs this program again as the child of TestGuasti::SalvaNelFiglio. The signal that ended
// it, or -1 minus its exit code when it ended by itself.
int SalvataggioNelFiglio(const QString& percorso, qint64 limite) {
    QByteArray programma = QFile::encodeName(QCoreApplication::applicationFilePath());
    std::vector<QByteArray> variabili;
    for (char** voce = environ; *voce != nullptr; ++voce) {
        variabili.emplace_back(*voce);
    }
    variabili.push_back(QByteArray(TestGuasti::VariabileFiglio) + '=' +
                        QFile::encodeName(percorso));
    variabili.push_back(QByteArray(VariabileLimite) + '=' + QByteArray::number(limite));
    std::vector<char*> ambiente;
    for (QByteArray& variabile : variabili) {
        ambiente.push_back(variabile.data());
    }
    ambiente.push_back(nullptr);
    char* argomenti[] = {programma.data(), nullptr};

    pid_t figlio = 0;
    if (posix_spawn(&figlio, programma.constData(), nullptr, nullptr, argomenti, ambiente.data()) !=
        0) {
        return -1 - 127;
    }
    int stato = 0;
    if (waitpid(figlio, &stato, 0) != figlio) {
        return -1 - 127;
    }
    return WIFSIGNALED(stato) ? WTERMSIG(stato) : -1 - WEXITSTATUS(stato);
}

} // namespace

int TestGuasti::SalvaNelFiglio() {
    const QString percorso = qEnvironmentVariable(VariabileFiglio);
    const rlim_t limite = qEnvironmentVariable(VariabileLimite).toULongLong();
    DialoghiScriptati dialoghi;
    dialoghi.AccodaRisposta(RispostaMessaggio::Ok);
    FrmMain finestra;
    if (!finestra.ApriDocumento(percorso)) {
        return 2;
    }
    ImpostaTitolo(finestra, QStringLiteral("Titolo mai salvato"));

    // No core file for the killed child; then the write past the limit is its last act.
    const rlimit senzaCore = {0, 0};
    const rlimit dimensione = {limite, RLIM_INFINITY};
    if (setrlimit(RLIMIT_CORE, &senzaCore) != 0 || setrlimit(RLIMIT_FSIZE, &dimensione) != 0) {
        return 3;
    }
    finestra.SalvaDocumento(false);
    qWarning("Salvataggio non interrotto: %d box", static_cast<int>(dialoghi.Box_().size()));
    return 1;
}

void TestGuasti::salvataggioSottoGuasto_data() {
    QTest::addColumn<GuastoSalvataggio>("guasto");
    QTest::newRow("cartella senza permesso di scrittura")
        << GuastoSalvataggio::CartellaSenzaScrittura;
    QTest::newRow("disco pieno") << GuastoSalvataggio::DiscoPieno;
    QTest::newRow("percorso che è una cartella") << GuastoSalvataggio::PercorsoCartella;
    QTest::newRow("salvataggio interrotto a metà") << GuastoSalvataggio::Interrotto;
}

// Each fault gives the window's error box, leaves the earlier file byte for byte as it was
// and nothing else in its folder, and keeps the document modified on its path.
void TestGuasti::salvataggioSottoGuasto() {
    QFETCH(GuastoSalvataggio, guasto);
    QTemporaryDir radice;
    const QString cartella = radice.filePath(QStringLiteral("documenti"));
    QVERIFY(QDir().mkdir(cartella));
    std::optional<DiscoPiccolo> disco;
    if (guasto == GuastoSalvataggio::DiscoPieno) {
        disco.emplace(cartella, 64);
        if (!disco->Montato()) {
            QSKIP(qPrintable(QStringLiteral("Serve un tmpfs da montare (da root): ") +
                             disco->Errore()));
        }
    }
    const QString percorso = cartella + QStringLiteral("/feed.xml");
    Copia(percorso);
    const QByteArray prima = Contenuto(percorso);
    QVERIFY(prima.contains(TitoloPrima.toLatin1()));

    if (guasto == GuastoSalvataggio::Interrotto) {
        // The child's window dies with its document; what is left to check is the file.
        QCOMPARE(SalvataggioNelFiglio(percorso, prima.size() / 4), SIGXFSZ);
        QCOMPARE(Contenuto(percorso), prima);
        QCOMPARE(Elenco(cartella), QStringList{QStringLiteral("feed.xml")});
        DialoghiScriptati dialoghi;
        FrmMain finestra;
        QVERIFY(finestra.ApriDocumento(percorso));
        QCOMPARE(Titolo(finestra), TitoloPrima);
        QCOMPARE(finestra.Items().Conteggio(), qint16(2));
        QVERIFY(dialoghi.Box_().isEmpty());
        return;
    }

    DialoghiScriptati dialoghi;
    FrmMain finestra;
    MostraFinestra(finestra);
    QVERIFY(finestra.ApriDocumento(percorso));
    ImpostaTitolo(finestra, QStringLiteral("Titolo che non si può salvare"));
    QVERIFY(finestra.DocumentoModificato());

    QString destinazione = percorso;
    std::optional<PrivilegiRidotti> privilegi;
    const auto ripristina = qScopeGuard([&] {
        privilegi.reset();
        QFile::setPermissions(cartella, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner);
    });
    switch (guasto) {
    case GuastoSalvataggio::CartellaSenzaScrittura:
        QVERIFY(QFile::setPermissions(cartella, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                    QFileDevice::ReadGroup |
                                                    QFileDevice::ExeGroup));
        // Root passes over permissions unless it gives up the capabilities for it.
        privilegi.emplace();
        if (!privilegi->Riuscito()) {
            QSKIP(qPrintable(QStringLiteral("Permessi non applicabili: ") + privilegi->Errore()));
        }
        if (FileCreabile(cartella)) {
            QSKIP("La cartella senza permesso di scrittura accetta comunque nuovi file");
        }
        break;
    case GuastoSalvataggio::DiscoPieno:
        QVERIFY(disco->Riempi(QStringLiteral("riempitivo")));
        break;
    case GuastoSalvataggio::PercorsoCartella:
        destinazione = cartella + QStringLiteral("/cartella.xml");
        QVERIFY(QDir().mkdir(destinazione));
        QVERIFY(QFile::copy(Fixture(), destinazione + QStringLiteral("/dentro.xml")));
        dialoghi.AccodaFile(destinazione);
        break;
    case GuastoSalvataggio::Interrotto:
        break;
    }
    const QStringList elenco = Elenco(cartella);
    dialoghi.AccodaRisposta(RispostaMessaggio::Ok);

    QVERIFY(!finestra.SalvaDocumento(guasto == GuastoSalvataggio::PercorsoCartella));
    privilegi.reset();

    VerificaBoxErrore(dialoghi, 75, QDir::toNativeSeparators(destinazione));
    QCOMPARE(Contenuto(percorso), prima);
    QCOMPARE(Elenco(cartella), elenco);
    QVERIFY(finestra.DocumentoModificato());
    QCOMPARE(finestra.PercorsoCorrente(), percorso);
    QCOMPARE(Titolo(finestra), QStringLiteral("Titolo che non si può salvare"));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    if (guasto == GuastoSalvataggio::PercorsoCartella) {
        QVERIFY(QFileInfo(destinazione).isDir());
        QCOMPARE(Contenuto(destinazione + QStringLiteral("/dentro.xml")), prima);
    }
}

void TestGuasti::aperturaSottoGuasto_data() {
    QTest::addColumn<GuastoApertura>("guasto");
    QTest::newRow("file rimosso fra il dialogo e la lettura") << GuastoApertura::FileRimosso;
    QTest::newRow("file senza permesso di lettura") << GuastoApertura::SenzaLettura;
    QTest::newRow("file che cresce durante la lettura") << GuastoApertura::FileCrescente;
    QTest::newRow("file di 200 MB con un solo nodo di testo") << GuastoApertura::FileEnorme;
}

// An error box or a correct read, never a crash; afterwards the window opens and saves a
// sound file as usual.
void TestGuasti::aperturaSottoGuasto() {
    QFETCH(GuastoApertura, guasto);
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("guasto.xml"));
    DialoghiConAzione dialoghi;
    FrmMain finestra;
    MostraFinestra(finestra);

    std::optional<PrivilegiRidotti> privilegi;
    std::optional<FileCrescente> crescente;
    const qint64 dimensioneEnorme = 200LL * 1024 * 1024;
    bool lettoInteroAccettabile = false;
    switch (guasto) {
    case GuastoApertura::FileRimosso:
        Copia(percorso);
        dialoghi.DopoApriFile = [](const QString& scelto) { QFile::remove(scelto); };
        dialoghi.AccodaFile(percorso);
        break;
    case GuastoApertura::SenzaLettura:
        Copia(percorso);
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
        const QByteArray blocco(1024 * 1024, 'a');
        for (qint64 scritti = 0; scritti < dimensioneEnorme; scritti += blocco.size()) {
            QCOMPARE(file.write(blocco), blocco.size());
        }
        file.write("</description></item></channel></rss>\n");
        QVERIFY(file.flush());
        lettoInteroAccettabile = true;
        break;
    }
    }
    dialoghi.AccodaRisposta(RispostaMessaggio::Ok);

    const qint64 aggiuntiPrima = crescente ? crescente->Aggiunti() : 0;
    const bool aperto =
        finestra.ApriDocumento(guasto == GuastoApertura::FileRimosso ? QString() : percorso);
    if (crescente) {
        QVERIFY2(crescente->Aggiunti() > aggiuntiPrima,
                 "Il file non è cresciuto durante la lettura");
        crescente->Ferma();
    }
    privilegi.reset();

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
                          percorso + QStringLiteral(": impossibile caricare il documento."));
        QCOMPARE(finestra.Items().Conteggio(), qint16(0));
        QVERIFY(!finestra.DocumentoModificato());
    }
    QCOMPARE(QApplication::overrideCursor(), nullptr);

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
