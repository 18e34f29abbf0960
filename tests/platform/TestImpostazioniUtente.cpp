// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ChiaviImpostazioni.h"
#include "platform/ImpostazioniUtente.h"
#include "ui/main/ListaRecenti.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <optional>

namespace {
// Counts the times the settings file is written in place or replaced, as the kernel reports
// them on its folder.
class ScrittureArchivio {
public:
    // The path is asked for once, here, so init() must already have pointed the configuration
    // folder at the temporary one. The folder is created first because inotify cannot watch a path
    // that does not exist.
    ScrittureArchivio() : m_nome(QFileInfo(ImpostazioniUtente::PercorsoArchivio()).fileName()) {
        const QString cartella = QFileInfo(ImpostazioniUtente::PercorsoArchivio()).path();
        QDir().mkpath(cartella);
        // Non-blocking, so that read() in Conta() fails once the queue is empty instead of waiting
        // for another event.
        m_inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_inotify >= 0) {
            inotify_add_watch(m_inotify, QFile::encodeName(cartella).constData(),
                              IN_MOVED_TO | IN_CLOSE_WRITE);
        }
    }
    // A copy would share the descriptor, and both destructors would close it.
    ScrittureArchivio(const ScrittureArchivio&) = delete;
    ScrittureArchivio& operator=(const ScrittureArchivio&) = delete;
    ~ScrittureArchivio() {
        if (m_inotify >= 0) {
            close(m_inotify);
        }
    }
    bool Pronto() const { return m_inotify >= 0; }

    // Drains the queued events and returns the running total since construction, not the number
    // since the last call. Comparing twice with the same value therefore proves that nothing was
    // written in between.
    int Conta() {
        std::array<char, 64 * 1024> buffer{};
        ssize_t letti = 0;
        while ((letti = read(m_inotify, buffer.data(), buffer.size())) > 0) {
            for (ssize_t i = 0; i < letti;) {
                const auto* evento = reinterpret_cast<const inotify_event*>(buffer.data() + i);
                // The watch covers the whole folder, so other names, such as a temporary file
                // later renamed over the settings, are skipped. Events without a name have len 0.
                if (evento->len > 0 && QFile::decodeName(evento->name) == m_nome) {
                    ++m_scritture;
                }
                // Records vary in length: len counts the name with its padding, so the next header
                // starts right after it.
                i += static_cast<ssize_t>(sizeof(inotify_event) + evento->len);
            }
        }
        return m_scritture;
    }

private:
    QString m_nome;
    int m_inotify = -1;
    int m_scritture = 0;
};

QString Recente(int posizione) {
    return ImpostazioniUtente::LeggiImpostazione(ChiaviImpostazioni::SezioneRecenti(),
                                                 ChiaviImpostazioni::ChiaveRecente(posizione));
}
} // namespace

class TestImpostazioniUtente : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void piuChiaviInUnaScrittura();
    void recentiInUnaScrittura_data();
    void recentiInUnaScrittura();

private:
    // Optional so that each run gets a new folder; resetting it deletes the folder with its
    // contents.
    std::optional<QTemporaryDir> m_casa;
};

void TestImpostazioniUtente::init() {
    m_casa.emplace();
    QVERIFY(m_casa->isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_casa->path()));
}

void TestImpostazioniUtente::cleanup() {
    qunsetenv("XDG_CONFIG_HOME");
    m_casa.reset();
}

