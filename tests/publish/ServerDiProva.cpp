// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServerDiProva.h"

#include "publish/Impronta.h"
#include "util/QzErrore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int AttesaAvvio = 15000;
// The unprivileged user an SFTP server runs as when the tests run as root.
constexpr uid_t Nessuno = 65534;
constexpr gid_t GruppoNessuno = 65534;

const QString PasswordProva = QStringLiteral("Pr0va-segreta-7b1c");

int PortaLibera() {
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        return 0;
    }
    return server.serverPort();
}

// A server of its own session, that dies with the test even when the test is killed.
void Separa() {
    ::setsid();
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
}

void AlNessuno(const QString& percorso) {
    if (::geteuid() == 0) {
        const QByteArray nome = QFile::encodeName(percorso);
        [[maybe_unused]] const int esito = ::chown(nome.constData(), Nessuno, GruppoNessuno);
    }
}

} // namespace

QString Testi(const QzErrore& errore) {
    return errore.Descrizione() + u'\n' + errore.Motivo() + u'\n' +
           QString::fromUtf8(errore.what());
}

QByteArray LeggiFile(const QString& percorso) {
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool ScriviFile(const QString& percorso, const QByteArray& contenuto) {
    QFile file(percorso);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(contenuto) == contenuto.size();
}

QByteArray EseguiProgramma(const QString& programma, const QStringList& argomenti,
                           const QByteArray& ingresso) {
    QProcess processo;
    processo.start(programma, argomenti);
    if (!processo.waitForStarted(AttesaAvvio)) {
        return {};
    }
    processo.write(ingresso);
    processo.closeWriteChannel();
    if (!processo.waitForFinished(AttesaAvvio) || processo.exitCode() != 0) {
        return {};
    }
    return processo.readAllStandardOutput();
}

ServerDiProva::ServerDiProva(Protocollo protocollo, qint64 limite)
    : m_protocollo(protocollo), m_limite(limite) {}

ServerDiProva::~ServerDiProva() {
    Ferma();
}

QString ServerDiProva::Avvia() {
    if (!m_radice.isValid()) {
        return QStringLiteral("cartella temporanea non creata");
    }
    // An unprivileged server must be able to walk into its own folder.
    ::chmod(QFile::encodeName(m_radice.path()).constData(), 0755);
    if (!QDir(m_radice.path()).mkpath(QStringLiteral("sito"))) {
        return QStringLiteral("cartella del sito non creata");
    }
    m_porta = PortaLibera();
    if (m_porta == 0) {
        return QStringLiteral("nessuna porta libera");
    }
    m_processo = std::make_unique<QProcess>();
    m_processo->setProcessChannelMode(QProcess::MergedChannels);
    m_processo->setStandardOutputFile(m_radice.filePath(QStringLiteral("registro.txt")));
    QString errore;
    // An endless FTP listing is pyftpdlib's own, told to list without end.
    if (!m_ostile.isEmpty() && (m_protocollo == Protocollo::Webdav || m_ostile == u"muto")) {
        errore = PreparaOstile();
    } else {
        switch (m_protocollo) {
        case Protocollo::Ftp:
        case Protocollo::Ftps:
        case Protocollo::FtpsImplicito:
            errore = PreparaFtp();
            break;
        case Protocollo::Sftp:
            errore = PreparaSftp();
            break;
        case Protocollo::Webdav:
            errore = PreparaWebdav();
            break;
        case Protocollo::S3:
            errore = PreparaS3();
            break;
        }
    }
    if (!errore.isEmpty()) {
        return errore;
    }
    if (!m_processo->waitForStarted(AttesaAvvio)) {
        return QStringLiteral("server non avviato: ") + m_processo->errorString();
    }
    m_pid = m_processo->processId();
    return AttendiPorta();
}

QString ServerDiProva::AttendiPorta() {
    QElapsedTimer tempo;
    tempo.start();
    while (tempo.elapsed() < AttesaAvvio) {
        if (m_processo->state() == QProcess::NotRunning) {
            return QStringLiteral("il server è terminato: ") + Registro();
        }
        QTcpSocket prova;
        prova.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(m_porta));
        if (prova.waitForConnected(500)) {
            return {};
        }
        QThread::msleep(50);
    }
    return QStringLiteral("il server non risponde: ") + Registro();
}

