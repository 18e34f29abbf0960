// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QStringView>

#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

struct NodoConservato;

// Writes XML straight as the bytes of a file in ISO-8859-1 or in UTF-8, escaped as the XML
// library writes a tree in that encoding. Texts leave out the characters that XML cannot hold
// (TestoScritto::UnitaAmmesse); in ISO-8859-1 characters beyond it become decimal references,
// also in CDATA sections, which are closed around them; a name, a comment or an instruction
// that holds one throws NonLatino1, since no reference can stand there. The bytes gather in a
// block that goes to scarica when full and on Scarica.
class ScritturaXml {
public:
    using Destinazione = std::function<void(const char* byte, qsizetype lunghezza)>;
    struct NonLatino1 {};

    explicit ScritturaXml(Destinazione scarica, bool utf8 = false);
    ScritturaXml(const ScritturaXml&) = delete;
    ScritturaXml& operator=(const ScritturaXml&) = delete;

    // Bytes that are already the file's: markup, or what the library wrote itself.
    void Byte(std::string_view byte) {
        if (static_cast<qsizetype>(byte.size()) <= m_fine - m_libero) {
            std::memcpy(m_libero, byte.data(), byte.size());
            m_libero += byte.size();
        } else {
            ByteOltre(byte);
        }
    }
    void Byte(const char* byte, qsizetype lunghezza) {
        Byte(std::string_view(byte, static_cast<std::size_t>(lunghezza)));
    }

    // "<nome": the start of an element, to be ended with one of the Fine... below.
    void Inizio(std::string_view nome);
    // An attribute of the element started: ' nome="valore"'.
    void Attributo(std::string_view nome, QStringView valore);
    // The element holds the text and ends; with nothing of the text left it is empty ("/>"),
    // as an element whose text node was never made.
    void FineConTesto(std::string_view nome, QStringView testo);
    // The element holds one CDATA section, also when empty, and ends. A "]]>" of the text is
    // split between two sections. The text must be one a section can carry
    // (TestoScritto::InCDATA).
    void FineConCDATA(std::string_view nome, QStringView testo);

    // A kept node and everything below it.
    void Nodo(const NodoConservato& nodo);
    // The namespace declarations and the attributes of a kept element, after its name; an
    // attribute named tranne (without namespace) is left out.
    void Apertura(const NodoConservato& elemento, const char* tranne = nullptr) {
        Dichiarazioni(elemento);
        Attributi(elemento, tranne);
    }
    void Dichiarazioni(const NodoConservato& elemento);
    void Attributi(const NodoConservato& elemento, const char* tranne = nullptr);
    // A name as the file holds it (UTF-8).
    void Nome(QByteArrayView nome);
    void Testo(QStringView testo) { Caratteri(testo, Modo::Testo); }
    // One CDATA section, or several around the characters the encoding cannot carry.
    void Cdata(QStringView testo);
    // The same for a text in UTF-8, as the kept nodes hold it.
    void Cdata(QByteArrayView utf8);

    // Hands on what has gathered.
    void Scarica();

private:
    enum class Modo { Testo, Valore, CDATA, Grezzo };
    // Bytes that do not fit in what is left of the block.
    void ByteOltre(std::string_view byte);
    // parentesi: the "]" written just before, in a CDATA section.
    void Caratteri(QStringView testo, Modo modo, int parentesi = 0);
    // The same from UTF-8, written without a conversion to UTF-16 first: what the kept nodes
    // hold is most of a podcast.
    void Caratteri(QByteArrayView utf8, Modo modo);
    // Hands passo(i, fine) the stretches of a text of totale units that the block has room
    // for, each unit taking up to its largest form; passo writes the units from i on up to
    // fine at least, moving i on, and tells whether to go on.
    template <typename Passo> void InBlocchi(qsizetype totale, Passo passo);
    // An ASCII character as the place writes it.
    void Ascii(char c, Modo modo, int& parentesi);
    void Riferimento(char32_t codice);
    void Utf8(char32_t codice);
    // Room for at least this many bytes in the block.
    void Spazio(qsizetype byte) {
        if (m_fine - m_libero < byte) {
            Scarica();
        }
    }

    Destinazione m_scarica;
    bool m_utf8;
    std::vector<char> m_blocco;
    char* m_libero;
    char* m_fine;
};
