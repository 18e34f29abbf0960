// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Esito {
    int codice = -1;
    QByteArray uscita;
    QByteArray errori;
};

Esito Esegui(const QString& programma, const QStringList& argomenti,
             const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment(),
             int attesa = 120000) {
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.start(programma, argomenti);
    Esito esito;
    if (!processo.waitForFinished(attesa) || processo.exitStatus() != QProcess::NormalExit) {
        processo.kill();
        processo.waitForFinished();
        esito.errori = processo.readAllStandardError();
        return esito;
    }
    esito.codice = processo.exitCode();
    esito.uscita = processo.readAllStandardOutput();
    esito.errori = processo.readAllStandardError();
    return esito;
}

// The installed files, folders left out, relative to the root, sorted.
QStringList Elenco(const QString& radice) {
    QStringList file;
    QDirIterator voci(radice, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (voci.hasNext()) {
        file << voci.next().mid(radice.size() + 1);
    }
    file.sort();
    return file;
}

// The command-line options of the program's own --help ("--dump", "--check", ...).
QStringList OpzioniDellAiuto(const QString& programma) {
    const Esito aiuto = Esegui(programma, {QStringLiteral("--help")});
    QStringList opzioni;
    static const QRegularExpression opzione(QStringLiteral("(?:^|[ ,])(--[a-z][a-z-]*)"));
    for (const QByteArray& riga : aiuto.uscita.split('\n')) {
        if (!riga.startsWith("  -")) {
            continue;
        }
        auto trovate =
            opzione.globalMatch(QString::fromUtf8(riga).section(QStringLiteral("  "), 1, 1));
        while (trovate.hasNext()) {
            opzioni << trovate.next().captured(1);
        }
    }
    opzioni.removeDuplicates();
    return opzioni;
}

// The icon theme's folders of fixed sizes that get a PNG of the icon.
const QList<int> LatiIcona = {16, 22, 24, 32, 48, 64, 128, 256};

QStringList FileAttesi() {
    QStringList file = {
        QStringLiteral("usr/bin/qztessavo"),
        QStringLiteral("usr/libexec/qztessavo/moduli/editor.so"),
        QStringLiteral("usr/libexec/qztessavo/moduli/trasporto.so"),
        QStringLiteral("usr/libexec/qztessavo/qztessavo"),
        QStringLiteral("usr/libexec/qztessavo/qztessavo.htm"),
        QStringLiteral("usr/share/applications/it.qztessavo.QZTessavo.desktop"),
        QStringLiteral("usr/share/doc/qztessavo/changelog.gz"),
        QStringLiteral("usr/share/doc/qztessavo/copyright"),
        QStringLiteral("usr/share/icons/hicolor/scalable/apps/qztessavo.svg"),
        QStringLiteral("usr/share/man/man1/qztessavo.1.gz"),
        QStringLiteral("usr/share/metainfo/it.qztessavo.QZTessavo.metainfo.xml"),
    };
    for (const int lato : LatiIcona) {
        file << QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/qztessavo.png").arg(lato);
    }
    file.sort();
    return file;
}

} // namespace

// What `cmake --install` and the Debian package put where a Linux desktop looks, and what
// Debian's own checkers say of them: lintian, appstreamcli, desktop-file-validate,
// hardening-check and man.
class TestInstallazione : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fileInstallati();
    void programma();
    void voceDelMenu();
    void icone();
    void tipoRss_data();
    void tipoRss();
    void metadatiAppStream();
    void paginaDiManuale();
    void opzioniDocumentate();
    void copyright();
    void pacchetto();
    void lintian();
    void irrobustimento();

private:
    QString Installato(const QString& percorso) const {
        return m_radice.filePath(QStringLiteral("usr/") + percorso);
    }

    QTemporaryDir m_radice;
    QTemporaryDir m_pacchetti;
    QString m_deb;
};

