// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/ScritturaXml.h"
#include "util/Testo.h"

#include "format/TestoScritto.h"
#include "model/NodoConservato.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// As many bytes as the library's own output buffer gathers before it writes.
constexpr qsizetype Blocco = 64 * 1024;
// The most one code unit can become: a "]]>" that splits a CDATA section ("]]><![CDATA[>") adds
// twelve bytes to its ">"; a character reference is at most ten ("&#1114111;", for two units).
constexpr qsizetype MassimoPerUnita = 13;

// What happens to an ASCII character in each place: written as it is, left out (a control
// that XML cannot hold) or escaped.
enum Trattamento : char { Scritto, Tolto, Escape };

constexpr Trattamento Ascii(char16_t c, bool valore, bool cdata) {
    if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') {
        return Tolto;
    }
    if (cdata) {
        return Scritto;
    }
    // The library escapes these in text; in an attribute value also the quote and the
    // white space that a reader would normalise.
    if (c == u'<' || c == u'>' || c == u'&' || c == u'\r') {
        return Escape;
    }
    return valore && (c == u'"' || c == u'\n' || c == u'\t') ? Escape : Scritto;
}

constexpr std::array<Trattamento, 128> Tabella(bool valore, bool cdata) {
    std::array<Trattamento, 128> tabella{};
    for (char16_t c = 0; c < 128; ++c) {
        tabella.at(c) = Ascii(c, valore, cdata);
    }
    return tabella;
}

constexpr std::array<std::array<Trattamento, 128>, 4> Tabelle = {
    Tabella(false, false), Tabella(true, false), Tabella(false, true), Tabella(false, true)};

#if defined(__SSE2__)
// The printable characters that each place writes otherwise than as one byte (a "]" because
// of the "]]>" it may start), four to a place.
constexpr std::array<std::array<char16_t, 4>, 4> Speciali = {{{u'<', u'>', u'&', u'&'},
                                                              {u'<', u'>', u'&', u'"'},
                                                              {u']', u']', u']', u']'},
                                                              {u'<', u'<', u'<', u'<'}}};
#endif

std::string_view Sostituto(char16_t c) {
    switch (c) {
    case u'<':
        return "&lt;";
    case u'>':
        return "&gt;";
    case u'&':
        return "&amp;";
    case u'"':
        return "&quot;";
    case u'\r':
        return "&#13;";
    case u'\n':
        return "&#10;";
    default:
        return "&#9;";
    }
}

// The first unit from da on that ISO-8859-1 cannot carry, or the end: eight at a time, a
// section of show notes being nearly always all of it.
qsizetype OltreLatino1(QStringView testo, qsizetype da) {
    const char16_t* const unita = testo.utf16();
    qsizetype i = da;
#if defined(__SSE2__)
    const __m128i alti = _mm_set1_epi16(static_cast<short>(0xFF00));
    for (; i + 8 <= testo.size(); i += 8) {
        const __m128i otto = _mm_loadu_si128(reinterpret_cast<const __m128i*>(unita + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(otto, alti), _mm_setzero_si128())) !=
            0xFFFF) {
            break;
        }
    }
#endif
    while (i < testo.size() && unita[i] <= 0xFF) {
        ++i;
    }
    return i;
}

// The character of the UTF-8 sequence at the start of byte, and how many bytes it takes; 0
// for a sequence that is not one (a stray or overlong byte, a surrogate, beyond U+10FFFF).
qsizetype Sequenza(const unsigned char* byte, qsizetype resto, char32_t& codice) {
    const unsigned char primo = byte[0];
    const auto seguito = [&](qsizetype k, unsigned char minimo, unsigned char massimo) {
        return k < resto && byte[k] >= minimo && byte[k] <= massimo;
    };
    if (primo >= 0xC2 && primo <= 0xDF && seguito(1, 0x80, 0xBF)) {
        codice = (char32_t{primo} & 0x1F) << 6 | (byte[1] & 0x3F);
        return 2;
    }
    if (primo >= 0xE0 && primo <= 0xEF &&
        seguito(1, primo == 0xE0 ? 0xA0 : 0x80, primo == 0xED ? 0x9F : 0xBF) &&
        seguito(2, 0x80, 0xBF)) {
        codice = (char32_t{primo} & 0x0F) << 12 | char32_t{byte[1] & 0x3Fu} << 6 | (byte[2] & 0x3F);
        return 3;
    }
    if (primo >= 0xF0 && primo <= 0xF4 &&
        seguito(1, primo == 0xF0 ? 0x90 : 0x80, primo == 0xF4 ? 0x8F : 0xBF) &&
        seguito(2, 0x80, 0xBF) && seguito(3, 0x80, 0xBF)) {
        codice = (char32_t{primo} & 0x07) << 18 | char32_t{byte[1] & 0x3Fu} << 12 |
                 char32_t{byte[2] & 0x3Fu} << 6 | (byte[3] & 0x3F);
        return 4;
    }
    return 0;
}

