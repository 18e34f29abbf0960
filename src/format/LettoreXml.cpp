// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/LettoreXml.h"

#include "platform/SistemaFile.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QFile>

#include <libxml/xmlreader.h>

#include <cstring>
#include <limits>

namespace {

// Nothing from the network, no DTD loading, no entity substitution by the parser, which also
// keeps its own bounds on entity nesting and loops; errors are not printed. Texts may be of any
// size: what the editor writes it must read back.
constexpr int OpzioniLettura =
    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE;

// Internal entities may add this much text beyond the size of the file itself.
constexpr qint64 EspansioneConsentita = 1024 * 1024;

// Deeper than any feed; the parser's own bound is higher once texts may be of any size.
constexpr int ProfonditaMassima = 256;

void IgnoraMessaggio(void*, const char*, ...) {}

// The file is closed by its owner.
int LasciaAperto(void*) {
    return 0;
}

QString Riga(long riga) {
    return QStringLiteral("riga ") + QString::number(riga) + QStringLiteral(": ");
}

QString Testo(const char* testo) {
    return QString::fromUtf8(testo != nullptr ? testo : "");
}

// The parser's error in the program's words.
QString Motivo(const xmlError& errore) {
    const QString riga = Riga(errore.line);
    switch (errore.code) {
    case XML_ERR_UNDECLARED_ENTITY:
    case XML_WAR_UNDECLARED_ENTITY:
        return riga + QStringLiteral("entità '") + Testo(errore.str1) +
               QStringLiteral("' non definita");
    case XML_ERR_ENTITY_LOOP:
        return riga + QStringLiteral("entità che rimanda a se stessa");
    case XML_ERR_UNSUPPORTED_ENCODING:
    case XML_ERR_UNKNOWN_ENCODING:
        return QStringLiteral("codifica ") + Testo(errore.str1) + QStringLiteral(" non supportata");
    case XML_ERR_INVALID_CHAR:
    case XML_ERR_INVALID_ENCODING:
        return riga + QStringLiteral("carattere non valido");
    case XML_ERR_DOCUMENT_EMPTY:
        return riga + QStringLiteral("manca l'elemento principale");
    case XML_ERR_DOCUMENT_END:
        // Also what the parser says of a file that stops before its elements are closed.
        return riga + QStringLiteral("documento incompleto o con altro testo dopo l'elemento "
                                     "principale");
    case XML_ERR_TAG_NAME_MISMATCH:
        return riga + QStringLiteral("chiusura di '") + Testo(errore.str1) +
               QStringLiteral("' mancante");
    case XML_ERR_TAG_NOT_FINISHED:
        return riga + QStringLiteral("documento interrotto prima della fine");
    default:
        return riga + QStringLiteral("XML non ben formato");
    }
}

// The parser has no reader for UTF-32: its marks, or "<" in four bytes, as the file begins.
bool Utf32(const QByteArray& inizio) {
    return inizio.startsWith(QByteArray("\x00\x00\xfe\xff", 4)) ||
           inizio.startsWith(QByteArray("\xff\xfe\x00\x00", 4)) ||
           inizio.startsWith(QByteArray("\x00\x00\x00<", 4)) ||
           inizio.startsWith(QByteArray("<\x00\x00\x00", 4));
}

} // namespace

LettoreXml::LettoreXml(const QString& percorso) : m_percorso(percorso), m_file(percorso) {
    // Checked before opening: opening a FIFO waits for a writer that may never come.
    const QString tipo = SistemaFile::TipoNonRegolare(percorso);
    if (!tipo.isEmpty()) {
        NonCaricabile(TabellaErrori::MotivoNonLetto(tipo));
    }
    if (!m_file.open(QIODevice::ReadOnly)) {
        NonCaricabile(m_file.exists() ? QStringLiteral("il file non si può leggere")
                                      : QStringLiteral("il file non esiste"));
    }
    const qint64 dimensione = m_file.size();
    if (dimensione == 0) {
        NonCaricabile(QStringLiteral("il file è vuoto"));
    }
    if (dimensione > std::numeric_limits<int>::max()) {
        NonCaricabile(QStringLiteral("il file supera i 2 GB"));
    }
    if (Utf32(m_file.peek(4))) {
        NonCaricabile(QStringLiteral("codifica UTF-32 non supportata"));
    }
    m_espansioneResidua = EspansioneConsentita + dimensione;
    // Encoding failures are reported outside the reader's handler, some while it is created.
    xmlSetGenericErrorFunc(nullptr, IgnoraMessaggio);
    m_lettore = xmlReaderForIO(LeggiBlocco, LasciaAperto, this, nullptr, nullptr, OpzioniLettura);
    if (m_lettore == nullptr) {
        NonCaricabile();
    }
    xmlTextReaderSetStructuredErrorHandler(m_lettore, RegistraErrore, this);
}