void TestInstallazione::initTestCase() {
    QVERIFY(m_radice.isValid());
    QVERIFY(m_pacchetti.isValid());
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("DESTDIR"), m_radice.path());
    const Esito installa = Esegui(QStringLiteral(TESSAVO_CMAKE),
                                  {QStringLiteral("--install"), QStringLiteral(TESSAVO_BUILD_DIR),
                                   QStringLiteral("--prefix"), QStringLiteral("/usr")},
                                  ambiente);
    QVERIFY2(installa.codice == 0, (installa.uscita + installa.errori).constData());
}

void TestInstallazione::fileInstallati() {
    QCOMPARE(Elenco(m_radice.path()), FileAttesi());
}

void TestInstallazione::programma() {
    const QFileInfo programma(Installato(QStringLiteral("libexec/qztessavo/qztessavo")));
    QVERIFY(programma.isFile());
    QVERIFY(programma.isExecutable());
    // The Guida command looks for the help file beside the executable.
    QVERIFY(QFileInfo(Installato(QStringLiteral("libexec/qztessavo/qztessavo.htm"))).isFile());

    const QFileInfo comando(Installato(QStringLiteral("bin/qztessavo")));
    QVERIFY(comando.isSymLink());
    QCOMPARE(comando.symLinkTarget(), programma.absoluteFilePath());

    const Esito versione = Esegui(comando.filePath(), {QStringLiteral("--version")});
    QCOMPARE(versione.codice, 0);
    QCOMPARE(versione.uscita, QByteArray("QZTessavo 1.0.0\n"));
}

void TestInstallazione::voceDelMenu() {
    const QString percorso =
        Installato(QStringLiteral("share/applications/it.qztessavo.QZTessavo.desktop"));
    QFile voce(percorso);
    QVERIFY(voce.open(QIODevice::ReadOnly | QIODevice::Text));
    const QList<QByteArray> righe = voce.readAll().split('\n');
    QCOMPARE(righe.value(0), QByteArray("[Desktop Entry]"));
    // Only feeds: claiming XML in general would make the editor every XML file's program.
    for (const char* attesa : {"Type=Application", "Name=QZTessavo", "Exec=qztessavo %f",
                               "Icon=qztessavo", "MimeType=application/rss+xml;"}) {
        QVERIFY2(righe.contains(attesa), attesa);
    }
    QFile icona(Installato(QStringLiteral("share/icons/hicolor/scalable/apps/qztessavo.svg")));
    QVERIFY(icona.open(QIODevice::ReadOnly));
    QVERIFY(icona.readAll().contains("<svg"));

    const QString valida = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (valida.isEmpty()) {
        QSKIP("desktop-file-validate (desktop-file-utils) manca: voce del menu non validata");
    }
    const Esito esito = Esegui(valida, {percorso});
    QVERIFY2(esito.codice == 0 && esito.uscita.isEmpty() && esito.errori.isEmpty(),
             (esito.uscita + esito.errori).constData());
}

// Each PNG is the icon at its folder's size, drawn (not an empty square).
void TestInstallazione::icone() {
    for (const int lato : LatiIcona) {
        const QString percorso =
            Installato(QStringLiteral("share/icons/hicolor/%1x%1/apps/qztessavo.png").arg(lato));
        QImageReader lettore(percorso);
        QCOMPARE(lettore.format(), QByteArray("png"));
        const QImage icona = lettore.read();
        QCOMPARE(icona.size(), QSize(lato, lato));
        int pieni = 0;
        for (int y = 0; y < lato; ++y) {
            for (int x = 0; x < lato; ++x) {
                pieni += qAlpha(icona.pixel(x, y)) == 255 ? 1 : 0;
            }
        }
        QVERIFY2(pieni > lato * lato / 3, qPrintable(percorso));
    }
}

void TestInstallazione::tipoRss_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<QString>("tipo");
    const QByteArray feed("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                          "<rss version=\"2.0\"><channel><title>Notizie</title></channel></rss>\n");
    QTest::newRow("file .rss") << QStringLiteral("notizie.rss") << feed
                               << QStringLiteral("application/rss+xml");
    QTest::newRow("radice rss") << QString() << feed << QStringLiteral("application/rss+xml");
    QTest::newRow("altro XML") << QStringLiteral("dati.xml")
                               << QByteArray("<?xml version=\"1.0\"?>\n<dati/>\n")
                               << QStringLiteral("application/xml");
}

