// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/LimiteAttributi.h"

#include <QStringList>

#include <cstring>

namespace {

bool Virgolette(char16_t c) {
    return c == u'"' || c == u'\'';
}

// Whether the word read so far can still become one of the two, or is one of them.
bool PrefissoDi(const std::u16string& parola, std::u16string_view a, std::u16string_view b) {
    return a.starts_with(parola) || b.starts_with(parola);
}

} // namespace

bool LimiteAttributi::Esamina(const char* blocco, qsizetype lunghezza) {
    if (!m_motivo.isEmpty()) {
        return false;
    }
    if (m_stato == Stato::Inizio) {
        Inizia(blocco, lunghezza);
    }
    const auto* byte = reinterpret_cast<const unsigned char*>(blocco);
    if (m_unita == Unita::Byte) {
        for (qsizetype i = 0; i < lunghezza; ++i) {
            i += Salta(blocco + i, lunghezza - i);
            if (i < lunghezza && !Carattere(byte[i])) {
                return false;
            }
        }
        return true;
    }
    for (qsizetype i = 0; i < lunghezza; ++i) {
        if (m_byteSospeso < 0) {
            m_byteSospeso = byte[i];
            continue;
        }
        const auto primo = static_cast<char16_t>(m_byteSospeso);
        const char16_t secondo = byte[i];
        m_byteSospeso = -1;
        const char16_t c = m_unita == Unita::Utf16Le ? static_cast<char16_t>(primo | secondo << 8)
                                                     : static_cast<char16_t>(primo << 8 | secondo);
        if (!Carattere(c)) {
            return false;
        }
    }
    return true;
}

qsizetype LimiteAttributi::Salta(const char* byte, qsizetype lunghezza) {
    // Text, CDATA sections, comments, quoted values and end tags make up nearly the whole file,
    // and in them only one character does more than count lines or a run before it: the scan
    // goes straight to that one, as Carattere would have gone byte by byte.
    char atteso = 0;
    char contato = 0;
    switch (m_stato) {
    case Stato::Testo:
        atteso = '<';
        break;
    case Stato::Cdata:
        atteso = '>';
        contato = ']';
        break;
    case Stato::Commento:
    case Stato::CommentoSottoinsieme:
        atteso = '>';
        contato = '-';
        break;
    case Stato::ValoreTag:
    case Stato::LetteraleDoctype:
    case Stato::LetteraleDichiarazione:
        if ((m_dichiarata == Dichiarata::Entita && m_stato == Stato::LetteraleDichiarazione) ||
            (m_stato == Stato::ValoreTag && !m_entita.empty())) {
            return 0;
        }
        atteso = static_cast<char>(m_virgolette);
        break;
    case Stato::TagChiusura:
        atteso = '>';
        break;
    case Stato::Tag: {
        // Names and blanks, up to a quote, an "=" or the end of the tag.
        qsizetype saltati = 0;
        for (; saltati < lunghezza; ++saltati) {
            const char c = byte[saltati];
            if (c == '"' || c == '\'' || c == '=' || c == '>') {
                break;
            }
            m_riga += c == '\n' ? 1 : 0;
        }
        return saltati;
    }
    default:
        return 0;
    }
    const char* trovato = static_cast<const char*>(std::memchr(byte, atteso, lunghezza));
    const qsizetype saltati = trovato == nullptr ? lunghezza : trovato - byte;
    // Lines are tens of bytes long: a search for each is cheaper than a look at every byte.
    for (const char* riga = byte;
         (riga = static_cast<const char*>(std::memchr(riga, '\n', byte + saltati - riga))) !=
         nullptr;
         ++riga) {
        ++m_riga;
    }
    if (contato != 0) {
        // The run of dashes or brackets right before the next character.
        qsizetype corsa = 0;
        while (corsa < saltati && byte[saltati - 1 - corsa] == contato) {
            ++corsa;
        }
        m_fineVista =
            corsa == saltati ? m_fineVista + static_cast<int>(corsa) : static_cast<int>(corsa);
    }
    return saltati;
}

void LimiteAttributi::Inizia(const char* blocco, qsizetype lunghezza) {
    m_stato = Stato::Testo;
    if (lunghezza < 2) {
        return;
    }
    const auto a = static_cast<unsigned char>(blocco[0]);
    const auto b = static_cast<unsigned char>(blocco[1]);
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
    m_motivo = QStringLiteral("riga ") + QString::number(m_riga) + QStringLiteral(": ") + testo;
    return false;
}

bool LimiteAttributi::Carattere(char16_t c) {
    if (c == u'\n') {
        ++m_riga;
    }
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