QString ServerDiProva::Certificato(const QString& nome, QString& impronta) {
    const QString percorso = m_radice.filePath(nome);
    if (!m_dateCertificato.isEmpty() && nome == QStringLiteral("certificato.pem")) {
        EseguiProgramma(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral(TESSAVO_PUBLISH_DIR "/certificato_datato.py"), percorso,
                         m_dateCertificato});
    } else {
        EseguiProgramma(QStringLiteral("openssl"),
                        {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                         QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                         QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                         QStringLiteral("-keyout"), percorso, QStringLiteral("-out"), percorso,
                         QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                         QStringLiteral("/CN=localhost")});
    }
    if (!QFile::exists(percorso)) {
        return QStringLiteral("certificato non creato");
    }
    impronta = QString::fromLatin1(
                   EseguiProgramma(QStringLiteral("openssl"),
                                   {QStringLiteral("x509"), QStringLiteral("-in"), percorso,
                                    QStringLiteral("-noout"), QStringLiteral("-fingerprint"),
                                    QStringLiteral("-sha256")}))
                   .trimmed();
    return impronta.isEmpty() ? QStringLiteral("impronta del certificato non letta") : QString();
}

QString ServerDiProva::PreparaFtp() {
    m_utente = QStringLiteral("redattore");
    QStringList argomenti{QStringLiteral(TESSAVO_PUBLISH_DIR "/server_ftp.py"),
                          QStringLiteral("--porta"),
                          QString::number(m_porta),
                          QStringLiteral("--radice"),
                          m_radice.path(),
                          QStringLiteral("--utente"),
                          m_utente};
    if (m_protocollo == Protocollo::Ftps || m_protocollo == Protocollo::FtpsImplicito) {
        const QString errore = Certificato(QStringLiteral("certificato.pem"), m_improntaStampata);
        if (!errore.isEmpty() ||
            !Certificato(QStringLiteral("altro.pem"), m_improntaAltra).isEmpty()) {
            return errore.isEmpty() ? QStringLiteral("secondo certificato non creato") : errore;
        }
        argomenti << QStringLiteral("--certificato")
                  << m_radice.filePath(QStringLiteral("certificato.pem"));
    }
    if (m_protocollo == Protocollo::FtpsImplicito) {
        argomenti << QStringLiteral("--implicito");
    }
    if (m_pieno != 0) {
        argomenti << QStringLiteral("--pieno") << QString::number(m_pieno);
    }
    if (m_ostile == QStringLiteral("elenco")) {
        argomenti << QStringLiteral("--infinito");
    }
    if (m_limite > 0) {
        argomenti << QStringLiteral("--limite") << QString::number(m_limite);
    }
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QZT_PASSWORD_PROVA"), PasswordProva);
    m_processo->setProcessEnvironment(ambiente);
    m_processo->setChildProcessModifier(Separa);
    m_processo->start(QStringLiteral("/usr/bin/python3"), argomenti);
    return {};
}

QString ServerDiProva::PreparaOstile() {
    m_utente = QStringLiteral("redattore");
    QStringList argomenti{QStringLiteral(TESSAVO_PUBLISH_DIR "/server_ostile.py"),
                          QStringLiteral("--porta"), QString::number(m_porta),
                          QStringLiteral("--modo"), m_ostile};
    if (m_ostile != QStringLiteral("muto")) {
        const QString errore = Certificato(QStringLiteral("certificato.pem"), m_improntaStampata);
        if (!errore.isEmpty()) {
            return errore;
        }
        argomenti << QStringLiteral("--certificato")
                  << m_radice.filePath(QStringLiteral("certificato.pem"));
    }
    m_processo->setChildProcessModifier(Separa);
    m_processo->start(QStringLiteral("/usr/bin/python3"), argomenti);
    return {};
}