// Whether a UTF-8 text is all valid sequences of characters up to U+00FF: every byte below
// 0x80, or a 0xC2 or 0xC3 followed by one from 0x80 to 0xBF.
bool SoloLatino1(QByteArrayView utf8) {
    const auto* const byte = reinterpret_cast<const unsigned char*>(utf8.data());
    qsizetype i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time: the bytes that follow a 0xC2 or 0xC3 are exactly those from
    // 0x80 to 0xBF, and none is above 0xC3.
    unsigned seguito = 0;
    const __m128i alto = _mm_set1_epi8(static_cast<char>(0xC0));
    const __m128i continuazione = _mm_set1_epi8(static_cast<char>(0x80));
    for (; utf8.size() - i >= 16; i += 16) {
        const __m128i sedici = _mm_loadu_si128(reinterpret_cast<const __m128i*>(byte + i));
        const auto maschera = [](__m128i v) { return static_cast<unsigned>(_mm_movemask_epi8(v)); };
        const unsigned inizi =
            maschera(_mm_or_si128(_mm_cmpeq_epi8(sedici, _mm_set1_epi8(static_cast<char>(0xC2))),
                                  _mm_cmpeq_epi8(sedici, _mm_set1_epi8(static_cast<char>(0xC3)))));
        const unsigned seguiti =
            maschera(_mm_cmpeq_epi8(_mm_and_si128(sedici, alto), continuazione));
        const unsigned alti = maschera(sedici);
        if ((alti & ~inizi & ~seguiti) != 0 || seguiti != (((inizi << 1) | seguito) & 0xFFFF)) {
            return false;
        }
        seguito = inizi >> 15;
    }
    if (seguito != 0) {
        if (i == utf8.size() || (byte[i] & 0xC0) != 0x80) {
            return false;
        }
        ++i;
    }
#endif
    for (; i < utf8.size(); ++i) {
        if (byte[i] < 0x80) {
            continue;
        }
        if ((byte[i] != 0xC2 && byte[i] != 0xC3) || i + 1 == utf8.size() || byte[i + 1] < 0x80 ||
            byte[i + 1] > 0xBF) {
            return false;
        }
        ++i;
    }
    return true;
}

} // namespace

ScritturaXml::ScritturaXml(Destinazione scarica, bool utf8)
    : m_scarica(std::move(scarica)), m_utf8(utf8), m_blocco(Blocco), m_libero(m_blocco.data()),
      m_fine(m_blocco.data() + m_blocco.size()) {}

void ScritturaXml::Scarica() {
    const qsizetype pieni = m_libero - m_blocco.data();
    // Emptied before it is handed on: a destination that throws leaves nothing to write twice.
    m_libero = m_blocco.data();
    if (pieni > 0) {
        m_scarica(m_blocco.data(), pieni);
    }
}

void ScritturaXml::ByteOltre(std::string_view byte) {
    const auto lunghezza = static_cast<qsizetype>(byte.size());
    Scarica();
    if (lunghezza > Blocco / 2) {
        m_scarica(byte.data(), lunghezza);
        return;
    }
    std::memcpy(m_libero, byte.data(), byte.size());
    m_libero += lunghezza;
}

void ScritturaXml::Inizio(std::string_view nome) {
    Byte("<");
    Byte(nome);
}

void ScritturaXml::Attributo(std::string_view nome, QStringView valore) {
    Byte(" ");
    Byte(nome);
    Byte("=\"");
    Caratteri(valore, Modo::Valore);
    Byte("\"");
}

void ScritturaXml::FineConTesto(std::string_view nome, QStringView testo) {
    const char16_t* const unita = testo.utf16();
    qsizetype primo = 0;
    while (primo < testo.size() && TestoScritto::UnitaAmmesse(unita, testo.size(), primo) == 0) {
        ++primo;
    }
    if (primo == testo.size()) {
        Byte("/>");
        return;
    }
    Byte(">");
    Caratteri(testo.sliced(primo), Modo::Testo);
    Byte("</");
    Byte(nome);
    Byte(">");
}

