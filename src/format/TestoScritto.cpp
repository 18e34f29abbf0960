// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/TestoScritto.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

QString TestoScritto::ACapo(const QString& testo) {
    if (!testo.contains(u'\r')) {
        return testo;
    }
    QString scritto;
    scritto.reserve(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar carattere = testo.at(i);
        const bool coppia = carattere == u'\r' && i + 1 < testo.size() && testo.at(i + 1) == u'\n';
        if (!coppia || (i > 0 && testo.at(i - 1) == u'\r')) {
            scritto += carattere;
        }
    }
    return scritto;
}

namespace {

// Whether the unit at i keeps a text out of a CDATA section.
bool FuoriCDATA(const char16_t* unita, qsizetype n, qsizetype i) {
    const char16_t c = unita[i];
    return c > 0xFF || c == u'\r' ||
           (c == u']' && i + 2 < n && unita[i + 1] == u']' && unita[i + 2] == u'>');
}

} // namespace

bool TestoScritto::InCDATA(const QString& testo) {
    if (testo.size() > MassimoCDATA) {
        return false;
    }
    // One pass over the text, which is most of the file.
    const char16_t* const unita = QStringView(testo).utf16();
    const qsizetype n = testo.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    // Eight units at a time, up to one that needs a closer look: beyond U+00FF (as signed
    // numbers, from U+8000 on below zero), a CR or a "]".
    const __m128i latino1 = _mm_set1_epi16(0xFF);
    const __m128i zero = _mm_setzero_si128();
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i parentesi = _mm_set1_epi16(u']');
    while (n - i >= 8) {
        const __m128i otto = _mm_loadu_si128(reinterpret_cast<const __m128i*>(unita + i));
        const __m128i vedere =
            _mm_or_si128(_mm_or_si128(_mm_cmpgt_epi16(otto, latino1), _mm_cmplt_epi16(otto, zero)),
                         _mm_or_si128(_mm_cmpeq_epi16(otto, cr), _mm_cmpeq_epi16(otto, parentesi)));
        const auto maschera = static_cast<unsigned>(_mm_movemask_epi8(vedere));
        if (maschera == 0) {
            i += 8;
            continue;
        }
        i += std::countr_zero(maschera) / 2;
        if (FuoriCDATA(unita, n, i)) {
            return false;
        }
        ++i;
    }
#endif
    for (; i < n; ++i) {
        if (FuoriCDATA(unita, n, i)) {
            return false;
        }
    }
    return true;
}