QString ServerDiProva::PreparaSftp() {
    const bool root = ::geteuid() == 0;
    const passwd* utente = ::getpwuid(root ? Nessuno : ::geteuid());
    if (utente == nullptr) {
        return QStringLiteral("utente sconosciuto");
    }
    m_utente = QString::fromLocal8Bit(utente->pw_name);
    const QString chiave = m_radice.filePath(QStringLiteral("chiave_host"));
    const QString altra = m_radice.filePath(QStringLiteral("chiave_altra"));
    for (const QString& file : {chiave, altra}) {
        EseguiProgramma(QStringLiteral("ssh-keygen"),
                        {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"),
                         QStringLiteral("-N"), QString(), QStringLiteral("-f"), file});
        if (!QFile::exists(file)) {
            return QStringLiteral("chiave del server non creata");
        }
    }
    m_improntaStampata =
        QString::fromLatin1(EseguiProgramma(QStringLiteral("ssh-keygen"),
                                            {QStringLiteral("-l"), QStringLiteral("-f"),
                                             chiave + QStringLiteral(".pub")}))
            .trimmed();
    m_improntaAltra =
        QString::fromLatin1(EseguiProgramma(QStringLiteral("ssh-keygen"),
                                            {QStringLiteral("-l"), QStringLiteral("-f"),
                                             altra + QStringLiteral(".pub")}))
            .trimmed();

    // The client's key, found by libcurl in $HOME/.ssh as ssh finds it: an unprivileged sshd
    // cannot read the system's passwords, so it lets in by key only.
    const QString home = QString::fromLocal8Bit(qgetenv("HOME"));
    const QString chiaveCliente = home + QStringLiteral("/.ssh/id_rsa");
    if (!QFile::exists(chiaveCliente)) {
        QDir().mkpath(home + QStringLiteral("/.ssh"));
        EseguiProgramma(QStringLiteral("ssh-keygen"),
                        {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("rsa"),
                         QStringLiteral("-b"), QStringLiteral("2048"), QStringLiteral("-m"),
                         QStringLiteral("PEM"), QStringLiteral("-N"), QString(),
                         QStringLiteral("-f"), chiaveCliente});
        if (!QFile::exists(chiaveCliente)) {
            return QStringLiteral("chiave del cliente non creata");
        }
    }
    QFile pubblica(chiaveCliente + QStringLiteral(".pub"));
    if (!pubblica.open(QIODevice::ReadOnly) ||
        !ScriviFile(m_radice.filePath(QStringLiteral("authorized_keys")), pubblica.readAll())) {
        return QStringLiteral("chiavi autorizzate non scritte");
    }
    const QString configurazione =
        QStringLiteral("Port %1\nListenAddress 127.0.0.1\nHostKey %2\nPidFile %3\n"
                       "AuthorizedKeysFile %4\nStrictModes no\nUsePAM yes\n"
                       "PasswordAuthentication no\nKbdInteractiveAuthentication no\n"
                       "PubkeyAcceptedAlgorithms +ssh-rsa\nSubsystem sftp internal-sftp\n"
                       "LogLevel VERBOSE\n")
            .arg(m_porta)
            .arg(chiave, m_radice.filePath(QStringLiteral("sshd.pid")),
                 m_radice.filePath(QStringLiteral("authorized_keys")));
    if (!ScriviFile(m_radice.filePath(QStringLiteral("sshd_config")), configurazione.toUtf8())) {
        return QStringLiteral("configurazione non scritta");
    }
    for (const QString& file : {m_radice.path(), m_radice.filePath(QStringLiteral("sito")), chiave,
                                m_radice.filePath(QStringLiteral("authorized_keys")),
                                m_radice.filePath(QStringLiteral("sshd_config"))}) {
        AlNessuno(file);
    }
    m_processo->setChildProcessModifier([root] {
        if (root) {
            ::setgroups(0, nullptr);
            if (::setgid(GruppoNessuno) != 0 || ::setuid(Nessuno) != 0) {
                ::_exit(1);
            }
        }
        // After the change of user, which clears the parent-death signal.
        Separa();
    });
    m_processo->start(QStringLiteral("/usr/sbin/sshd"),
                      {QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"),
                       m_radice.filePath(QStringLiteral("sshd_config"))});
    return {};
}