void ScritturaXml::FineConCDATA(std::string_view nome, QStringView testo) {
    Byte("><![CDATA[");
    Caratteri(testo, Modo::CDATA);
    Byte("]]></");
    Byte(nome);
    Byte(">");
}

void ScritturaXml::Riferimento(char32_t codice) {
    char cifre[8];
    char* inizio = std::end(cifre);
    do {
        *--inizio = static_cast<char>('0' + codice % 10);
        codice /= 10;
    } while (codice != 0);
    *m_libero++ = '&';
    *m_libero++ = '#';
    const auto quante = static_cast<std::size_t>(std::end(cifre) - inizio);
    std::memcpy(m_libero, inizio, quante);
    m_libero += quante;
    *m_libero++ = ';';
}

void ScritturaXml::Utf8(char32_t codice) {
    if (codice < 0x800) {
        *m_libero++ = static_cast<char>(0xC0 | (codice >> 6));
    } else if (codice < 0x10000) {
        *m_libero++ = static_cast<char>(0xE0 | (codice >> 12));
        *m_libero++ = static_cast<char>(0x80 | ((codice >> 6) & 0x3F));
    } else {
        *m_libero++ = static_cast<char>(0xF0 | (codice >> 18));
        *m_libero++ = static_cast<char>(0x80 | ((codice >> 12) & 0x3F));
        *m_libero++ = static_cast<char>(0x80 | ((codice >> 6) & 0x3F));
    }
    *m_libero++ = static_cast<char>(0x80 | (codice & 0x3F));
}

void ScritturaXml::Nome(QByteArrayView nome) {
    const bool ascii = std::all_of(nome.begin(), nome.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii || m_utf8) {
        Byte(nome.data(), nome.size());
        return;
    }
    Caratteri(::Testo::DaUtf8(nome), Modo::Grezzo);
}

void ScritturaXml::Cdata(QStringView testo) {
    if (m_utf8) {
        Byte("<![CDATA[");
        Caratteri(testo, Modo::CDATA);
        Byte("]]>");
        return;
    }
    // The characters beyond ISO-8859-1 go out as references between sections.
    qsizetype inizio = 0;
    const auto sezione = [&](qsizetype fine) {
        Byte("<![CDATA[");
        Caratteri(testo.sliced(inizio, fine - inizio), Modo::CDATA);
        Byte("]]>");
    };
    for (qsizetype i = OltreLatino1(testo, 0); i < testo.size(); i = OltreLatino1(testo, inizio)) {
        if (i > inizio) {
            sezione(i);
        }
        const qsizetype ammesse =
            std::max<qsizetype>(TestoScritto::UnitaAmmesse(testo.utf16(), testo.size(), i), 1);
        Caratteri(testo.sliced(i, ammesse), Modo::Testo);
        inizio = i + ammesse;
    }
    if (inizio < testo.size() || inizio == 0) {
        sezione(testo.size());
    }
}

void ScritturaXml::Cdata(QByteArrayView utf8) {
    // In ISO-8859-1, a text with characters beyond it is split into sections around them.
    if (!m_utf8 && !SoloLatino1(utf8)) {
        Cdata(::Testo::DaUtf8(utf8));
        return;
    }
    Byte("<![CDATA[");
    Caratteri(utf8, Modo::CDATA);
    Byte("]]>");
}

void ScritturaXml::Dichiarazioni(const NodoConservato& elemento) {
    for (const NodoConservato::Dichiarazione& dichiarazione : elemento.dichiarazioni) {
        Byte(" xmlns");
        if (!dichiarazione.prefisso.isEmpty()) {
            Byte(":");
            Nome(dichiarazione.prefisso);
        }
        // As the library writes an address, '>' as it is, and escaped what would not read back.
        Byte("=\"");
        qsizetype scritti = 0;
        const QByteArray& spazio = dichiarazione.spazio;
        for (qsizetype i = 0; i < spazio.size(); ++i) {
            const char c = spazio.at(i);
            if (c == '&' || c == '<' || c == '"' || c == '\r' || c == '\n' || c == '\t') {
                Nome(QByteArrayView(spazio).sliced(scritti, i - scritti));
                Byte(Sostituto(static_cast<char16_t>(c)));
                scritti = i + 1;
            }
        }
        Nome(QByteArrayView(spazio).sliced(scritti));
        Byte("\"");
    }
}

void ScritturaXml::Attributi(const NodoConservato& elemento, const char* tranne) {
    for (const NodoConservato::Attributo& attributo : elemento.attributi) {
        if (tranne != nullptr && attributo.spazio.isEmpty() && attributo.nome == tranne) {
            continue;
        }
        Byte(" ");
        Nome(attributo.nome);
        Byte("=\"");
        Caratteri(attributo.valore, Modo::Valore);
        Byte("\"");
    }
}

