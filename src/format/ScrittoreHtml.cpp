#include "format/ScrittoreHtml.h"

#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QDir>
#include <QSaveFile>

QByteArray ScrittoreHtml::Codifica(const QString& testo) {
    QByteArray byte;
    byte.reserve(testo.size());
    for (const char32_t carattere : testo.toUcs4()) {
        if (carattere <= 0xFF) {
            byte.append(static_cast<char>(carattere));
        } else {
            byte.append("&#");
            byte.append(QByteArray::number(static_cast<quint32>(carattere)));
            byte.append(';');
        }
    }
    return byte;
}

void ScrittoreHtml::Scrivi(const QString& percorso, const QString& testo) {
    QSaveFile file(percorso);
    const QByteArray byte = Codifica(testo) + "\r\n";
    if (!file.open(QIODevice::WriteOnly) || file.write(byte) != byte.size() || !file.commit()) {
        throw QzErrore(TabellaErrori::AccessoFile,
                       TabellaErrori::TestoAccessoFile(QDir::toNativeSeparators(percorso),
                                                       file.errorString()));
    }
}