// The desktop entry's one type is shared-mime-info's own: it names .rss files and XML whose
// root is rss, and no other XML.
void TestInstallazione::tipoRss() {
    QFETCH(QString, nome);
    QFETCH(QByteArray, contenuto);
    QFETCH(QString, tipo);
    const QMimeDatabase tipi;
    const QMimeType trovato = nome.isEmpty() ? tipi.mimeTypeForData(contenuto)
                                             : tipi.mimeTypeForFileNameAndData(nome, contenuto);
    QCOMPARE(trovato.name(), tipo);
}

void TestInstallazione::metadatiAppStream() {
    const QString percorso =
        Installato(QStringLiteral("share/metainfo/it.qztessavo.QZTessavo.metainfo.xml"));
    QFile metadati(percorso);
    QVERIFY(metadati.open(QIODevice::ReadOnly));
    const QByteArray testo = metadati.readAll();
    for (const char* atteso :
         {"<id>it.qztessavo.QZTessavo</id>", "<project_license>GPL-3.0-or-later</project_license>",
          "<mediatype>application/rss+xml</mediatype>", "<screenshot type=\"default\">",
          "<launchable type=\"desktop-id\">it.qztessavo.QZTessavo.desktop</launchable>"}) {
        QVERIFY2(testo.contains(atteso), atteso);
    }

    const QString appstream = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
    if (appstream.isEmpty()) {
        QSKIP("appstreamcli (appstream) manca: metadati non validati");
    }
    const Esito esito = Esegui(appstream, {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                           QStringLiteral("--no-color"), percorso});
    QVERIFY2(esito.codice == 0, (esito.uscita + esito.errori).constData());
    // Warnings fail as errors do; notes on style ("I:", "P:") do not.
    static const QRegularExpression grave(QStringLiteral("^[EW]: "),
                                          QRegularExpression::MultilineOption);
    QVERIFY2(!QString::fromUtf8(esito.uscita).contains(grave), esito.uscita.constData());
}

void TestInstallazione::paginaDiManuale() {
    const QString man = QStandardPaths::findExecutable(QStringLiteral("man"));
    if (man.isEmpty()) {
        QSKIP("man (man-db) manca: pagina di manuale non letta");
    }
    const QString pagina = Installato(QStringLiteral("share/man/man1/qztessavo.1.gz"));
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    ambiente.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    // As lintian reads it: every warning of groff is a fault of the page.
    const Esito controllo =
        Esegui(man,
               {QStringLiteral("--warnings"), QStringLiteral("-E"), QStringLiteral("UTF-8"),
                QStringLiteral("-l"), QStringLiteral("-Tutf8"), QStringLiteral("-Z"), pagina},
               ambiente);
    QVERIFY2(controllo.codice == 0 && controllo.errori.isEmpty(), controllo.errori.constData());

    const Esito letta = Esegui(man, {QStringLiteral("-l"), pagina}, ambiente);
    QCOMPARE(letta.codice, 0);
    const QString testo = QString::fromUtf8(letta.uscita);
    for (const char* sezione :
         {"NOME", "SINTASSI", "OPZIONI", "STATO DI USCITA", "FILE", "ESEMPI"}) {
        QVERIFY2(testo.contains(QLatin1String("\n") + QLatin1String(sezione) + QLatin1Char('\n')),
                 sezione);
    }
    QVERIFY(testo.contains(QLatin1String("QZTessavo.ini")));
    QVERIFY(testo.contains(QLatin1String("/usr/libexec/qztessavo/qztessavo.htm")));
}

