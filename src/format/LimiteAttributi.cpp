// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/LimiteAttributi.h"

#include <QStringList>

#include <array>
#include <cstring>

namespace {

bool Virgolette(char16_t c) {
    return c == u'"' || c == u'\'';
}

// Whether the word read so far can still become one of the two, or is one of them.
bool PrefissoDi(const std::u16string& parola, std::u16string_view a, std::u16string_view b) {
    return a.starts_with(parola) || b.starts_with(parola);
}

// The bytes that end a name or a blank inside a start tag.
constexpr std::array<bool, 256> FineNome = [] {
    std::array<bool, 256> fine{};
    for (const unsigned char c : {'"', '\'', '=', '>'}) {
        fine[c] = true;
    }
    return fine;
}();

bool IniziaCon(const char* byte, const char* fine, std::string_view parola) {
    return fine - byte >= static_cast<qsizetype>(parola.size()) &&
           std::memcmp(byte, parola.data(), parola.size()) == 0;
}

// The newlines of the bytes. Runs of 240 fit a one-byte counter, which the compiler keeps in
// each lane of a vector register: about a quarter of an instruction a byte, whatever the
// length of the lines, where a search for each newline costs tens of instructions a line.
qint64 ContaRighe(const char* byte, const char* fine) {
    constexpr qsizetype Tratto = 240;
    qint64 righe = 0;
    for (; fine - byte >= Tratto; byte += Tratto) {
        unsigned char tratto = 0;
#pragma GCC unroll 16
        for (qsizetype i = 0; i < Tratto; ++i) {
            tratto += byte[i] == '\n' ? 1 : 0;
        }
        righe += tratto;
    }
    for (; byte < fine; ++byte) {
        righe += *byte == '\n' ? 1 : 0;
    }
    return righe;
}

} // namespace

bool LimiteAttributi::Esamina(const char* blocco, qsizetype lunghezza) {
    if (!m_motivo.isEmpty()) {
        return false;
    }
    if (m_stato == Stato::Inizio) {
        // The encoding shows in the first two bytes, which may come in two blocks: the first
        // waits as half a UTF-16 unit would.
        if (m_byteSospeso < 0 && lunghezza >= 2) {
            Inizia(static_cast<unsigned char>(blocco[0]), static_cast<unsigned char>(blocco[1]));
        } else if (m_byteSospeso >= 0 && lunghezza >= 1) {
            Inizia(static_cast<unsigned char>(m_byteSospeso),
                   static_cast<unsigned char>(blocco[0]));
            if (m_unita == Unita::Byte) {
                const char primo = static_cast<char>(m_byteSospeso);
                m_byteSospeso = -1;
                if (!Esamina(&primo, 1)) {
                    return false;
                }
            }
        } else {
            if (lunghezza == 1) {
                m_byteSospeso = static_cast<unsigned char>(blocco[0]);
            }
            return true;
        }
    }
    bool entro = true;
    if (m_unita == Unita::Byte) {
        // Lines are counted apart from the scan, in one pass over the block, up to the byte
        // that goes past a bound when one does.
        const char* oltre = ScorriByte(blocco, blocco + lunghezza);
        m_riga += ContaRighe(blocco, oltre == nullptr ? blocco + lunghezza : oltre + 1);
        entro = oltre == nullptr;
    } else {
        const auto* byte = reinterpret_cast<const unsigned char*>(blocco);
        for (qsizetype i = 0; i < lunghezza && entro; ++i) {
            if (m_byteSospeso < 0) {
                m_byteSospeso = byte[i];
                continue;
            }
            const auto primo = static_cast<char16_t>(m_byteSospeso);
            const char16_t secondo = byte[i];
            m_byteSospeso = -1;
            const char16_t c = m_unita == Unita::Utf16Le
                                   ? static_cast<char16_t>(primo | secondo << 8)
                                   : static_cast<char16_t>(primo << 8 | secondo);
            m_riga += c == u'\n' ? 1 : 0;
            entro = Carattere(c);
        }
    }
    if (!entro) {
        m_motivo =
            QStringLiteral("riga ") + QString::number(m_riga) + QStringLiteral(": ") + m_motivo;
    }
    return entro;
}

