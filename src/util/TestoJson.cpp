// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/TestoJson.h"

#include <QChar>

namespace {

char Esadecimale(unsigned cifra) {
    return "0123456789abcdef"[cifra & 0xF];
}

void Unicode(char*& scritto, char16_t unita) {
    *scritto++ = '\\';
    *scritto++ = 'u';
    *scritto++ = Esadecimale(unita >> 12);
    *scritto++ = Esadecimale(unita >> 8);
    *scritto++ = Esadecimale(unita >> 4);
    *scritto++ = Esadecimale(unita);
}

} // namespace

void TestoJson::AggiungiStringa(QByteArray& json, QStringView testo) {
    // At most six bytes for each UTF-16 unit (\u00XX, or a lone surrogate as \uXXXX; a pair
    // takes four bytes of UTF-8 for its two units), and the two quotes.
    const qsizetype inizio = json.size();
    json.resize(inizio + testo.size() * 6 + 2);
    char* const base = json.data() + inizio;
    char* scritto = base;
    *scritto++ = '"';
    const char16_t* carattere = testo.utf16();
    const char16_t* const fine = carattere + testo.size();
    while (carattere != fine) {
        const char16_t unita = *carattere++;
        if (unita >= 0x20 && unita < 0x80 && unita != u'"' && unita != u'\\') {
            *scritto++ = static_cast<char>(unita);
        } else if (unita < 0x80) {
            *scritto++ = '\\';
            switch (unita) {
            case u'"':
                *scritto++ = '"';
                break;
            case u'\\':
                *scritto++ = '\\';
                break;
            case u'\b':
                *scritto++ = 'b';
                break;
            case u'\f':
                *scritto++ = 'f';
                break;
            case u'\n':
                *scritto++ = 'n';
                break;
            case u'\r':
                *scritto++ = 'r';
                break;
            case u'\t':
                *scritto++ = 't';
                break;
            default:
                --scritto;
                Unicode(scritto, unita);
                break;
            }
        } else if (unita < 0x800) {
            *scritto++ = static_cast<char>(0xC0 | (unita >> 6));
            *scritto++ = static_cast<char>(0x80 | (unita & 0x3F));
        } else if (!QChar::isSurrogate(unita)) {
            *scritto++ = static_cast<char>(0xE0 | (unita >> 12));
            *scritto++ = static_cast<char>(0x80 | ((unita >> 6) & 0x3F));
            *scritto++ = static_cast<char>(0x80 | (unita & 0x3F));
        } else if (QChar::isHighSurrogate(unita) && carattere != fine &&
                   QChar::isLowSurrogate(*carattere)) {
            const char32_t punto = QChar::surrogateToUcs4(unita, *carattere++);
            *scritto++ = static_cast<char>(0xF0 | (punto >> 18));
            *scritto++ = static_cast<char>(0x80 | ((punto >> 12) & 0x3F));
            *scritto++ = static_cast<char>(0x80 | ((punto >> 6) & 0x3F));
            *scritto++ = static_cast<char>(0x80 | (punto & 0x3F));
        } else {
            Unicode(scritto, unita);
        }
    }
    *scritto++ = '"';
    json.resize(inizio + (scritto - base));
}
