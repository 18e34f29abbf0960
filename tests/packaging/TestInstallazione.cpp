// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDateTime>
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
#include <QThread>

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

// What hardening-check finds missing in the program and the libraries it loads only when
// needed, under the root of an extracted package; empty when nothing is.
QString Protezioni(const QString& verifica, const QString& radice) {
    const QStringList binari = {QStringLiteral("qztessavo"), QStringLiteral("moduli/editor.so"),
                                QStringLiteral("moduli/trasporto.so")};
    for (const QString& binario : binari) {
        const Esito esito =
            Esegui(verifica, {QStringLiteral("--nofortify"), QStringLiteral("--nocfprotection"),
                              QStringLiteral("--verbose"),
                              radice + QStringLiteral("/usr/libexec/qztessavo/") + binario});
        if (esito.codice != 0) {
            return QString::fromUtf8(esito.uscita + esito.errori);
        }
        const char* indipendente = binario.endsWith(QLatin1String(".so"))
                                       ? "Position Independent Executable: no, regular shared "
                                         "library (ignored)"
                                       : "Position Independent Executable: yes";
        for (const char* protezione : {indipendente, "Stack protected: yes",
                                       "Read-only relocations: yes", "Immediate binding: yes"}) {
            if (!esito.uscita.contains(protezione)) {
                return QString::fromUtf8(esito.uscita);
            }
        }
    }
    return {};
}

// The icon theme's folders of fixed sizes that get a PNG of the icon.
const QList<int> LatiIcona = {16, 22, 24, 32, 48, 64, 128, 256};