const char* LimiteAttributi::ScorriByte(const char* byte, const char* fine) {
    // Text, CDATA sections, comments, quoted values, names and end tags make up nearly the
    // whole file: the scan goes straight to the next byte in them that can change the state,
    // as Carattere would have gone byte by byte, and leaves the rest to Carattere.
    while (byte < fine) {
        switch (m_stato) {
        case Stato::Testo:
            byte = static_cast<const char*>(std::memchr(byte, '<', fine - byte));
            if (byte == nullptr) {
                return nullptr;
            }
            m_stato = Stato::DopoMinore;
            if (++byte == fine) {
                return nullptr;
            }
            [[fallthrough]];
        case Stato::DopoMinore:
            if (*byte == '/') {
                m_stato = Stato::TagChiusura;
                ++byte;
                continue;
            }
            if (*byte == '!') {
                // The word after "<!" read whole when the block holds it, as Carattere would
                // have read it one character at a time.
                if (IniziaCon(byte, fine, "![CDATA[")) {
                    m_fineVista = 0;
                    m_stato = Stato::Cdata;
                    byte += 8;
                    continue;
                }
                if (IniziaCon(byte, fine, "!--")) {
                    m_fineVista = 0;
                    m_stato = Stato::Commento;
                    byte += 3;
                    continue;
                }
                if (IniziaCon(byte, fine, "!DOCTYPE")) {
                    m_fineVista = 0;
                    m_stato = Stato::Doctype;
                    byte += 8;
                    continue;
                }
                break;
            }
            if (*byte == '?') {
                break;
            }
            m_attributi = 0;
            m_stato = Stato::Tag;
            ++byte;
            [[fallthrough]];
        case Stato::Tag:
            while (byte < fine && !FineNome[static_cast<unsigned char>(*byte)]) {
                ++byte;
            }
            if (byte == fine) {
                return nullptr;
            }
            if (*byte == '>') {
                m_stato = Stato::Testo;
                ++byte;
                continue;
            }
            break;
        case Stato::TagChiusura:
            byte = static_cast<const char*>(std::memchr(byte, '>', fine - byte));
            if (byte == nullptr) {
                return nullptr;
            }
            ++byte;
            m_stato = Stato::Testo;
            continue;
        case Stato::Cdata:
            if (FineSezione(byte, fine, ']', 2)) {
                m_stato = Stato::Testo;
            }
            continue;
        case Stato::Commento:
        case Stato::CommentoSottoinsieme:
            if (FineSezione(byte, fine, '-', 2)) {
                m_stato = m_stato == Stato::Commento ? Stato::Testo : Stato::Sottoinsieme;
            }
            continue;
        case Stato::Istruzione:
        case Stato::IstruzioneSottoinsieme:
            if (FineSezione(byte, fine, '?', 1)) {
                m_stato = m_stato == Stato::Istruzione ? Stato::Testo : Stato::Sottoinsieme;
            }
            continue;
        case Stato::ValoreTag:
        case Stato::LetteraleDoctype:
        case Stato::LetteraleDichiarazione:
            // Up to the closing quote, unless the references in the value or the signs in an
            // entity's value count.
            if ((m_stato == Stato::ValoreTag && m_entita.empty()) ||
                m_stato == Stato::LetteraleDoctype ||
                (m_stato == Stato::LetteraleDichiarazione && m_dichiarata != Dichiarata::Entita)) {
                byte = static_cast<const char*>(
                    std::memchr(byte, static_cast<char>(m_virgolette), fine - byte));
                if (byte == nullptr) {
                    return nullptr;
                }
            }
            break;
        default:
            break;
        }
        if (!Carattere(static_cast<unsigned char>(*byte))) {
            return byte;
        }
        ++byte;
    }
    return nullptr;
}

bool LimiteAttributi::FineSezione(const char*& byte, const char* fine, char segno, int minimo) {
    // Only a run of the sign can lead to the end: the scan goes from one sign to the next and
    // looks at each byte after a run long enough, as any of them can be the ">".
    while (byte < fine) {
        if (m_fineVista >= minimo) {
            const char c = *byte++;
            if (c == '>') {
                return true;
            }
            m_fineVista = c == segno ? m_fineVista + 1 : 0;
            continue;
        }
        const auto* trovato = static_cast<const char*>(std::memchr(byte, segno, fine - byte));
        if (trovato == nullptr) {
            m_fineVista = 0;
            byte = fine;
            return false;
        }
        m_fineVista = trovato == byte ? m_fineVista + 1 : 1;
        byte = trovato + 1;
    }
    return false;
}