LettoreXml::~LettoreXml() {
    xmlFreeTextReader(m_lettore);
}

void LettoreXml::RegistraErrore(void* lettore, xmlError* errore) {
    auto* proprio = static_cast<LettoreXml*>(lettore);
    if (errore != nullptr && errore->level >= XML_ERR_ERROR && proprio->m_motivo.isEmpty()) {
        proprio->m_motivo = Motivo(*errore);
    }
}

bool LettoreXml::Prossimo(bool commenti) {
    for (;;) {
        const int esito = xmlTextReaderRead(m_lettore);
        if (esito < 0) {
            NonCaricabile();
        }
        if (esito == 0) {
            return false;
        }
        const int tipo = xmlTextReaderNodeType(m_lettore);
        if (tipo == XML_READER_TYPE_ELEMENT && Profondita() > ProfonditaMassima) {
            NonCaricabile(Riga(xmlGetLineNo(xmlTextReaderCurrentNode(m_lettore))) +
                          QStringLiteral("elementi annidati oltre ") +
                          QString::number(ProfonditaMassima) + QStringLiteral(" livelli"));
        }
        if (tipo == XML_READER_TYPE_ELEMENT || (commenti && tipo == XML_READER_TYPE_COMMENT)) {
            return true;
        }
    }
}

bool LettoreXml::ProssimoElemento() {
    return Prossimo(false);
}

bool LettoreXml::ProssimoNodo() {
    return Prossimo(true);
}

bool LettoreXml::ECommento() const {
    return xmlTextReaderNodeType(m_lettore) == XML_READER_TYPE_COMMENT;
}

int LettoreXml::Profondita() const {
    return xmlTextReaderDepth(m_lettore);
}

bool LettoreXml::NomeE(const char* nome) const {
    const xmlChar* proprio = xmlTextReaderConstName(m_lettore);
    return proprio != nullptr && std::strcmp(reinterpret_cast<const char*>(proprio), nome) == 0;
}

NodoLetto LettoreXml::Espandi() {
    const xmlNode* nodo = xmlTextReaderExpand(m_lettore);
    if (nodo == nullptr) {
        NonCaricabile();
    }
    return NodoLetto(nodo, this);
}

NodoLetto LettoreXml::Apertura() {
    const xmlNode* nodo = xmlTextReaderCurrentNode(m_lettore);
    if (nodo == nullptr) {
        NonCaricabile();
    }
    return NodoLetto(nodo, this);
}

void LettoreXml::ConsumaEspansione(qsizetype caratteri) {
    m_espansioneResidua -= caratteri;
    if (m_espansioneResidua < 0) {
        NonCaricabile(QStringLiteral("il testo che le entità aggiungono supera di oltre 1 MB "
                                     "la dimensione del file"));
    }
}

void LettoreXml::EntitaNonDefinita(const QString& nome, long riga) const {
    NonCaricabile(Riga(riga) + QStringLiteral("entità '") + nome +
                  QStringLiteral("' non definita"));
}

int LettoreXml::LeggiBlocco(void* lettore, char* blocco, int lunghezza) {
    auto* proprio = static_cast<LettoreXml*>(lettore);
    const qint64 letti = proprio->m_file.read(blocco, lunghezza);
    if (letti > 0 && !proprio->m_limite.Esamina(blocco, letti)) {
        return -1;
    }
    return static_cast<int>(letti);
}

void LettoreXml::NonCaricabile() const {
    if (!m_limite.Motivo().isEmpty()) {
        NonCaricabile(m_limite.Motivo());
    }
    NonCaricabile(m_motivo.isEmpty() ? QStringLiteral("XML non ben formato") : m_motivo);
}

void LettoreXml::NonCaricabile(const QString& motivo) const {
    throw QzErrore(TabellaErrori::DocumentoNonCaricabile,
                   TabellaErrori::TestoDocumentoNonCaricabile(m_percorso), motivo);
}
