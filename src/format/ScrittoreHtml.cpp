#include "format/ScrittoreHtml.h"

#include "util/ScritturaAtomica.h"

#include <QList>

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
    ScritturaAtomica::Scrivi(percorso, Codifica(testo) + "\r\n");
}