void LimiteAttributi::Inizia(unsigned char a, unsigned char b) {
    m_stato = Stato::Testo;
    // A byte order mark, or the "<" of the first markup beside a zero byte.
    if ((a == 0xFF && b == 0xFE) || (a == '<' && b == 0)) {
        m_unita = Unita::Utf16Le;
    } else if ((a == 0xFE && b == 0xFF) || (a == 0 && b == '<')) {
        m_unita = Unita::Utf16Be;
    }
}

void LimiteAttributi::RegistraEntita() {
    const QStringList parole = QString::fromStdU16String(m_testa).simplified().split(u' ');
    // The first literal of a general entity is its value; parameter entities stay in the DTD.
    if (!parole.isEmpty() && !parole.first().isEmpty() && parole.first() != u'%' &&
        parole.size() == 1) {
        m_entita.insert(parole.first().toStdU16String());
    }
    m_testa.clear();
}

bool LimiteAttributi::Supera(const QString& testo) {
    // Esamina puts the line before it.
    m_motivo = testo;
    return false;
}

bool LimiteAttributi::Carattere(char16_t c) {
    switch (m_stato) {
    case Stato::Inizio:
    case Stato::Testo:
        if (c == u'<') {
            m_stato = Stato::DopoMinore;
        }
        break;
    case Stato::DopoMinore:
        if (c == u'!') {
            m_parola.clear();
            m_stato = Stato::Marcatura;
        } else if (c == u'?') {
            m_fineVista = 0;
            m_stato = Stato::Istruzione;
        } else if (c == u'/') {
            m_stato = Stato::TagChiusura;
        } else {
            m_attributi = 0;
            m_stato = Stato::Tag;
        }
        break;
    case Stato::Marcatura:
        m_parola += c;
        m_fineVista = 0;
        if (m_parola == u"--") {
            m_stato = Stato::Commento;
        } else if (m_parola == u"[CDATA[") {
            m_stato = Stato::Cdata;
        } else if (m_parola == u"DOCTYPE") {
            m_stato = Stato::Doctype;
        } else if (!PrefissoDi(m_parola, u"[CDATA[", u"DOCTYPE") &&
                   !std::u16string_view(u"--").starts_with(m_parola)) {
            // Not XML: the parser refuses it.
            m_stato = Stato::TagChiusura;
        }
        break;
    case Stato::Commento:
    case Stato::CommentoSottoinsieme:
        if (c == u'>' && m_fineVista >= 2) {
            m_stato = m_stato == Stato::Commento ? Stato::Testo : Stato::Sottoinsieme;
        }
        m_fineVista = c == u'-' ? m_fineVista + 1 : 0;
        break;
    case Stato::Cdata:
        if (c == u'>' && m_fineVista >= 2) {
            m_stato = Stato::Testo;
        }
        m_fineVista = c == u']' ? m_fineVista + 1 : 0;
        break;
    case Stato::Istruzione:
    case Stato::IstruzioneSottoinsieme:
        if (c == u'>' && m_fineVista > 0) {
            m_stato = m_stato == Stato::Istruzione ? Stato::Testo : Stato::Sottoinsieme;
        }
        m_fineVista = c == u'?' ? 1 : 0;
        break;
    case Stato::TagChiusura:
        if (c == u'>') {
            m_stato = Stato::Testo;
        }
        break;
    case Stato::Tag:
        if (Virgolette(c)) {
            m_virgolette = c;
            m_stato = Stato::ValoreTag;
        } else if (c == u'=') {
            if (++m_attributi > MassimoPerElemento) {
                return Supera(QStringLiteral("un elemento ha più di ") +
                              QString::number(MassimoPerElemento) +
                              QStringLiteral(" attributi (dichiarazioni di namespace comprese)."));
            }
        } else if (c == u'>') {
            m_stato = Stato::Testo;
        }
        break;
    case Stato::ValoreTag:
        if (c == m_virgolette) {
            m_stato = Stato::Tag;
            m_riferimento.reset();
        } else if (c == u'&') {
            m_riferimento.emplace();
        } else if (m_riferimento && c == u';') {
            // libxml2 always expands the entities of an attribute value, nested ones included,
            // with no bound of its own: ten entities of ten references each stand for 10^10
            // characters. The entities of the internal subset are left to the text.
            if (m_entita.contains(*m_riferimento)) {
                return Supera(QStringLiteral("un valore di attributo usa un'entità della DTD "
                                             "interna."));
            }
            m_riferimento.reset();
        } else if (m_riferimento && m_riferimento->size() < 64) {
            *m_riferimento += c;
        }
        break;
    case Stato::Doctype:
        if (Virgolette(c)) {
            m_virgolette = c;
            m_stato = Stato::LetteraleDoctype;
        } else if (c == u'[') {
            m_stato = Stato::Sottoinsieme;
        } else if (c == u'>') {
            m_stato = Stato::Testo;
        }
        break;
    case Stato::LetteraleDoctype:
        if (c == m_virgolette) {
            m_stato = Stato::Doctype;
        }
        break;
    case Stato::Sottoinsieme:
        if (c == u'<') {
            m_stato = Stato::MinoreSottoinsieme;
        } else if (c == u']') {
            m_stato = Stato::DopoSottoinsieme;
        }
        break;
    case Stato::DopoSottoinsieme:
        if (c == u'>') {
            m_stato = Stato::Testo;
        }
        break;
    case Stato::MinoreSottoinsieme:
        if (c == u'!') {
            m_parola.clear();
            m_stato = Stato::ParolaDichiarazione;
        } else if (c == u'?') {
            m_fineVista = 0;
            m_stato = Stato::IstruzioneSottoinsieme;
        } else {
            m_dichiarata = Dichiarata::Altro;
            m_stato = Stato::Dichiarazione;
        }
        break;
    case Stato::ParolaDichiarazione:
        m_parola += c;
        m_fineVista = 0;
        m_segniEntita = 0;
        if (m_parola == u"--") {
            m_stato = Stato::CommentoSottoinsieme;
        } else if (m_parola == u"ATTLIST") {
            m_dichiarata = Dichiarata::Attributi;
            m_stato = Stato::Dichiarazione;
        } else if (m_parola == u"ENTITY") {
            m_dichiarata = Dichiarata::Entita;
            m_testa.clear();
            m_stato = Stato::Dichiarazione;
        } else if (!PrefissoDi(m_parola, u"ATTLIST", u"ENTITY") &&
                   !std::u16string_view(u"--").starts_with(m_parola)) {
            m_dichiarata = Dichiarata::Altro;
            m_stato = c == u'>' ? Stato::Sottoinsieme : Stato::Dichiarazione;
        }
        break;
    case Stato::Dichiarazione:
        if (m_dichiarata == Dichiarata::Entita && !Virgolette(c) && c != u'>') {
            // "ENTITY name" or "ENTITY % name" before the value.
            if (m_testa.size() < 256) {
                m_testa += c;
            }
        }
        if (Virgolette(c)) {
            if (m_dichiarata == Dichiarata::Entita) {
                RegistraEntita();
            }
            m_virgolette = c;
            m_stato = Stato::LetteraleDichiarazione;
            if (m_dichiarata == Dichiarata::Attributi && ++m_predefiniti > MassimoPredefiniti) {
                return Supera(QStringLiteral("la DTD interna dà un valore predefinito a più di ") +
                              QString::number(MassimoPredefiniti) + QStringLiteral(" attributi."));
            }
        } else if (c == u'>') {
            m_stato = Stato::Sottoinsieme;
        }
        break;
    case Stato::LetteraleDichiarazione:
        if (c == m_virgolette) {
            m_stato = Stato::Dichiarazione;
        } else if (m_dichiarata == Dichiarata::Entita && (c == u'=' || c == u'&') &&
                   ++m_segniEntita > MassimoPerElemento) {
            // Character references in the value can stand for "=": both count, so no element
            // of the entity's text can carry more attributes than an element of the file.
            return Supera(QStringLiteral("un'entità della DTD interna ha più di ") +
                          QString::number(MassimoPerElemento) +
                          QStringLiteral(" attributi o riferimenti nel suo valore."));
        }
        break;
    }
    return true;
}