QStringList FileAttesi() {
    QStringList file = {
        QStringLiteral("usr/bin/qztessavo"),
        QStringLiteral("usr/libexec/qztessavo/moduli/editor.so"),
        QStringLiteral("usr/libexec/qztessavo/moduli/trasporto.so"),
        QStringLiteral("usr/libexec/qztessavo/qztessavo"),
        QStringLiteral("usr/share/qztessavo/qztessavo.htm"),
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
    void disinstallazione();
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
    void notizie();
    void dipendenzeDiCostruzione();
    void pacchettoDebian();
    void lintianDebian();
    void irrobustimentoDebian();
    void riproducibile();

private:
    QString Installato(const QString& percorso) const {
        return m_radice.filePath(QStringLiteral("usr/") + percorso);
    }

    QTemporaryDir m_radice;
    // The Debian packages built with dpkg-buildpackage from the source tarball, in folder, with
    // the variables of ambiente and the umask given; a failure's text when that failed.
    // lintian on a package or an upload: no error, no warning.
    void Lintian(const QString& percorso);
    QString CostruisciDebian(const QString& cartella, const QProcessEnvironment& ambiente,
                             const QString& umask);

    QTemporaryDir m_pacchetti;
    QString m_deb;
    // The source tarball of `make dist` and the folder of the first Debian build.
    QString m_tarball;
    QString m_debian;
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

// make install and make uninstall: what the install put in place goes, with the folders it
// made; folders that were there before stay, and so does what else they hold.
void TestInstallazione::disinstallazione() {
    QTemporaryDir lavoro;
    QVERIFY(lavoro.isValid());
    const QString radice = lavoro.filePath(QStringLiteral("radice"));
    const QString altrui = radice + QStringLiteral("/usr/share/icons/hicolor/48x48/apps/altra.png");
    QVERIFY(QDir().mkpath(QFileInfo(altrui).path()));
    QVERIFY(QDir().mkpath(radice + QStringLiteral("/usr/share/applications")));
    QFile file(altrui);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QStringList prima = Elenco(radice);
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("DESTDIR"), radice);
    ambiente.insert(QStringLiteral("INSTALL_RECORD_DIR"), lavoro.path());
    const QString script = QStringLiteral(TESSAVO_SOURCE_DIR "/scripts/install-tree");
    const Esito installa = Esegui(
        script,
        {QStringLiteral("install"), QStringLiteral(TESSAVO_BUILD_DIR), QStringLiteral("/usr")},
        ambiente);
    QVERIFY2(installa.codice == 0, (installa.uscita + installa.errori).constData());
    QVERIFY(QFileInfo(radice + QStringLiteral("/usr/libexec/qztessavo/qztessavo")).isFile());

    const Esito disinstalla =
        Esegui(script, {QStringLiteral("uninstall"), QStringLiteral(TESSAVO_BUILD_DIR)}, ambiente);
    QVERIFY2(disinstalla.codice == 0, (disinstalla.uscita + disinstalla.errori).constData());
    QCOMPARE(Elenco(radice), prima);
    QStringList cartelle;
    QDirIterator voci(radice, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (voci.hasNext()) {
        cartelle << voci.next().mid(radice.size() + 1);
    }
    cartelle.sort();
    QCOMPARE(cartelle, (QStringList{QStringLiteral("usr"), QStringLiteral("usr/share"),
                                    QStringLiteral("usr/share/applications"),
                                    QStringLiteral("usr/share/icons"),
                                    QStringLiteral("usr/share/icons/hicolor"),
                                    QStringLiteral("usr/share/icons/hicolor/48x48"),
                                    QStringLiteral("usr/share/icons/hicolor/48x48/apps")}));
}

void TestInstallazione::programma() {
    const QFileInfo programma(Installato(QStringLiteral("libexec/qztessavo/qztessavo")));
    QVERIFY(programma.isFile());
    QVERIFY(programma.isExecutable());
    // Where the Guida command looks from the program's folder.
    QVERIFY(
        QFileInfo(programma.dir().filePath(QStringLiteral(TESSAVO_CARTELLA_GUIDA "/qztessavo.htm")))
            .isFile());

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

    // The screenshot's address names a picture kept in the repository, of the size it gives.
    static const QRegularExpression schermata(
        QStringLiteral("<image type=\"source\" width=\"(\\d+)\" "
                       "height=\"(\\d+)\">https://[^<]*/([^/<]+)</image>"));
    const QRegularExpressionMatch immagine = schermata.match(QString::fromUtf8(testo));
    QVERIFY2(immagine.hasMatch(), testo.constData());
    QImageReader lettore(QStringLiteral(TESSAVO_SOURCE_DIR "/packaging/") + immagine.captured(3));
    QCOMPARE(lettore.format(), QByteArray("png"));
    QCOMPARE(lettore.size(), QSize(immagine.captured(1).toInt(), immagine.captured(2).toInt()));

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
    QVERIFY(testo.contains(QLatin1String("/usr/share/qztessavo/qztessavo.htm")));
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
    QFile guida(Installato(QStringLiteral("share/qztessavo/qztessavo.htm")));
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
    Lintian(m_deb);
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
    const QString errore = Protezioni(verifica, m_pacchetti.filePath(QStringLiteral("estratto")));
    QVERIFY2(errore.isEmpty(), qPrintable(errore));
}

// The version's entry in NEWS is the release notes `make dist` hands out; the program, the
// AppStream metadata and the Debian changelog name the same version, of the same day.
void TestInstallazione::notizie() {
    const QString git = QStandardPaths::findExecutable(QStringLiteral("git"));
    if (git.isEmpty() || !QFileInfo::exists(QStringLiteral(TESSAVO_SOURCE_DIR "/.git"))) {
        QSKIP("i sorgenti non sono un checkout di git: make dist non si può provare");
    }
    const QString cartella = m_pacchetti.filePath(QStringLiteral("dist"));
    const Esito dist = Esegui(QStringLiteral(TESSAVO_SOURCE_DIR "/scripts/make-dist"), {cartella});
    QVERIFY2(dist.codice == 0, (dist.uscita + dist.errori).constData());
    m_tarball = cartella + QStringLiteral("/qztessavo-1.0.0.tar.gz");
    QCOMPARE(dist.uscita, m_tarball.toUtf8() + '\n');

    // Every entry of the tarball is dated by the last commit, under one versioned folder.
    const Esito elenco = Esegui(
        QStringLiteral("tar"), {QStringLiteral("-tvzf"), m_tarball, QStringLiteral("--full-time")});
    QCOMPARE(elenco.codice, 0);
    const Esito commit =
        Esegui(git,
               {QStringLiteral("-C"), QStringLiteral(TESSAVO_SOURCE_DIR), QStringLiteral("log"),
                QStringLiteral("-1"), QStringLiteral("--format=%cd"),
                QStringLiteral("--date=format-local:%Y-%m-%d %H:%M:%S")},
               [] {
                   auto ambiente = QProcessEnvironment::systemEnvironment();
                   ambiente.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
                   return ambiente;
               }());
    const QByteArray data = commit.uscita.trimmed();
    QVERIFY(!data.isEmpty());
    const QList<QByteArray> voci = elenco.uscita.trimmed().split('\n');
    QVERIFY(voci.size() > 100);
    for (const QByteArray& voce : voci) {
        QVERIFY2(voce.contains(" qztessavo-1.0.0/"), voce.constData());
    }
    QVERIFY(elenco.uscita.contains(" qztessavo-1.0.0/NEWS\n"));
    QVERIFY(elenco.uscita.contains(" qztessavo-1.0.0/debian/control\n"));

    QFile note(cartella + QStringLiteral("/qztessavo-1.0.0.notes"));
    QVERIFY(note.open(QIODevice::ReadOnly));
    const QByteArray testo = note.readAll();
    static const QRegularExpression titolo(
        QStringLiteral("^QZTessavo 1\\.0\\.0 \\((\\d{4}-\\d\\d-\\d\\d)\\)\n=+\n\n"));
    const QRegularExpressionMatch trovato = titolo.match(QString::fromUtf8(testo));
    QVERIFY2(trovato.hasMatch(), testo.constData());
    QVERIFY2(!testo.mid(trovato.capturedLength()).contains("QZTessavo "), testo.constData());
    const QString giorno = trovato.captured(1);

    QFile metadati(
        QStringLiteral(TESSAVO_SOURCE_DIR "/packaging/it.qztessavo.QZTessavo.metainfo.xml"));
    QVERIFY(metadati.open(QIODevice::ReadOnly));
    const QByteArray rilascio = "<release version=\"1.0.0\" date=\"" + giorno.toLatin1() + "\">";
    QVERIFY2(metadati.readAll().contains(rilascio), rilascio.constData());

    QFile cambiamenti(QStringLiteral(TESSAVO_SOURCE_DIR "/debian/changelog"));
    QVERIFY(cambiamenti.open(QIODevice::ReadOnly));
    const QByteArray primaRiga = cambiamenti.readLine();
    QVERIFY2(primaRiga.startsWith("qztessavo (1.0.0) "), primaRiga.constData());
    QByteArray firma;
    while (!cambiamenti.atEnd() && !firma.startsWith(" -- ")) {
        firma = cambiamenti.readLine();
    }
    const QDate dataDebian =
        QDateTime::fromString(QString::fromLatin1(firma.mid(firma.indexOf("  ") + 2).trimmed()),
                              Qt::RFC2822Date)
            .date();
    QCOMPARE(dataDebian.toString(Qt::ISODate), giorno);
}

void TestInstallazione::Lintian(const QString& percorso) {
    const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
    if (lintian.isEmpty()) {
        QSKIP("lintian manca: pacchetto non controllato");
    }
    // lintian leaves its ELF cache (mldbm-elf-*) in TMPDIR: a folder of the test's own.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TMPDIR"), m_pacchetti.path());
    const Esito esito =
        Esegui(lintian, {QStringLiteral("--tag-display-limit"), QStringLiteral("0"), percorso},
               ambiente, 240000);
    static const QRegularExpression grave(QStringLiteral("^[EW]: "),
                                          QRegularExpression::MultilineOption);
    QVERIFY2(!QString::fromUtf8(esito.uscita).contains(grave), esito.uscita.constData());
    QVERIFY2(esito.codice == 0, (esito.uscita + esito.errori).constData());
}

// Every library that scripts/install-deps installs to build the editor against is also one of
// the source package's build dependencies, where dpkg-buildpackage and a clean build root look.
void TestInstallazione::dipendenzeDiCostruzione() {
    QFile script(QStringLiteral(TESSAVO_SOURCE_DIR "/scripts/install-deps"));
    QVERIFY(script.open(QIODevice::ReadOnly));
    const QString testoScript = QString::fromUtf8(script.readAll());
    const int gruppo = testoScript.indexOf(QLatin1String("\neditor=("));
    QVERIFY(gruppo >= 0);
    const QString editor = testoScript.mid(gruppo, testoScript.indexOf(u')', gruppo) - gruppo);
    static const QRegularExpression sviluppo(QStringLiteral("\\s([a-z0-9][a-z0-9.+-]*-dev)\\b"));
    QSet<QString> librerie;
    for (auto trovate = sviluppo.globalMatch(editor); trovate.hasNext();) {
        librerie.insert(trovate.next().captured(1));
    }
    QVERIFY(librerie.contains(QStringLiteral("qt6-base-dev")));

    QFile controllo(QStringLiteral(TESSAVO_SOURCE_DIR "/debian/control"));
    QVERIFY(controllo.open(QIODevice::ReadOnly));
    const QString testo = QString::fromUtf8(controllo.readAll());
    const int inizio = testo.indexOf(QLatin1String("\nBuild-Depends:"));
    const int fine = testo.indexOf(QRegularExpression(QStringLiteral("\n\\S")), inizio + 1);
    QVERIFY(inizio >= 0 && fine > inizio);
    QSet<QString> dipendenze;
    for (const QString& voce : testo.mid(inizio + 16, fine - inizio - 16).split(u',')) {
        dipendenze.insert(voce.simplified().section(u' ', 0, 0));
    }
    for (const QString& libreria : std::as_const(librerie)) {
        QVERIFY2(dipendenze.contains(libreria), qPrintable(libreria));
    }
}

QString TestInstallazione::CostruisciDebian(const QString& cartella,
                                            const QProcessEnvironment& ambiente,
                                            const QString& umask) {
    // The tests are not built: the package is the same with them.
    QProcessEnvironment variabili = ambiente;
    variabili.insert(QStringLiteral("DEB_BUILD_OPTIONS"),
                     QStringLiteral("nocheck parallel=%1").arg(QThread::idealThreadCount()));
    variabili.insert(QStringLiteral("DEB_BUILD_PROFILES"), QStringLiteral("nocheck"));
    const Esito esito =
        Esegui(QStringLiteral("sh"),
               {QStringLiteral("-c"), QStringLiteral("umask %1 && exec \"$0\" \"$@\"").arg(umask),
                QStringLiteral(TESSAVO_SOURCE_DIR "/scripts/build-deb"), m_tarball, cartella},
               variabili, 1200000);
    if (esito.codice != 0) {
        return QString::fromUtf8(esito.uscita.right(4000) + esito.errori.right(4000));
    }
    return {};
}

// dpkg-buildpackage -us -uc on the source tarball: the source package and the program's
// package with its debugging symbols; the package holds what `cmake --install` installs.
void TestInstallazione::pacchettoDebian() {
    if (m_tarball.isEmpty()) {
        QSKIP("nessun tarball dei sorgenti");
    }
    if (!TESSAVO_IRROBUSTITO) {
        QSKIP("il pacchetto Debian si prova dalla build ottimizzata");
    }
    if (QStandardPaths::findExecutable(QStringLiteral("dpkg-buildpackage")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("dh")).isEmpty()) {
        QSKIP("dpkg-buildpackage (dpkg-dev) o dh (debhelper) manca");
    }
    const QString cartella = m_pacchetti.filePath(QStringLiteral("debian"));
    const QString errore =
        CostruisciDebian(cartella, QProcessEnvironment::systemEnvironment(), QStringLiteral("022"));
    QVERIFY2(errore.isEmpty(), qPrintable(errore));
    m_debian = cartella;

    QStringList prodotti = QDir(cartella).entryList(QDir::Files, QDir::Name);
    QCOMPARE(prodotti, (QStringList{QStringLiteral("qztessavo-dbgsym_1.0.0_amd64.deb"),
                                    QStringLiteral("qztessavo_1.0.0.dsc"),
                                    QStringLiteral("qztessavo_1.0.0.tar.xz"),
                                    QStringLiteral("qztessavo_1.0.0_amd64.buildinfo"),
                                    QStringLiteral("qztessavo_1.0.0_amd64.changes"),
                                    QStringLiteral("qztessavo_1.0.0_amd64.deb")}));
    const QString dpkgDeb = QStandardPaths::findExecutable(QStringLiteral("dpkg-deb"));
    const QString estratto = m_pacchetti.filePath(QStringLiteral("estratto-debian"));
    QCOMPARE(Esegui(dpkgDeb, {QStringLiteral("-x"),
                              cartella + QStringLiteral("/qztessavo_1.0.0_amd64.deb"), estratto})
                 .codice,
             0);
    QCOMPARE(Elenco(estratto), FileAttesi());

    // The symbols of the program and of both its libraries, found by their build ids.
    const QString simboli = m_pacchetti.filePath(QStringLiteral("estratto-dbgsym"));
    QCOMPARE(
        Esegui(dpkgDeb, {QStringLiteral("-x"),
                         cartella + QStringLiteral("/qztessavo-dbgsym_1.0.0_amd64.deb"), simboli})
            .codice,
        0);
    const QStringList debug = Elenco(simboli).filter(QRegularExpression(
        QStringLiteral("^usr/lib/debug/\\.build-id/[0-9a-f]{2}/[0-9a-f]+\\.debug$")));
    QCOMPARE(debug.size(), 3);
}

// lintian on the upload: the source package, the program's package and its symbols.
void TestInstallazione::lintianDebian() {
    if (m_debian.isEmpty()) {
        QSKIP("pacchetto Debian non costruito");
    }
    Lintian(m_debian + QStringLiteral("/qztessavo_1.0.0_amd64.changes"));
}

// dpkg-buildflags' protections, as debian/rules asks for them.
void TestInstallazione::irrobustimentoDebian() {
    if (m_debian.isEmpty()) {
        QSKIP("pacchetto Debian non costruito");
    }
    const QString verifica = QStandardPaths::findExecutable(QStringLiteral("hardening-check"));
    if (verifica.isEmpty()) {
        QSKIP("hardening-check (devscripts) manca: protezioni non verificate");
    }
    const QString errore =
        Protezioni(verifica, m_pacchetti.filePath(QStringLiteral("estratto-debian")));
    QVERIFY2(errore.isEmpty(), qPrintable(errore));
}

// A second build, later, in another folder, under another time zone, locale and umask, gives
// the same files byte for byte.
void TestInstallazione::riproducibile() {
    if (m_debian.isEmpty()) {
        QSKIP("pacchetto Debian non costruito");
    }
    const QString cartella = m_pacchetti.filePath(QStringLiteral("seconda/costruzione/altrove"));
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TZ"), QStringLiteral("Pacific/Kiritimati"));
    ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    const QString errore = CostruisciDebian(cartella, ambiente, QStringLiteral("002"));
    QVERIFY2(errore.isEmpty(), qPrintable(errore));
    for (const char* nome : {"qztessavo_1.0.0_amd64.deb", "qztessavo-dbgsym_1.0.0_amd64.deb",
                             "qztessavo_1.0.0.tar.xz", "qztessavo_1.0.0.dsc"}) {
        QFile prima(m_debian + u'/' + QLatin1String(nome));
        QFile dopo(cartella + u'/' + QLatin1String(nome));
        QVERIFY(prima.open(QIODevice::ReadOnly));
        QVERIFY(dopo.open(QIODevice::ReadOnly));
        QVERIFY2(prima.readAll() == dopo.readAll(), nome);
    }
}

QTEST_GUILESS_MAIN(TestInstallazione)
#include "TestInstallazione.moc"
