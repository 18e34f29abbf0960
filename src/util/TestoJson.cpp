// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/TestoJson.h"

#include <QChar>

#include <bit>
#include <cstdint>
#include <cstring>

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

// Writes the unit at carattere, and the low surrogate after it when the two make a pair.
void ScriviUnita(char*& scritto, const char16_t*& carattere, const char16_t* const fine) {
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

// Eight units looked at together: the ASCII bytes they would be, and which of them are not
// printable ASCII other than the quotation mark and the backslash (sixteen bits each).
struct Otto {
    using Unita = qint16 __attribute__((vector_size(16)));
    using Byte = std::uint8_t __attribute__((vector_size(8)));

    explicit Otto(const char16_t* carattere) {
        Unita unita;
        std::memcpy(&unita, carattere, sizeof unita);
        // Signed, the units from 0x8000 on are below 0x20 too.
        // The quotes as plain numbers: clang 14 crashes on a vector compared with a char16_t.
        const Unita altro =
            (unita < 0x20) | (unita >= 0x80) | (unita == qint16{'"'}) | (unita == qint16{'\\'});
        std::memcpy(maschera, &altro, sizeof maschera);
        ascii = __builtin_convertvector(unita, Byte);
    }
    bool TuttiAscii() const { return (maschera[0] | maschera[1]) == 0; }
    int PrimoAltro() const {
        return maschera[0] != 0 ? std::countr_zero(maschera[0]) / 16
                                : 4 + std::countr_zero(maschera[1]) / 16;
    }
    void Scrivi(char* scritto) const { std::memcpy(scritto, &ascii, sizeof ascii); }

    std::uint64_t maschera[2];
    Byte ascii;
};

} // namespace

void TestoJson::AggiungiStringa(QByteArray& json, QStringView testo) {
    const qsizetype inizio = json.size();
    json.resize(inizio + SpazioMassimo(testo.size()));
    char* const base = json.data() + inizio;
    json.resize(inizio + (ScriviStringa(base, testo) - base));
}

char* TestoJson::ScriviStringa(char* destinazione, QStringView testo) {
    // Nearly every unit of a feed is printable ASCII other than the quotation mark and the
    // backslash: eight units at a time are looked at and written as their low bytes, up to the
    // first that is not such a unit. The bytes written past it are written over after it: the
    // room for six bytes a unit leaves space for all eight.
    char* scritto = destinazione;
    *scritto++ = '"';
    const char16_t* carattere = testo.utf16();
    const char16_t* const fine = carattere + testo.size();
    while (fine - carattere >= 8) {
        // Sixteen at a time, as long as they are all such units.
        if (fine - carattere >= 16) {
            const Otto primi(carattere);
            const Otto poi(carattere + 8);
            if (primi.TuttiAscii() && poi.TuttiAscii()) {
                primi.Scrivi(scritto);
                poi.Scrivi(scritto + 8);
                scritto += 16;
                carattere += 16;
                continue;
            }
        }
        const Otto otto(carattere);
        otto.Scrivi(scritto);
        if (otto.TuttiAscii()) {
            scritto += 8;
            carattere += 8;
            continue;
        }
        const int primo = otto.PrimoAltro();
        if (primo == 0) {
            // Text of another script, where most units take more than a byte, goes unit by
            // unit to the next block.
            for (const char16_t* const blocco = carattere + 8; carattere < blocco;) {
                ScriviUnita(scritto, carattere, fine);
            }
            continue;
        }
        scritto += primo;
        carattere += primo;
        ScriviUnita(scritto, carattere, fine);
    }
    // The last units, with the ones before them that make eight: when all eight are ASCII,
    // those before were written as the same bytes.
    const qsizetype resto = fine - carattere;
    if (resto > 0 && testo.size() >= 8) {
        const Otto ultimi(fine - 8);
        if (ultimi.TuttiAscii()) {
            ultimi.Scrivi(scritto - (8 - resto));
            scritto += resto;
            carattere = fine;
        }
    }
    while (carattere != fine) {
        ScriviUnita(scritto, carattere, fine);
    }
    *scritto++ = '"';
    return scritto;
}
