// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SistemaFile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <QtGlobal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char16_t PrimoSostituto = 0xDC80;
constexpr char16_t UltimoSostituto = 0xDCFF;

// The length of the well-formed UTF-8 sequence at the start of byte, 0 when there is none
// (a stray or missing continuation, an overlong form, a surrogate, beyond U+10FFFF).
qsizetype LunghezzaUtf8(const unsigned char* byte, qsizetype resto) {
    const unsigned char primo = byte[0];
    if (primo < 0x80) {
        return 1;
    }
    qsizetype lunghezza = 0;
    unsigned char minimo = 0x80;
    unsigned char massimo = 0xBF;
    if (primo >= 0xC2 && primo <= 0xDF) {
        lunghezza = 2;
    } else if (primo >= 0xE0 && primo <= 0xEF) {
        lunghezza = 3;
        minimo = primo == 0xE0 ? 0xA0 : 0x80;
        massimo = primo == 0xED ? 0x9F : 0xBF;
    } else if (primo >= 0xF0 && primo <= 0xF4) {
        lunghezza = 4;
        minimo = primo == 0xF0 ? 0x90 : 0x80;
        massimo = primo == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (resto < lunghezza || byte[1] < minimo || byte[1] > massimo) {
        return 0;
    }
    for (qsizetype k = 2; k < lunghezza; ++k) {
        if (byte[k] < 0x80 || byte[k] > 0xBF) {
            return 0;
        }
    }
    return lunghezza;
}

bool Sostituto(QChar carattere) {
    return carattere.unicode() >= PrimoSostituto && carattere.unicode() <= UltimoSostituto;
}

QString TipoDi(mode_t modo) {
    if (S_ISDIR(modo)) {
        return QStringLiteral("una cartella");
    }
    if (S_ISFIFO(modo)) {
        return QStringLiteral("una pipe con nome (FIFO)");
    }
    if (S_ISCHR(modo)) {
        return QStringLiteral("un dispositivo a caratteri");
    }
    if (S_ISBLK(modo)) {
        return QStringLiteral("un dispositivo a blocchi");
    }
    if (S_ISSOCK(modo)) {
        return QStringLiteral("un socket");
    }
    return QStringLiteral("un file speciale");
}

QString NomeCasuale(const QString& prefisso, const QString& suffisso) {
    static const char16_t caratteri[] = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                        u"0123456789";
    QString nome = prefisso;
    for (int k = 0; k < 6; ++k) {
        nome += QChar(caratteri[QRandomGenerator::system()->bounded(62)]);
    }
    return nome + suffisso;
}

} // namespace

QString SistemaFile::TipoNonRegolare(const QString& percorso) {
    struct stat stato = {};
    if (::stat(Nativo(percorso).constData(), &stato) != 0) {
        // A link that leads back to itself would be replaced by the file written in its place.
        return errno == ELOOP ? QStringLiteral("un ciclo di collegamenti simbolici") : QString();
    }
    return S_ISREG(stato.st_mode) ? QString() : TipoDi(stato.st_mode);
}

QByteArray SistemaFile::Nativo(const QString& percorso) {
    const auto sostituto = std::find_if(percorso.cbegin(), percorso.cend(), Sostituto);
    if (sostituto == percorso.cend()) {
        return QFile::encodeName(percorso);
    }
    QByteArray nome;
    nome.reserve(percorso.size() + 8);
    const QChar* inizio = percorso.cbegin();
    for (const QChar* corrente = inizio; corrente != percorso.cend(); ++corrente) {
        // Only a lone one: the low half of a pair is part of a character.
        const bool solo = corrente == percorso.cbegin() || !(corrente - 1)->isHighSurrogate();
        if (Sostituto(*corrente) && solo) {
            nome += QStringView(inizio, corrente).toUtf8();
            nome += static_cast<char>(corrente->unicode() - 0xDC00);
            inizio = corrente + 1;
        }
    }
    return nome + QStringView(inizio, percorso.cend()).toUtf8();
}

QString SistemaFile::DaNativo(QByteArrayView nome) {
    if (nome.isValidUtf8()) {
        return QString::fromUtf8(nome);
    }
    QString testo;
    testo.reserve(nome.size());
    const auto* byte = reinterpret_cast<const unsigned char*>(nome.data());
    qsizetype posizione = 0;
    while (posizione < nome.size()) {
        const qsizetype lunghezza = LunghezzaUtf8(byte + posizione, nome.size() - posizione);
        if (lunghezza == 0) {
            testo += QChar(static_cast<char16_t>(0xDC00 + byte[posizione]));
            ++posizione;
        } else {
            testo += QString::fromUtf8(nome.sliced(posizione, lunghezza));
            posizione += lunghezza;
        }
    }
    return testo;
}

