#include "util/ScritturaAtomica.h"

#include "platform/SistemaFile.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QDir>
#include <QSaveFile>

namespace {

// A write that the disk cuts short reports no error, only fewer bytes: the next write of the
// rest fails and tells why.
bool ScriviTutto(QSaveFile& file, const QByteArray& byte) {
    qint64 scritti = 0;
    while (scritti < byte.size()) {
        const qint64 ora = file.write(byte.constData() + scritti, byte.size() - scritti);
        if (ora <= 0) {
            return false;
        }
        scritti += ora;
    }
    return true;
}

} // namespace

void ScritturaAtomica::Scrivi(const QString& percorso, const QByteArray& byte) {
    const QString nativo = QDir::toNativeSeparators(percorso);
    // The temporary file would replace a device, a FIFO or a socket with a regular file.
    const QString tipo = SistemaFile::TipoNonRegolare(percorso);
    if (!tipo.isEmpty()) {
        throw QzErrore(
            TabellaErrori::AccessoFile,
            TabellaErrori::TestoAccessoFile(nativo, TabellaErrori::TestoNonFileRegolare()),
            TabellaErrori::MotivoNonSostituito(tipo));
    }
    QSaveFile file(percorso);
    // Unbuffered: a failure of the buffered bytes flushed by commit() (a full disk) does not make
    // commit() fail, and the old file would be replaced by a short one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !ScriviTutto(file, byte) ||
        !file.commit()) {
        // Qt names a full disk only in English, or as an unknown error after a short write.
        const QString motivo = file.error() == QFileDevice::ResourceError
                                   ? TabellaErrori::TestoSpazioEsaurito()
                                   : file.errorString();
        throw QzErrore(TabellaErrori::AccessoFile, TabellaErrori::TestoAccessoFile(nativo, motivo));
    }
}