void ScritturaXml::Nodo(const NodoConservato& nodo) {
    switch (nodo.tipo) {
    case NodoConservato::Tipo::Elemento:
        Byte("<");
        Nome(nodo.nome);
        Apertura(nodo);
        if (nodo.figli.empty()) {
            Byte("/>");
            return;
        }
        Byte(">");
        for (const NodoConservato& figlio : nodo.figli) {
            Nodo(figlio);
        }
        Byte("</");
        Nome(nodo.nome);
        Byte(">");
        return;
    case NodoConservato::Tipo::Testo:
        Caratteri(nodo.testo, Modo::Testo);
        return;
    case NodoConservato::Tipo::Cdata:
        Cdata(QByteArrayView(nodo.testo));
        return;
    case NodoConservato::Tipo::Commento:
        Byte("<!--");
        Caratteri(nodo.testo, Modo::Grezzo);
        Byte("-->");
        return;
    case NodoConservato::Tipo::Istruzione:
        Byte("<?");
        Nome(nodo.nome);
        if (!nodo.testo.isEmpty()) {
            Byte(" ");
            Caratteri(nodo.testo, Modo::Grezzo);
        }
        Byte("?>");
        return;
    }
}

// Inlined: it runs for every character that is not copied in a block.
[[gnu::always_inline]] inline void ScritturaXml::Ascii(char c, Modo modo, int& parentesi) {
    switch (Tabelle.at(static_cast<std::size_t>(modo)).at(static_cast<std::size_t>(c))) {
    case Scritto:
        if (modo == Modo::CDATA || modo == Modo::Grezzo) {
            if (c == '>' && parentesi >= 2 && modo == Modo::CDATA) {
                std::memcpy(m_libero, "]]><![CDATA[", 12);
                m_libero += 12;
            }
            parentesi = c == ']' ? parentesi + 1 : 0;
        }
        *m_libero++ = c;
        break;
    case Tolto:
        break;
    case Escape: {
        const std::string_view sostituto = Sostituto(static_cast<char16_t>(c));
        std::memcpy(m_libero, sostituto.data(), sostituto.size());
        m_libero += sostituto.size();
        break;
    }
    }
}

template <typename Passo> void ScritturaXml::InBlocchi(qsizetype totale, Passo passo) {
    qsizetype i = 0;
    while (i < totale) {
        Spazio(2 * MassimoPerUnita);
        // As many units as the block has room for, whatever they become.
        const qsizetype fine = std::min(totale, i + (m_fine - m_libero) / MassimoPerUnita);
        while (i < fine) {
            if (!passo(i, fine)) {
                return;
            }
        }
    }
}

void ScritturaXml::Caratteri(QStringView testo, Modo modo, int parentesi) {
#if defined(__SSE2__)
    const std::array<char16_t, 4>& speciali = Speciali.at(static_cast<std::size_t>(modo));
    const auto vettore = [](char16_t c) { return _mm_set1_epi16(static_cast<short>(c)); };
    const __m128i primo = vettore(speciali[0]);
    const __m128i secondo = vettore(speciali[1]);
    const __m128i terzo = vettore(speciali[2]);
    const __m128i quarto = vettore(speciali[3]);
    const __m128i spazio = vettore(u' ');
    // In UTF-8 only ASCII goes as it is.
    const __m128i latino1 = vettore(m_utf8 ? 0x7F : 0xFF);
#endif
    const char16_t* const unita = testo.utf16();
    const qsizetype totale = testo.size();
    // The "]" just written in a row: a ">" after two of them would end the CDATA section, so
    // there the library ends it and opens the next.
    InBlocchi(totale, [&](qsizetype& i, qsizetype fine) {
#if defined(__SSE2__)
        // Most of a text is characters up to U+00FF that go as they are: eight units at a
        // time, narrowed to their bytes, up to the first that is not one of them. After a
        // "]" in CDATA the next characters go one by one.
        if (fine - i >= 8 && parentesi == 0) {
            const __m128i otto = _mm_loadu_si128(reinterpret_cast<const __m128i*>(unita + i));
            const __m128i diversi = _mm_or_si128(
                _mm_or_si128(
                    _mm_or_si128(_mm_cmplt_epi16(otto, spazio), _mm_cmpgt_epi16(otto, latino1)),
                    _mm_or_si128(_mm_cmpeq_epi16(otto, primo), _mm_cmpeq_epi16(otto, secondo))),
                _mm_or_si128(_mm_cmpeq_epi16(otto, terzo), _mm_cmpeq_epi16(otto, quarto)));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(m_libero), _mm_packus_epi16(otto, otto));
            const auto maschera = static_cast<unsigned>(_mm_movemask_epi8(diversi));
            const int uguali = maschera == 0 ? 8 : std::countr_zero(maschera) / 2;
            m_libero += uguali;
            i += uguali;
            if (uguali == 8) {
                return true;
            }
        }
#endif
        const char16_t c = unita[i];
        if (c < 0x80) {
            Ascii(static_cast<char>(c), modo, parentesi);
            ++i;
            return true;
        }
        if (c <= 0xFF && !m_utf8) {
            parentesi = 0;
            *m_libero++ = static_cast<char>(c);
            ++i;
            return true;
        }
        const qsizetype ammesse = TestoScritto::UnitaAmmesse(unita, totale, i);
        if (modo == Modo::Grezzo && !m_utf8 && ammesse > 0) {
            throw NonLatino1{};
        }
        if (ammesse > 0) {
            parentesi = 0;
        }
        if (ammesse == 2) {
            const char32_t codice = QChar::surrogateToUcs4(c, unita[i + 1]);
            m_utf8 ? Utf8(codice) : Riferimento(codice);
            i += 2;
            return true;
        }
        if (ammesse == 1) {
            m_utf8 ? Utf8(c) : Riferimento(c);
        }
        ++i;
        return true;
    });
}