QStringList SistemaFile::Argomenti(int argc, char* argv[]) {
    QStringList argomenti;
    for (int i = 0; i < argc; ++i) {
        argomenti << DaNativo(argv[i]);
    }
    return argomenti;
}

QString SistemaFile::Assoluto(const QString& percorso) {
    if (QDir::isAbsolutePath(percorso)) {
        return QDir::cleanPath(percorso);
    }
    QByteArray corrente(PATH_MAX, '\0');
    if (::getcwd(corrente.data(), static_cast<size_t>(corrente.size())) == nullptr) {
        return QDir::cleanPath(QDir::currentPath() + u'/' + percorso);
    }
    corrente.truncate(qstrlen(corrente.constData()));
    return QDir::cleanPath(DaNativo(corrente) + u'/' + percorso);
}

bool SistemaFile::Esiste(const QString& percorso) {
    struct stat stato = {};
    return ::stat(Nativo(percorso).constData(), &stato) == 0;
}

bool SistemaFile::ApriInLettura(const QString& percorso, QFile& file, QString& tipo) {
    tipo.clear();
    const int descrittore =
        ::open(Nativo(percorso).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descrittore < 0) {
        // A socket cannot be opened at all: the path tells what it is.
        const int numero = errno;
        tipo = TipoNonRegolare(percorso);
        errno = numero;
        return false;
    }
    struct stat stato = {};
    if (::fstat(descrittore, &stato) != 0 || !S_ISREG(stato.st_mode)) {
        const int numero = errno;
        tipo = TipoDi(stato.st_mode);
        ::close(descrittore);
        errno = numero;
        return false;
    }
    // Reads of a regular file wait for the disk as usual.
    ::fcntl(descrittore, F_SETFL, ::fcntl(descrittore, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(descrittore, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descrittore);
        errno = EIO;
        return false;
    }
    return true;
}

QString SistemaFile::NuovaCartellaPrivata(const QString& cartella, const QString& prefisso) {
    QByteArray modello = Nativo(cartella);
    if (!modello.endsWith('/')) {
        modello += '/';
    }
    modello += Nativo(prefisso) + "XXXXXX";
    // mkdtemp makes the folder exclusively, with the permissions 0700.
    if (::mkdtemp(modello.data()) == nullptr) {
        return {};
    }
    return DaNativo(modello);
}

int SistemaFile::CreaNuovo(const QString& percorso, unsigned permessi) {
    return ::open(Nativo(percorso).constData(),
                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY,
                  static_cast<mode_t>(permessi));
}

int SistemaFile::CreaNuovoUnico(const QString& cartella, const QString& prefisso,
                                const QString& suffisso, unsigned permessi, QString& nome) {
    const QString base = cartella.endsWith(u'/') ? cartella : cartella + u'/';
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        nome = base + NomeCasuale(prefisso, suffisso);
        const int descrittore = CreaNuovo(nome, permessi);
        if (descrittore >= 0 || errno != EEXIST) {
            return descrittore;
        }
    }
    return -1;
}

int SistemaFile::CreaAnonimo(const QString& cartella, unsigned permessi) {
#ifdef O_TMPFILE
    return ::open(Nativo(cartella).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC,
                  static_cast<mode_t>(permessi));
#else
    Q_UNUSED(cartella);
    Q_UNUSED(permessi);
    errno = EOPNOTSUPP;
    return -1;
#endif
}

bool SistemaFile::DaiNome(int descrittore, const QString& cartella, const QString& prefisso,
                          QString& nome) {
    // Through /proc: linking the descriptor itself (AT_EMPTY_PATH) needs a privilege.
    const QByteArray aperto = "/proc/self/fd/" + QByteArray::number(descrittore);
    const QString base = cartella.endsWith(u'/') ? cartella : cartella + u'/';
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        nome = base + NomeCasuale(prefisso, QString());
        if (::linkat(AT_FDCWD, aperto.constData(), AT_FDCWD, Nativo(nome).constData(),
                     AT_SYMLINK_FOLLOW) == 0) {
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

QString SistemaFile::TestoErrore(int numero) {
    return QString::fromLocal8Bit(std::strerror(numero));
}