// Ten keys are one replacement of the file, and read back as written.
void TestImpostazioniUtente::piuChiaviInUnaScrittura() {
    ScrittureArchivio scritture;
    QVERIFY(scritture.Pronto());
    ImpostazioniUtente::Valori valori;
    QStringList chiavi;
    QStringList attesi;
    for (int k = 1; k <= 10; ++k) {
        chiavi << ChiaviImpostazioni::ChiaveRecente(k);
        attesi << QStringLiteral("/feed/%1.xml").arg(k);
        valori.append({chiavi.constLast(), attesi.constLast()});
    }
    ImpostazioniUtente::SalvaImpostazioni(ChiaviImpostazioni::SezioneRecenti(), valori);
    QCOMPARE(scritture.Conta(), 1);
    QCOMPARE(ImpostazioniUtente::LeggiImpostazioni(ChiaviImpostazioni::SezioneRecenti(), chiavi),
             attesi);
    QCOMPARE(scritture.Conta(), 1);
}

// Each row runs with its own init() and cleanup(), so it starts from an empty folder.
void TestImpostazioniUtente::recentiInUnaScrittura_data() {
    QTest::addColumn<int>("salvati");
    QTest::addColumn<QString>("ancora");
    // The list after the saves, latest first.
    QTest::addColumn<QStringList>("elenco");
    QTest::addColumn<int>("scritture");

    QTest::newRow("il primo") << 0 << QStringLiteral("/f/a.xml")
                              << QStringList{QStringLiteral("/f/a.xml")} << 1;
    // Three saves leave 2, 1, 0; saving 1 again gives 1, 2, 0, with no duplicate.
    QTest::newRow("uno già in elenco sale in cima")
        << 3 << QStringLiteral("/f/1.xml")
        << QStringList{QStringLiteral("/f/1.xml"), QStringLiteral("/f/2.xml"),
                       QStringLiteral("/f/0.xml")}
        << 1;
    // After three saves 2.xml is already on top, so no write is expected.
    QTest::newRow("il primo salvato di nuovo")
        << 3 << QStringLiteral("/f/2.xml")
        << QStringList{QStringLiteral("/f/2.xml"), QStringLiteral("/f/1.xml"),
                       QStringLiteral("/f/0.xml")}
        << 0;
    // Saves 0 to 9 fill the list; the new path goes on top and 0.xml drops out, leaving nuovo, 9,
    // ..., 1: ten entries.
    QStringList undici{QStringLiteral("/f/nuovo.xml")};
    for (int i = 9; i >= 1; --i) {
        undici << QStringLiteral("/f/%1.xml").arg(i);
    }
    QTest::newRow("l'undicesimo fa uscire il più vecchio")
        << 10 << QStringLiteral("/f/nuovo.xml") << undici << 1;
}

// Each save puts its path at the top of the list with one write of the store, and with none
// when it is there already.
void TestImpostazioniUtente::recentiInUnaScrittura() {
    QFETCH(int, salvati);
    QFETCH(QString, ancora);
    QFETCH(QStringList, elenco);
    QFETCH(int, scritture);
    QMenu menu;
    ListaRecenti recenti(&menu);
    for (int i = 0; i < salvati; ++i) {
        recenti.AggiungiRecente(QStringLiteral("/f/%1.xml").arg(i));
        recenti.CaricaRecenti();
    }
    // Created after the preparatory saves, so that only the save under test is counted.
    ScrittureArchivio archivio;
    QVERIFY(archivio.Pronto());
    recenti.AggiungiRecente(ancora);
    QCOMPARE(archivio.Conta(), scritture);
    recenti.CaricaRecenti();
    // The total must not move: reloading the list writes nothing.
    QCOMPARE(archivio.Conta(), scritture);

    QStringList mostrati;
    // Index 0 is left out of the comparison; the paths are expected from index 1 on.
    for (qsizetype i = 1; i < recenti.mnrec().size(); ++i) {
        mostrati << recenti.mnrec().at(i)->data().toString();
    }
    QCOMPARE(mostrati, elenco);
    // value() gives an empty string past the end, so with three paths keys 4 to 10 must read back
    // empty.
    for (int k = 1; k <= 10; ++k) {
        QCOMPARE(Recente(k), elenco.value(k - 1));
    }
}

QTEST_MAIN(TestImpostazioniUtente)
#include "TestImpostazioniUtente.moc"
