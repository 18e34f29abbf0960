#include "util/ScritturaAtomica.h"

#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QDir>
#include <QSaveFile>

void ScritturaAtomica::Scrivi(const QString& percorso, const QByteArray& byte) {
    QSaveFile file(percorso);
    // Unbuffered: a failure of the buffered bytes flushed by commit() (a full disk) does not make
    // commit() fail, and the old file would be replaced by a short one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(byte) != byte.size() || !file.commit()) {
        throw QzErrore(TabellaErrori::AccessoFile,
                       TabellaErrori::TestoAccessoFile(QDir::toNativeSeparators(percorso),
                                                       file.errorString()));
    }
}
