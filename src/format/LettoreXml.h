// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "format/LimiteAttributi.h"
#include "format/NodoLetto.h"

#include <QFile>
#include <QString>

struct _xmlTextReader;
struct _xmlError;

// Walks an XML file element by element without holding its whole tree: each element can be
// expanded on its own. No network, no external entities or DTDs are loaded; a text may be of
// any size, but the text that internal entities add and the nesting of elements are bounded,
// so a hostile file fails instead of exhausting memory. Only regular files are read, and
// elements with more attributes than LimiteAttributi allows stop the read before the parser
// pays for them. Every failure is error 18343 on the file's path, with the reason in Italian
// ("riga 12: entità 'eacute' non definita").
class LettoreXml {
public:
    // Opens the file; throws when it cannot be read.
    explicit LettoreXml(const QString& percorso);
    LettoreXml(const LettoreXml&) = delete;
    LettoreXml& operator=(const LettoreXml&) = delete;
    ~LettoreXml();

    // Moves to the start of the next element in document order; false at the end of the
    // document. Throws when the file is not well-formed XML.
    bool ProssimoElemento();
    // The same, stopping at comments too.
    bool ProssimoNodo();
    bool ECommento() const;
    // 0 for the root element.
    int Profondita() const;
    // Whether the element's name, as written with any prefix, is nome.
    bool NomeE(const char* nome) const;
    // The current element with all its content, valid until the next move.
    NodoLetto Espandi();
    // The current element's name, namespace declarations and attributes without its content,
    // valid until the next move.
    NodoLetto Apertura();

private:
    friend class NodoLetto;
    // Counts text added by entity expansion; throws when the file's allowance is spent.
    void ConsumaEspansione(qsizetype caratteri);
    [[noreturn]] void EntitaNonDefinita(const QString& nome, long riga) const;
    // The parser's pull of the next block of the file; -1 when it cannot be read or goes past
    // the bounds on attributes.
    static int LeggiBlocco(void* lettore, char* blocco, int lunghezza);
    // With the reason of the failed read: the bounds on attributes, else the parser's error.
    [[noreturn]] void NonCaricabile() const;
    [[noreturn]] void NonCaricabile(const QString& motivo) const;
    static void RegistraErrore(void* lettore, _xmlError* errore);
    bool Prossimo(bool commenti);

    QString m_percorso;
    // Read by the parser in blocks as it goes, never held whole.
    QFile m_file;
    LimiteAttributi m_limite;
    _xmlTextReader* m_lettore = nullptr;
    qint64 m_espansioneResidua = 0;
    // The reason of the parser's first error.
    QString m_motivo;
};