void ScritturaXml::Caratteri(QByteArrayView utf8, Modo modo) {
    const auto* const byte = reinterpret_cast<const unsigned char*>(utf8.data());
    const qsizetype totale = utf8.size();
#if defined(__SSE2__)
    const std::array<char16_t, 4>& speciali = Speciali.at(static_cast<std::size_t>(modo));
    const auto vettore = [](char16_t c) { return _mm_set1_epi8(static_cast<char>(c)); };
    const __m128i primo = vettore(speciali[0]);
    const __m128i secondo = vettore(speciali[1]);
    const __m128i terzo = vettore(speciali[2]);
    const __m128i quarto = vettore(speciali[3]);
    // As signed numbers, the bytes of characters beyond ASCII are below the blank too.
    const __m128i spazio = vettore(u' ');
#endif
    int parentesi = 0;
    // A character of several bytes becomes at most a reference, less than the room of its
    // first byte.
    InBlocchi(totale, [&](qsizetype& i, qsizetype fine) {
#if defined(__SSE2__)
        // Sixteen ASCII characters at a time that go as they are, up to the first that does
        // not.
        if (fine - i >= 16 && parentesi == 0) {
            const __m128i sedici = _mm_loadu_si128(reinterpret_cast<const __m128i*>(byte + i));
            const __m128i diversi = _mm_or_si128(
                _mm_or_si128(_mm_cmplt_epi8(sedici, spazio), _mm_cmpeq_epi8(sedici, primo)),
                _mm_or_si128(
                    _mm_cmpeq_epi8(sedici, secondo),
                    _mm_or_si128(_mm_cmpeq_epi8(sedici, terzo), _mm_cmpeq_epi8(sedici, quarto))));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(m_libero), sedici);
            const auto maschera = static_cast<unsigned>(_mm_movemask_epi8(diversi));
            const int uguali = maschera == 0 ? 16 : std::countr_zero(maschera);
            m_libero += uguali;
            i += uguali;
            if (uguali == 16) {
                return true;
            }
        }
#endif
        if (byte[i] < 0x80) {
            Ascii(static_cast<char>(byte[i]), modo, parentesi);
            ++i;
            return true;
        }
        char32_t codice = 0;
        const qsizetype lunghezza = Sequenza(byte + i, totale - i, codice);
        if (lunghezza == 0) {
            // What is not UTF-8 goes as QString::fromUtf8 reads it.
            Caratteri(::Testo::DaUtf8(utf8.sliced(i)), modo, parentesi);
            return false;
        }
        // U+FFFE and U+FFFF are left out, as in any text.
        if (codice != 0xFFFE && codice != 0xFFFF) {
            if (m_utf8) {
                std::memcpy(m_libero, byte + i, static_cast<std::size_t>(lunghezza));
                m_libero += lunghezza;
            } else if (codice <= 0xFF) {
                *m_libero++ = static_cast<char>(codice);
            } else if (modo == Modo::Grezzo) {
                throw NonLatino1{};
            } else {
                Riferimento(codice);
            }
            parentesi = 0;
        }
        i += lunghezza;
        return true;
    });
}