QString ServerDiProva::PreparaWebdav() {
    m_utente = QStringLiteral("redattore");
    QString errore = Certificato(QStringLiteral("certificato.pem"), m_improntaStampata);
    if (errore.isEmpty()) {
        errore = Certificato(QStringLiteral("altro.pem"), m_improntaAltra);
    }
    if (!errore.isEmpty()) {
        return errore;
    }
    const QByteArray hash = EseguiProgramma(QStringLiteral("openssl"),
                                            {QStringLiteral("passwd"), QStringLiteral("-apr1"),
                                             QStringLiteral("-stdin")},
                                            PasswordProva.toUtf8() + '\n')
                                .trimmed();
    if (hash.isEmpty() || !ScriviFile(m_radice.filePath(QStringLiteral("htpasswd")),
                                      m_utente.toUtf8() + ':' + hash + '\n')) {
        return QStringLiteral("file delle password non scritto");
    }
    const QString configurazione =
        QStringLiteral(
            "server.modules = (\"mod_auth\", \"mod_authn_file\", \"mod_webdav\", \"mod_openssl\")\n"
            "server.document-root = \"%1\"\nserver.bind = \"127.0.0.1\"\nserver.port = %2\n"
            "server.upload-dirs = (\"%3\")\nserver.errorlog = \"%3/lighttpd.log\"\n"
            "ssl.engine = \"enable\"\nssl.pemfile = \"%3/certificato.pem\"\n"
            "webdav.activate = \"enable\"\nwebdav.is-readonly = \"disable\"\n"
            "auth.backend = \"htpasswd\"\nauth.backend.htpasswd.userfile = \"%3/htpasswd\"\n"
            "auth.require = (\"\" => (\"method\" => \"basic\", \"realm\" => \"QZTessavo\", "
            "\"require\" => \"valid-user\"))\n")
            .arg(m_radice.path(), QString::number(m_porta), m_radice.path());
    if (!ScriviFile(m_radice.filePath(QStringLiteral("lighttpd.conf")), configurazione.toUtf8())) {
        return QStringLiteral("configurazione non scritta");
    }
    m_processo->setChildProcessModifier(Separa);
    m_processo->start(QStringLiteral("/usr/sbin/lighttpd"),
                      {QStringLiteral("-D"), QStringLiteral("-f"),
                       m_radice.filePath(QStringLiteral("lighttpd.conf"))});
    return {};
}

QString ServerDiProva::PreparaS3() {
    m_utente = QStringLiteral("QZTESSAVOPROVA");
    const QString pacchetto =
        QStringLiteral(TESSAVO_PUBLISH_DIR "/s3rver/node_modules/@20minutes/s3rver");
    if (!QFile::exists(pacchetto)) {
        return QStringLiteral("s3rver non installato in ") + pacchetto +
               QStringLiteral(": eseguire scripts/install-deps test");
    }
    QStringList argomenti{QStringLiteral(TESSAVO_PUBLISH_DIR "/server_s3.js"),
                          m_radice.filePath(QStringLiteral("oggetti")), QString::number(m_porta),
                          QStringLiteral("podcast")};
    if (m_https) {
        QString errore = Certificato(QStringLiteral("certificato.pem"), m_improntaStampata);
        if (errore.isEmpty()) {
            errore = Certificato(QStringLiteral("altro.pem"), m_improntaAltra);
        }
        if (!errore.isEmpty()) {
            return errore;
        }
        argomenti << m_radice.filePath(QStringLiteral("certificato.pem"))
                  << m_radice.filePath(QStringLiteral("certificato.pem"));
    }
    // The secret reaches the server in its environment, never in its command line.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QZT_S3_CHIAVE"), m_utente);
    ambiente.insert(QStringLiteral("QZT_S3_MODO"), m_ostile);
    ambiente.insert(QStringLiteral("QZT_PASSWORD_PROVA"), PasswordProva);
    m_processo->setProcessEnvironment(ambiente);
    m_processo->setChildProcessModifier(Separa);
    m_processo->start(QStringLiteral("node"), argomenti);
    return {};
}