// Every option that --help lists, and every exit code, is explained in the man page and in
// the help file.
void TestInstallazione::opzioniDocumentate() {
    const QStringList opzioni =
        OpzioniDellAiuto(Installato(QStringLiteral("libexec/qztessavo/qztessavo")));
    QVERIFY2(opzioni.contains(QStringLiteral("--check")), qPrintable(opzioni.join(u' ')));

    QFile sorgente(QStringLiteral(TESSAVO_SOURCE_DIR "/packaging/qztessavo.1"));
    QVERIFY(sorgente.open(QIODevice::ReadOnly));
    // groff writes a dash as "\-".
    const QString manuale =
        QString::fromUtf8(sorgente.readAll()).replace(QLatin1String("\\-"), QLatin1String("-"));
    QFile guida(Installato(QStringLiteral("libexec/qztessavo/qztessavo.htm")));
    QVERIFY(guida.open(QIODevice::ReadOnly));
    const QString aiuto = QString::fromUtf8(guida.readAll());
    for (const QString& opzione : opzioni) {
        // In bold on a line of the page's own ("\\-\\-check" became "--check" above).
        const QRegularExpression inGrassetto(QStringLiteral("^\\.(B|BR|BI|RB) .*(^|[ \"])") +
                                                 QRegularExpression::escape(opzione) +
                                                 QStringLiteral("([ \"]|$)"),
                                             QRegularExpression::MultilineOption);
        QVERIFY2(manuale.contains(inGrassetto), qPrintable(QStringLiteral("manuale: ") + opzione));
        QVERIFY2(aiuto.contains(opzione), qPrintable(QStringLiteral("guida: ") + opzione));
    }
    const int inizio = manuale.indexOf(QLatin1String(".SH \"STATO DI USCITA\""));
    const QString stati =
        manuale.mid(inizio, manuale.indexOf(QLatin1String(".SH"), inizio + 1) - inizio);
    for (const char* codice : {"\n.B 0\n", "\n.B 1\n", "\n.B 2\n", "\n.B 3\n"}) {
        QVERIFY2(stati.contains(QLatin1String(codice)), codice);
    }
}

