// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "format/LimiteAttributi.h"
#include "format/NodoLetto.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <exception>
#include <memory>

class ImprontaContenuto;
class VersioneFile;

struct _xmlParserCtxt;
struct _xmlSAXHandler;
struct _xmlError;
struct _xmlNode;
struct _xmlDoc;

// Parses an XML file block by block with libxml2's push parser, calling the caller's SAX
// callbacks as it goes, so that nothing of the file need be held whole: the callbacks keep
// what they want of it.
// No network, no external entities or DTDs are loaded; a text may be of any size, but the
// text that internal entities add and the nesting of elements are bounded, so a hostile file
// fails instead of exhausting memory. A prefix that nothing declares fails the read, as in
// other readers of feeds. Only regular files are read, and elements with more attributes
// than LimiteAttributi allows stop the read before the parser pays for them. Every
// failure is error 18343 on the file's path, with the reason in Italian ("riga 12: entità
// 'eacute' non definita").
class LettoreXml {
public:
    // Opens the file; throws when it cannot be read. The callbacks get the parser's context as
    // their first argument, as libxml2 gives it; Di() tells them which reader it belongs to.
    // Once the whole file is read, versione (when given) is the file as it was read.
    LettoreXml(const QString& percorso, const _xmlSAXHandler& gestori, void* proprietario,
               VersioneFile* versione = nullptr);
    // Without a file: the bytes come from Spingi, in order; nome stands for the file in
    // messages.
    struct Spinta {};
    LettoreXml(const QString& nome, const _xmlSAXHandler& gestori, void* proprietario, Spinta);
    LettoreXml(const LettoreXml&) = delete;
    LettoreXml& operator=(const LettoreXml&) = delete;
    ~LettoreXml();

    // Whether the XML library can make a parser.
    static bool Disponibile();
    // The size of the file being read (0 without one).
    qint64 Dimensione() const { return m_file.size(); }

    // Parses the next block of the file; false once the whole file has been parsed. Throws
    // when the file is not well-formed XML, goes past a bound, or a callback failed.
    bool Avanza();
    // Parses the next bytes handed in; fine with the last ones. Throws as Avanza does.
    void Spingi(const char* byte, qsizetype lunghezza, bool fine);

    // The reader whose parse a callback comes from; nullptr while the parser reads the text of
    // an entity for itself, where libxml2's own callback is the one to run.
    static LettoreXml* Di(void* contesto);
    void* Proprietario() const { return m_proprietario; }
    // The parser's context, for libxml2's own callbacks.
    void* Contesto() const;
    // The node the parser is building into.
    _xmlNode* NodoCorrente() const;
    const _xmlDoc* Documento() const;
    // The line the parser has reached.
    long Riga() const;
    // Runs a callback's work; what it throws stops the parse and comes out of Avanza.
    template <typename Lavoro> static void Protetto(void* contesto, Lavoro&& lavoro) {
        LettoreXml* lettore = Di(contesto);
        if (lettore == nullptr || lettore->m_eccezione) {
            return;
        }
        try {
            lavoro(*lettore);
        } catch (...) {
            lettore->Interrompi(std::current_exception());
        }
    }
    // Throws once an element opens below this many others.
    void ControllaProfondita(qsizetype antenati) const;
    // A node of the tree being built, to read.
    NodoLetto Nodo(const _xmlNode* nodo) { return NodoLetto(nodo, this); }

private:
    friend class NodoLetto;
    // Counts text added by entity expansion; throws when the file's allowance is spent.
    void ConsumaEspansione(qsizetype caratteri);
    [[noreturn]] void EntitaNonDefinita(const QString& nome, long riga) const;
    void Interrompi(std::exception_ptr eccezione);
    // With the reason of the failed read: the bounds on attributes, else the parser's error.
    [[noreturn]] void NonCaricabile() const;
    [[noreturn]] void NonCaricabile(const QString& motivo) const;
    static void RegistraErrore(void* contesto, _xmlError* errore);
    // The next block of the file, watched by the bounds on attributes.
    qint64 LeggiBlocco();
    // The parser, given the first inizio bytes of the block.
    void CreaContesto(const _xmlSAXHandler& gestori, int inizio);
    void Analizza(const char* byte, int lunghezza, bool fine);

    // A document that begins with the declaration of ISO-8859-1 goes to the parser in UTF-8,
    // converted here many bytes at a time; the parser's own conversion takes one at a time.
    enum class Codifica : unsigned char { DaVedere, Propria, Latino1 };
    void VediCodifica(QByteArrayView inizio);
    // What the parser is given of these bytes of the document.
    QByteArrayView PerIlParser(const char* byte, qsizetype lunghezza);

    QString m_percorso;
    Codifica m_codifica = Codifica::Propria;
    QByteArray m_utf8;
    // Read in blocks as the parser goes, never held whole.
    QFile m_file;
    QByteArray m_blocco;
    // The file as opened, and the hash of what was read of it, for the caller's versione.
    VersioneFile* m_versione = nullptr;
    std::unique_ptr<VersioneFile> m_aperto;
    std::unique_ptr<ImprontaContenuto> m_impronta;
    LimiteAttributi m_limite;
    void* m_proprietario;
    _xmlParserCtxt* m_contesto = nullptr;
    bool m_finito = false;
    qint64 m_espansioneResidua = 0;
    // What a callback threw, to be thrown again once the parser has returned.
    std::exception_ptr m_eccezione;
    // The reason of the parser's first error.
    QString m_motivo;
    bool m_spazioNonDichiarato = false;
};
