// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ScritturaAtomica.h"

#include "platform/ImprontaContenuto.h"
#include "platform/SistemaFile.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace {

// As many links as the system itself follows before it gives up with ELOOP.
constexpr int MassimoCollegamenti = 40;

// Where the path's symbolic links lead, the last one possibly to nothing yet; empty (errno
// ELOOP) for a chain that does not end.
QString Destinazione(const QString& percorso) {
    QString corrente = percorso;
    for (int passo = 0; passo < MassimoCollegamenti; ++passo) {
        const QByteArray nome = SistemaFile::Nativo(corrente);
        struct stat stato = {};
        if (::lstat(nome.constData(), &stato) != 0 || !S_ISLNK(stato.st_mode)) {
            return corrente;
        }
        QByteArray bersaglio(PATH_MAX, '\0');
        const ssize_t letti = ::readlink(nome.constData(), bersaglio.data(), bersaglio.size());
        if (letti <= 0) {
            return corrente;
        }
        bersaglio.truncate(letti);
        const QString dove = SistemaFile::DaNativo(bersaglio);
        corrente = QDir::isAbsolutePath(dove) ? dove : QFileInfo(corrente).path() + u'/' + dove;
    }
    errno = ELOOP;
    return {};
}

} // namespace

void ScritturaAtomica::Scrivi(const QString& percorso, const QByteArray& byte) {
    ScritturaAtomica file(percorso);
    file.Aggiungi(byte);
    file.Concludi();
}

ScritturaAtomica::ScritturaAtomica(const QString& percorso, VersioneFile::Impronta impronta)
    : m_nativo(QDir::toNativeSeparators(percorso)), m_destinazione(Destinazione(percorso)),
      m_impronta(impronta == VersioneFile::Impronta::Con ? std::make_unique<ImprontaContenuto>()
                                                         : nullptr) {
    // The temporary file would replace a device, a FIFO, a socket or a circle of links with a
    // regular file.
    QString tipo = SistemaFile::TipoNonRegolare(percorso);
    if (m_destinazione.isEmpty()) {
        tipo = QStringLiteral("un ciclo di collegamenti simbolici");
    }
    if (!tipo.isEmpty()) {
        throw QzErrore(
            TabellaErrori::AccessoFile,
            TabellaErrori::TestoAccessoFile(m_nativo, TabellaErrori::TestoNonFileRegolare()),
            TabellaErrori::MotivoNonSostituito(tipo));
    }
    // The new file keeps the permissions of the old one; a new name gets the usual ones.
    struct stat stato = {};
    const bool esiste = ::stat(SistemaFile::Nativo(m_destinazione).constData(), &stato) == 0;
    const unsigned permessi = esiste ? (stato.st_mode & 07777) : 0666;
    const QFileInfo destinazione(m_destinazione);
    m_cartella = destinazione.path();
    m_prefisso = destinazione.fileName() + u'.';
    // Without a name until it is whole, where the file system allows it.
    m_descrittore = SistemaFile::CreaAnonimo(m_cartella, permessi);
    if (m_descrittore < 0 && errno != EACCES && errno != ENOENT && errno != ENOSPC) {
        m_descrittore = SistemaFile::CreaNuovoUnico(m_cartella, m_prefisso, QString(),
                                                    esiste ? 0600 : permessi, m_temporaneo);
    }
    if (m_descrittore < 0) {
        Fallito(errno);
    }
    if (esiste && ::fchmod(m_descrittore, permessi) != 0) {
        Fallito(errno);
    }
}

ScritturaAtomica::~ScritturaAtomica() {
    Scarta();
}

void ScritturaAtomica::Aggiungi(const char* byte, qint64 lunghezza) {
    // A write that the disk cuts short reports no error, only fewer bytes: the next write of the
    // rest fails and tells why.
    qint64 scritti = 0;
    while (scritti < lunghezza) {
        const ssize_t ora =
            ::write(m_descrittore, byte + scritti, static_cast<size_t>(lunghezza - scritti));
        if (ora < 0 && errno == EINTR) {
            continue;
        }
        if (ora <= 0) {
            Fallito(ora < 0 ? errno : ENOSPC);
        }
        scritti += ora;
    }
    if (m_impronta) {
        m_impronta->Aggiungi(byte, lunghezza);
    }
}

void ScritturaAtomica::Concludi() {
    // On the disk before it replaces the old file, which a crash then cannot leave empty.
    if (::fsync(m_descrittore) != 0) {
        Fallito(errno);
    }
    // The file that the rename puts at the path: its inode, size and time stay as they are now.
    VersioneFile scritto = VersioneFile::DiDescrittore(m_descrittore);
    if (m_impronta) {
        scritto.ImpostaImpronta(m_impronta->Valore());
    }
    if (m_temporaneo.isEmpty() &&
        !SistemaFile::DaiNome(m_descrittore, m_cartella, m_prefisso, m_temporaneo)) {
        m_temporaneo.clear();
        Fallito(errno);
    }
    const int descrittore = m_descrittore;
    m_descrittore = -1;
    if (::close(descrittore) != 0) {
        Fallito(errno);
    }
    if (::rename(SistemaFile::Nativo(m_temporaneo).constData(),
                 SistemaFile::Nativo(m_destinazione).constData()) != 0) {
        Fallito(errno);
    }
    m_temporaneo.clear();
    m_versione = scritto;
}

void ScritturaAtomica::Fallito(int numero) {
    Scarta();
    const QString motivo = numero == ENOSPC || numero == EDQUOT
                               ? TabellaErrori::TestoSpazioEsaurito()
                               : SistemaFile::TestoErrore(numero);
    throw QzErrore(TabellaErrori::AccessoFile, TabellaErrori::TestoAccessoFile(m_nativo, motivo));
}

void ScritturaAtomica::Scarta() {
    if (m_descrittore >= 0) {
        ::close(m_descrittore);
        m_descrittore = -1;
    }
    if (!m_temporaneo.isEmpty()) {
        ::unlink(SistemaFile::Nativo(m_temporaneo).constData());
        m_temporaneo.clear();
    }
}
