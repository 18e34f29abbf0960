// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/LettoreXml.h"

#include "platform/ImprontaContenuto.h"
#include "platform/SistemaFile.h"
#include "platform/VersioneFile.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QFile>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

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

// Blocks of this size keep few nodes alive at a time and few calls into the parser.
constexpr qint64 DimensioneBlocco = 8 * 1024;

void IgnoraMessaggio(void*, const char*, ...) {}

QString PrefissoRiga(long riga) {
    return QStringLiteral("riga ") + QString::number(riga) + QStringLiteral(": ");
}

QString Testo(const char* testo) {
    return QString::fromUtf8(testo != nullptr ? testo : "");
}

// The parser's error in the program's words.
QString Motivo(const xmlError& errore) {
    const QString riga = PrefissoRiga(errore.line);
    switch (errore.code) {
    case XML_NS_ERR_UNDEFINED_NAMESPACE:
        return riga + QStringLiteral("prefisso '") + Testo(errore.str1) +
               QStringLiteral("' non dichiarato");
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

// The declaration the program's own saves in ISO-8859-1 begin with.
constexpr std::string_view DichiarazioneLatino1 = R"(<?xml version="1.0" encoding="ISO-8859-1"?>)";

// ISO-8859-1 as UTF-8, into uscita; runs of ASCII are copied eight bytes at a time.
void DaLatino1(const char* byte, qsizetype lunghezza, QByteArray& uscita) {
    uscita.resize(2 * lunghezza);
    char* scritto = uscita.data();
    const char* const fine = byte + lunghezza;
    constexpr std::uint64_t Alti = 0x8080808080808080U;
    while (byte < fine) {
        std::uint64_t otto = 0;
        if (fine - byte >= 8 && (std::memcpy(&otto, byte, 8), (otto & Alti) == 0)) {
            std::memcpy(scritto, byte, 8);
            byte += 8;
            scritto += 8;
            continue;
        }
        const auto c = static_cast<unsigned char>(*byte++);
        if (c < 0x80) {
            *scritto++ = static_cast<char>(c);
        } else {
            *scritto++ = static_cast<char>(0xC0 | (c >> 6));
            *scritto++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    uscita.truncate(scritto - uscita.constData());
}

} // namespace

LettoreXml::LettoreXml(const QString& percorso, const xmlSAXHandler& gestori, void* proprietario,
                       VersioneFile* versione)
    : m_percorso(percorso), m_file(percorso), m_versione(versione), m_proprietario(proprietario) {
    // The kind is that of the file opened: a FIFO put at the path after any check of it would
    // otherwise wait for a writer that may never come.
    QString tipo;
    if (!SistemaFile::ApriInLettura(percorso, m_file, tipo)) {
        if (!tipo.isEmpty()) {
            NonCaricabile(TabellaErrori::MotivoNonLetto(tipo));
        }
        NonCaricabile(errno == ENOENT ? QStringLiteral("il file non esiste")
                                      : QStringLiteral("il file non si può leggere"));
    }
    if (m_versione != nullptr) {
        // Before any byte is read: a change made while the file is read shows as a change.
        m_aperto = std::make_unique<VersioneFile>(VersioneFile::DiDescrittore(m_file.handle()));
        m_impronta = std::make_unique<ImprontaContenuto>();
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
    // The parser tells the encoding from the first bytes it is given.
    m_blocco.resize(4);
    const auto inizio = static_cast<int>(LeggiBlocco());
    CreaContesto(gestori, inizio);
    m_codifica = Codifica::DaVedere;
    VediCodifica(QByteArray(m_blocco.constData(), inizio) +
                 m_file.peek(static_cast<qint64>(DichiarazioneLatino1.size()) - inizio));
    m_blocco.resize(DimensioneBlocco);
}

LettoreXml::LettoreXml(const QString& nome, const xmlSAXHandler& gestori, void* proprietario,
                       Spinta)
    : m_percorso(nome), m_codifica(Codifica::DaVedere), m_proprietario(proprietario) {
    m_espansioneResidua = EspansioneConsentita;
    CreaContesto(gestori, 0);
}

void LettoreXml::VediCodifica(QByteArrayView inizio) {
    if (m_codifica != Codifica::DaVedere) {
        return;
    }
    m_codifica =
        inizio.startsWith(QByteArrayView(DichiarazioneLatino1.data(),
                                         static_cast<qsizetype>(DichiarazioneLatino1.size())))
            ? Codifica::Latino1
            : Codifica::Propria;
    if (m_codifica == Codifica::Latino1) {
        // What comes is UTF-8, whatever the declaration says.
        xmlCtxtUseOptions(m_contesto, OpzioniLettura | XML_PARSE_IGNORE_ENC);
    }
}

QByteArrayView LettoreXml::PerIlParser(const char* byte, qsizetype lunghezza) {
    if (m_codifica != Codifica::Latino1) {
        return {byte, lunghezza};
    }
    DaLatino1(byte, lunghezza, m_utf8);
    return m_utf8;
}

void LettoreXml::CreaContesto(const xmlSAXHandler& gestori, int inizio) {
    // Encoding failures are reported outside the parser's handler, some while it is created.
    xmlSetGenericErrorFunc(nullptr, IgnoraMessaggio);
    xmlSAXHandler propri = gestori;
    propri.initialized = XML_SAX2_MAGIC;
    propri.serror = RegistraErrore;
    m_contesto = xmlCreatePushParserCtxt(
        &propri, nullptr, inizio > 0 ? m_blocco.constData() : nullptr, inizio, nullptr);
    if (m_contesto == nullptr) {
        NonCaricabile();
    }
    xmlCtxtUseOptions(m_contesto, OpzioniLettura);
    m_contesto->_private = this;
    m_contesto->linenumbers = 1;
}

void LettoreXml::Spingi(const char* byte, qsizetype lunghezza, bool fine) {
    if (m_finito) {
        return;
    }
    if (lunghezza > 0 && !m_limite.Esamina(byte, lunghezza)) {
        NonCaricabile(m_limite.Motivo());
    }
    m_espansioneResidua += lunghezza;
    m_finito = fine;
    if (lunghezza > 0 || fine) {
        VediCodifica(QByteArrayView(byte, lunghezza));
    }
    // In pieces the parser's int can hold, also once made UTF-8.
    constexpr qsizetype Massimo = 1 << 29;
    do {
        const qsizetype pezzo = std::min(lunghezza, Massimo);
        const bool ultimo = fine && pezzo == lunghezza;
        const QByteArrayView dati = PerIlParser(byte, pezzo);
        Analizza(dati.data(), static_cast<int>(dati.size()), ultimo);
        byte += pezzo;
        lunghezza -= pezzo;
    } while (lunghezza > 0);
}

void LettoreXml::Analizza(const char* byte, int lunghezza, bool fine) {
    const int esito = xmlParseChunk(m_contesto, byte, lunghezza, fine ? 1 : 0);
    if (m_eccezione) {
        std::rethrow_exception(m_eccezione);
    }
    if (esito != 0 || m_contesto->wellFormed == 0 || m_spazioNonDichiarato) {
        NonCaricabile();
    }
}

LettoreXml::~LettoreXml() {
    if (m_contesto != nullptr) {
        xmlFreeDoc(m_contesto->myDoc);
        xmlFreeParserCtxt(m_contesto);
    }
}

bool LettoreXml::Disponibile() {
    xmlParserCtxt* contesto = xmlNewParserCtxt();
    xmlFreeParserCtxt(contesto);
    return contesto != nullptr;
}

LettoreXml* LettoreXml::Di(void* contesto) {
    auto* proprio = static_cast<LettoreXml*>(static_cast<xmlParserCtxt*>(contesto)->_private);
    return proprio != nullptr && proprio->m_contesto == contesto ? proprio : nullptr;
}

void* LettoreXml::Contesto() const {
    return m_contesto;
}

xmlNode* LettoreXml::NodoCorrente() const {
    return m_contesto->node;
}

const xmlDoc* LettoreXml::Documento() const {
    return m_contesto->myDoc;
}

long LettoreXml::Riga() const {
    return m_contesto->input != nullptr ? m_contesto->input->line : 0;
}

void LettoreXml::RegistraErrore(void* contesto, xmlError* errore) {
    // Also from the parser of an entity's text, which shares the reader's context data.
    auto* proprio = contesto != nullptr
                        ? static_cast<LettoreXml*>(static_cast<xmlParserCtxt*>(contesto)->_private)
                        : nullptr;
    if (proprio == nullptr || errore == nullptr || errore->level < XML_ERR_ERROR) {
        return;
    }
    // A name with a prefix that nothing declares: the file is no XML with namespaces, which
    // feeds are, and a save could not write it so that other readers take it.
    if (errore->domain == XML_FROM_NAMESPACE && errore->code == XML_NS_ERR_UNDEFINED_NAMESPACE &&
        !proprio->m_spazioNonDichiarato) {
        proprio->m_spazioNonDichiarato = true;
        proprio->m_motivo = Motivo(*errore);
    }
    if (proprio->m_motivo.isEmpty()) {
        proprio->m_motivo = Motivo(*errore);
    }
}

qint64 LettoreXml::LeggiBlocco() {
    const qint64 letti = m_file.read(m_blocco.data(), m_blocco.size());
    if (letti < 0) {
        NonCaricabile(QStringLiteral("il file non si può leggere"));
    }
    if (letti > 0 && !m_limite.Esamina(m_blocco.constData(), letti)) {
        NonCaricabile(m_limite.Motivo());
    }
    if (m_impronta) {
        m_impronta->Aggiungi(m_blocco.constData(), letti);
    }
    return letti;
}

bool LettoreXml::Avanza() {
    if (m_finito) {
        return false;
    }
    const qint64 letti = LeggiBlocco();
    m_finito = letti == 0;
    const QByteArrayView dati = PerIlParser(m_blocco.constData(), letti);
    Analizza(dati.data(), static_cast<int>(dati.size()), m_finito);
    if (m_finito && m_versione != nullptr) {
        *m_versione = *m_aperto;
        m_versione->ImpostaImpronta(m_impronta->Valore());
    }
    return !m_finito;
}

void LettoreXml::Interrompi(std::exception_ptr eccezione) {
    m_eccezione = std::move(eccezione);
    xmlStopParser(m_contesto);
}

void LettoreXml::ControllaProfondita(qsizetype antenati) const {
    if (antenati > ProfonditaMassima) {
        NonCaricabile(PrefissoRiga(Riga()) + QStringLiteral("elementi annidati oltre ") +
                      QString::number(ProfonditaMassima) + QStringLiteral(" livelli"));
    }
}

void LettoreXml::ConsumaEspansione(qsizetype caratteri) {
    m_espansioneResidua -= caratteri;
    if (m_espansioneResidua < 0) {
        NonCaricabile(QStringLiteral("il testo che le entità aggiungono supera di oltre 1 MB "
                                     "la dimensione del file"));
    }
}

void LettoreXml::EntitaNonDefinita(const QString& nome, long riga) const {
    NonCaricabile(PrefissoRiga(riga) + QStringLiteral("entità '") + nome +
                  QStringLiteral("' non definita"));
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
