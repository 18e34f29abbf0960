// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/ScrittoreHtml.h"

#include "util/ScritturaAtomica.h"

#include <algorithm>
#include <numeric>

QByteArray ScrittoreHtml::Codifica(const QString& testo) {
    // Pages are nearly always Latin-1 throughout; a sweep over all of it tells, faster than a
    // search that stops at the first character beyond.
    const char16_t tutti = std::accumulate(
        testo.utf16(), testo.utf16() + testo.size(), char16_t(0),
        [](char16_t finora, char16_t unita) { return static_cast<char16_t>(finora | unita); });
    if (tutti <= 0xFF) {
        return testo.toLatin1();
    }
    QByteArray byte;
    const QChar* corrente = testo.cbegin();
    const QChar* const fine = testo.cend();
    while (true) {
        // The runs of Latin-1 text, nearly the whole page, go in one conversion each.
        const QChar* oltre = std::find_if(
            corrente, fine, [](QChar carattere) { return carattere.unicode() > 0xFF; });
        byte.append(QStringView(corrente, oltre).toLatin1());
        if (oltre == fine) {
            return byte;
        }
        corrente = oltre + 1;
        char32_t carattere = oltre->unicode();
        if (oltre->isHighSurrogate() && corrente != fine && corrente->isLowSurrogate()) {
            carattere = QChar::surrogateToUcs4(*oltre, *corrente);
            ++corrente;
        } else if (oltre->isSurrogate()) {
            carattere = QChar::ReplacementCharacter;
        }
        byte.append("&#").append(QByteArray::number(static_cast<quint32>(carattere))).append(';');
    }
}

void ScrittoreHtml::Scrivi(const QString& percorso, const QString& testo) {
    QByteArray byte = Codifica(testo);
    byte.append("\r\n");
    ScritturaAtomica::Scrivi(percorso, byte);
}

void ScrittoreHtml::Scrivi(const QString& percorso,
                           const std::function<void(const Pezzo&)>& componi) {
    ScritturaAtomica file(percorso);
    componi([&file](const QString& testo) { file.Aggiungi(Codifica(testo)); });
    file.Aggiungi("\r\n");
    file.Concludi();
}
