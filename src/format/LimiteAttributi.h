// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>
#include <set>
#include <string>

// Watches the bytes of an XML file on their way to the parser and stops it before an element
// with too many attributes. libxml2 checks each attribute of an element against the ones before
// it and appends it by walking the element's list, so an element with n attributes costs n
// squared: 100 000 of them take minutes. The bounds keep any file of a few megabytes to a
// fraction of a second; no real feed comes near them.
//
// The scan knows just enough of XML to tell markup from text: start tags (each "=" outside a
// quoted value is an attribute or a namespace declaration), comments, CDATA sections,
// processing instructions and the internal DTD subset, whose attribute defaults are applied to
// every element they name and whose entities are parsed as markup when used. Files in UTF-16
// are read in units of two bytes; other encodings are seen through their ASCII bytes.
class LimiteAttributi {
public:
    // Attributes and namespace declarations of one element.
    static constexpr int MassimoPerElemento = 256;
    // Attribute defaults of the whole internal DTD subset: each applies to every element it
    // names, so it is paid once per element of the file.
    static constexpr int MassimoPredefiniti = 16;

    // The next block of the file; false, with Motivo() set, once the file goes past a bound.
    bool Esamina(const char* blocco, qsizetype lunghezza);
    // Why the file was stopped, with its line: empty while it is within the bounds.
    const QString& Motivo() const { return m_motivo; }

private:
    enum class Stato {
        Inizio,
        Testo,
        DopoMinore,
        Marcatura,
        Commento,
        Cdata,
        Istruzione,
        TagChiusura,
        Tag,
        ValoreTag,
        Doctype,
        LetteraleDoctype,
        Sottoinsieme,
        DopoSottoinsieme,
        MinoreSottoinsieme,
        ParolaDichiarazione,
        Dichiarazione,
        LetteraleDichiarazione,
        CommentoSottoinsieme,
        IstruzioneSottoinsieme
    };
    enum class Dichiarata { Altro, Attributi, Entita };
    enum class Unita { Byte, Utf16Le, Utf16Be };

    // The encoding, from the first two bytes of the file.
    void Inizia(unsigned char a, unsigned char b);
    // The bytes of a file not in UTF-16: where it goes past a bound, or null.
    const char* ScorriByte(const char* byte, const char* fine);
    // Through a comment, a CDATA section or a processing instruction up to the ">" that ends it
    // after at least `minimo` of `segno` in a row; true once past it.
    bool FineSezione(const char*& byte, const char* fine, char segno, int minimo);
    // One character of the file, lines aside; false when it goes past a bound.
    bool Carattere(char16_t c);
    bool Supera(const QString& testo);
    // The name of the entity whose value starts now.
    void RegistraEntita();

    Stato m_stato = Stato::Inizio;
    Unita m_unita = Unita::Byte;
    // The first byte of a UTF-16 unit split between two blocks, or of the file while its
    // encoding is not known.
    int m_byteSospeso = -1;
    qint64 m_riga = 1;
    char16_t m_virgolette = 0;
    // Dashes, brackets or the question mark just before, to find where a section ends.
    int m_fineVista = 0;
    std::u16string m_parola;
    Dichiarata m_dichiarata = Dichiarata::Altro;
    int m_attributi = 0;
    int m_segniEntita = 0;
    // General entities of the internal subset, what precedes the value of the one being
    // declared, and the reference being read in an attribute value.
    std::set<std::u16string> m_entita;
    std::u16string m_testa;
    std::optional<std::u16string> m_riferimento;
    int m_predefiniti = 0;
    QString m_motivo;
};
