// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// How a text of the feed goes into the file so that the reader gives it back unchanged.
class TestoScritto {
public:
    // The line breaks of a text that the reader normalises, written as XML line breaks: each
    // CR LF becomes LF, which the reader makes CR LF again. A CR that is not part of a pair
    // stays, and goes out as a reference; so does the CR of a pair right after such a CR,
    // which the reader would otherwise take as the pair.
    static QString ACapo(const QString& testo);
    // Whether a text (after ACapo) goes into the file as one CDATA section: every character in
    // ISO-8859-1, which CDATA cannot write as references, no "]]>", which would end it, no CR,
    // which the parser would turn into LF, and not longer than MassimoCDATA.
    static bool InCDATA(const QString& testo);
    // The XML library reads a CDATA section holding markup in a time that grows with the square
    // of its length (seconds from a few megabytes on); a longer text goes out as escaped text,
    // which it reads in linear time.
    static constexpr qsizetype MassimoCDATA = 256 * 1024;
    // XML 1.0 cannot carry the controls other than tab, line feed and carriage return, U+FFFE,
    // U+FFFF or a lone surrogate, not even as references: they are left out, so that every file
    // written can be read again. The code units of the character at i of the n units that
    // stay: two for a surrogate pair, one for any other character allowed, none for those.
    static qsizetype UnitaAmmesse(const char16_t* unita, qsizetype n, qsizetype i) {
        const char16_t codice = unita[i];
        if (codice >= 0x20 && codice < 0xD800) {
            return 1;
        }
        if (codice >= 0xD800 && codice < 0xDC00 && i + 1 < n && unita[i + 1] >= 0xDC00 &&
            unita[i + 1] < 0xE000) {
            return 2;
        }
        const bool controllo =
            codice < 0x20 && codice != u'\t' && codice != u'\n' && codice != u'\r';
        const bool surrogato = codice >= 0xD800 && codice < 0xE000;
        return controllo || surrogato || codice == 0xFFFE || codice == 0xFFFF ? 0 : 1;
    }
};
