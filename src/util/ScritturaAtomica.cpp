#include "util/ScritturaAtomica.h"

#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QDir>
#include <QSaveFile>

void ScritturaAtomica::Scrivi(const QString& percorso, const QByteArray& byte) {
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly) || file.write(byte) != byte.size() || !file.commit()) {
        throw QzErrore(TabellaErrori::AccessoFile,
                       TabellaErrori::TestoAccessoFile(QDir::toNativeSeparators(percorso),
                                                       file.errorString()));
    }
}