void TestInstallazione::copyright() {
    QFile file(Installato(QStringLiteral("share/doc/qztessavo/copyright")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray testo = file.readAll();
    QVERIFY(testo.startsWith(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
    QVERIFY(testo.contains("Files: *\nCopyright: 2026 QZTessavo\nLicense: GPL-3+\n"));
    // Each corpus project kept in the fixtures, with the licence that came with it.
    QFile elenco(QStringLiteral(TESSAVO_SOURCE_DIR "/tests/fixtures/corpus/MANIFEST.txt"));
    QVERIFY(elenco.open(QIODevice::ReadOnly));
    QSet<QByteArray> progetti;
    for (const QByteArray& riga : elenco.readAll().split('\n')) {
        if (!riga.isEmpty()) {
            progetti.insert(riga.split('\t').value(0));
        }
    }
    QVERIFY(!progetti.isEmpty());
    for (const QByteArray& progetto : std::as_const(progetti)) {
        QVERIFY2(testo.contains("Files: tests/fixtures/corpus/" + progetto + "/*\n"),
                 progetto.constData());
    }
}

void TestInstallazione::pacchetto() {
    const Esito esito =
        Esegui(QStringLiteral(TESSAVO_CPACK),
               {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                QStringLiteral(TESSAVO_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"),
                m_pacchetti.path()},
               QProcessEnvironment::systemEnvironment(), 240000);
    QVERIFY2(esito.codice == 0, (esito.uscita + esito.errori).constData());
    m_deb = m_pacchetti.filePath(QStringLiteral("qztessavo_1.0.0_amd64.deb"));
    QVERIFY2(QFileInfo(m_deb).isFile(), esito.uscita.constData());

    const QString dpkgDeb = QStandardPaths::findExecutable(QStringLiteral("dpkg-deb"));
    QVERIFY(!dpkgDeb.isEmpty());
    const QString estratto = m_pacchetti.filePath(QStringLiteral("estratto"));
    QCOMPARE(Esegui(dpkgDeb, {QStringLiteral("-x"), m_deb, estratto}).codice, 0);
    QCOMPARE(Elenco(estratto), FileAttesi());

    const Esito descrizione =
        Esegui(dpkgDeb, {QStringLiteral("-f"), m_deb, QStringLiteral("Description")});
    QVERIFY2(descrizione.uscita.startsWith("editor for RSS 2.0 news feeds"),
             descrizione.uscita.constData());
    QVERIFY2(descrizione.uscita.contains("\n .\n QZTessavo crea e modifica feed RSS 2.0"),
             descrizione.uscita.constData());
}

void TestInstallazione::lintian() {
    if (m_deb.isEmpty()) {
        QSKIP("pacchetto non costruito");
    }
    const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
    if (lintian.isEmpty()) {
        QSKIP("lintian manca: pacchetto non controllato");
    }
    // lintian leaves its ELF cache (mldbm-elf-*) in TMPDIR: a folder of the test's own.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TMPDIR"), m_pacchetti.path());
    const Esito esito =
        Esegui(lintian, {QStringLiteral("--no-tag-display-limit"), m_deb}, ambiente, 240000);
    static const QRegularExpression grave(QStringLiteral("^[EW]: "),
                                          QRegularExpression::MultilineOption);
    QVERIFY2(!QString::fromUtf8(esito.uscita).contains(grave), esito.uscita.constData());
    QVERIFY2(esito.codice == 0, (esito.uscita + esito.errori).constData());
}

void TestInstallazione::irrobustimento() {
    if (m_deb.isEmpty()) {
        QSKIP("pacchetto non costruito");
    }
    if (!TESSAVO_IRROBUSTITO) {
        QSKIP("build senza le opzioni di irrobustimento (sanitizer, fuzzing o debug)");
    }
    // Control-flow protection is not asked for: see packaging/Irrobustimento.cmake.
    // Every source of the program is compiled with FORTIFY. hardening-check can only see it
    // through calls to the checked functions (__memcpy_chk...), which the compiler emits where
    // it knows a buffer's size and it can go wrong; the program's remaining memcpy and memmove
    // come from Qt's and the standard library's inline code, of sizes known only at run time.
    QFile comandi(QStringLiteral(TESSAVO_BUILD_DIR "/compile_commands.json"));
    QVERIFY(comandi.open(QIODevice::ReadOnly));
    const QJsonArray unita = QJsonDocument::fromJson(comandi.readAll()).array();
    int sorgenti = 0;
    for (const QJsonValue& voce : unita) {
        const QJsonObject compilazione = voce.toObject();
        if (!compilazione.value(QStringLiteral("file"))
                 .toString()
                 .startsWith(QStringLiteral(TESSAVO_SOURCE_DIR "/src/"))) {
            continue;
        }
        ++sorgenti;
        const QString riga = compilazione.value(QStringLiteral("command")).toString();
        for (const char* opzione :
             {"-D_FORTIFY_SOURCE=2", "-fstack-protector-strong", "-Werror=format-security"}) {
            QVERIFY2(riga.contains(QLatin1String(opzione)),
                     qPrintable(compilazione.value(QStringLiteral("file")).toString() +
                                QStringLiteral(": ") + QLatin1String(opzione)));
        }
    }
    QVERIFY(sorgenti > 0);

    const QString verifica = QStandardPaths::findExecutable(QStringLiteral("hardening-check"));
    if (verifica.isEmpty()) {
        QSKIP("hardening-check (devscripts) manca: protezioni non verificate");
    }
    // The program and the libraries it loads only when needed.
    const QStringList binari = {QStringLiteral("qztessavo"), QStringLiteral("moduli/editor.so"),
                                QStringLiteral("moduli/trasporto.so")};
    for (const QString& binario : binari) {
        const Esito esito = Esegui(
            verifica,
            {QStringLiteral("--nofortify"), QStringLiteral("--nocfprotection"),
             QStringLiteral("--verbose"),
             m_pacchetti.filePath(QStringLiteral("estratto/usr/libexec/qztessavo/") + binario)});
        QVERIFY2(esito.codice == 0, esito.uscita.constData());
        const char* indipendente = binario.endsWith(QLatin1String(".so"))
                                       ? "Position Independent Executable: no, regular shared "
                                         "library (ignored)"
                                       : "Position Independent Executable: yes";
        for (const char* protezione : {indipendente, "Stack protected: yes",
                                       "Read-only relocations: yes", "Immediate binding: yes"}) {
            QVERIFY2(esito.uscita.contains(protezione), esito.uscita.constData());
        }
    }
}

QTEST_GUILESS_MAIN(TestInstallazione)
#include "TestInstallazione.moc"