void ServerDiProva::Ferma() {
    if (!m_processo) {
        return;
    }
    if (m_processo->state() != QProcess::NotRunning) {
        ::kill(-static_cast<pid_t>(m_pid), SIGTERM);
        if (!m_processo->waitForFinished(5000)) {
            ::kill(-static_cast<pid_t>(m_pid), SIGKILL);
            m_processo->waitForFinished(5000);
        }
    }
    m_processo.reset();
}

void ServerDiProva::Uccidi() {
    if (m_pid <= 0) {
        return;
    }
    // sshd gives each connection a session of its own: its children are found by parent.
    QList<qint64> famiglia{m_pid};
    for (int i = 0; i < famiglia.size(); ++i) {
        const QStringList processi = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
        for (const QString& processo : processi) {
            QFile stato(QStringLiteral("/proc/") + processo + QStringLiteral("/stat"));
            if (!stato.open(QIODevice::ReadOnly)) {
                continue;
            }
            const QByteArray riga = stato.readAll();
            const QList<QByteArray> campi = riga.mid(riga.lastIndexOf(')') + 2).split(' ');
            if (campi.size() > 1 && campi.at(1).toLongLong() == famiglia.at(i)) {
                famiglia << processo.toLongLong();
            }
        }
    }
    for (const qint64 pid : famiglia) {
        ::kill(static_cast<pid_t>(pid), SIGKILL);
    }
}

ProfiloPubblicazione ServerDiProva::Profilo() const {
    ProfiloPubblicazione profilo;
    profilo.protocollo = m_protocollo;
    profilo.host = QStringLiteral("127.0.0.1");
    profilo.porta = m_porta;
    if (m_protocollo == Protocollo::S3) {
        profilo.endpointSicuro = m_https;
        profilo.bucket = QStringLiteral("podcast");
        profilo.prefisso = QStringLiteral("sito");
    }
    profilo.utente = m_utente;
    profilo.nomeFeed = QStringLiteral("feed.xml");
    profilo.nomePagina = QStringLiteral("index.htm");
    // sshd's root is the real root: the folder is the whole path there.
    profilo.cartella = m_protocollo == Protocollo::Sftp ? Cartella() : QStringLiteral("sito");
    if (!m_improntaStampata.isEmpty()) {
        profilo.impronta = Impronta::Normalizza(m_improntaStampata);
    }
    return profilo;
}

QString ServerDiProva::Password() const {
    return PasswordProva;
}

QString ServerDiProva::Cartella() const {
    // s3rver keeps a bucket's objects as files, each beside its metadata.
    if (m_protocollo == Protocollo::S3) {
        return m_radice.filePath(QStringLiteral("oggetti/podcast/sito"));
    }
    return m_radice.filePath(QStringLiteral("sito"));
}

QString ServerDiProva::CartellaMediaRemota() const {
    return m_protocollo == Protocollo::Sftp ? CartellaMedia() : QStringLiteral("media/audio");
}

QString ServerDiProva::CartellaMedia() const {
    return m_radice.filePath(m_protocollo == Protocollo::S3
                                 ? QStringLiteral("oggetti/podcast/media/audio")
                                 : QStringLiteral("media/audio"));
}

QString ServerDiProva::FileMedia(const QString& nome) const {
    return CartellaMedia() + u'/' + nome +
           (m_protocollo == Protocollo::S3 ? QStringLiteral("._S3rver_object") : QString());
}

QStringList ServerDiProva::Elenco(const QString& cartella) const {
    const QStringList tutti = QDir(cartella).entryList(
        QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    if (m_protocollo != Protocollo::S3) {
        return tutti;
    }
    const QString oggetto = QStringLiteral("._S3rver_object");
    QStringList oggetti;
    for (const QString& nome : tutti) {
        if (nome.endsWith(oggetto)) {
            oggetti << nome.chopped(oggetto.size());
        }
    }
    return oggetti;
}

QString ServerDiProva::File(const QString& nome) const {
    return Cartella() + u'/' + nome +
           (m_protocollo == Protocollo::S3 ? QStringLiteral("._S3rver_object") : QString());
}

QString ServerDiProva::Registro() const {
    QFile file(m_radice.filePath(QStringLiteral("registro.txt")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().right(4000))
                                          : QString();
}
