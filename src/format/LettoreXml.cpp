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
// keeps its own bounds on entity nesting and loops; errors are not printed.
constexpr int OpzioniLettura = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// Internal entities may add this much text beyond the size of the file itself.
constexpr qint64 EspansioneConsentita = 1024 * 1024;

// Keep the parser's messages off the console; the reader's own result reports the failure.
void IgnoraErrore(void*, xmlErrorPtr) {}
void IgnoraMessaggio(void*, const char*, ...) {}

// The file is closed by its owner.
int LasciaAperto(void*) {
    return 0;
}

} // namespace

LettoreXml::LettoreXml(const QString& percorso) : m_percorso(percorso), m_file(percorso) {
    // Checked before opening: opening a FIFO waits for a writer that may never come.
    const QString tipo = SistemaFile::TipoNonRegolare(percorso);
    if (!tipo.isEmpty()) {
        NonCaricabile(TabellaErrori::MotivoNonLetto(tipo));
    }
    if (!m_file.open(QIODevice::ReadOnly)) {
        NonCaricabile();
    }
    const qint64 dimensione = m_file.size();
    if (dimensione == 0 || dimensione > std::numeric_limits<int>::max()) {
        NonCaricabile();
    }
    m_espansioneResidua = EspansioneConsentita + dimensione;
    // Encoding failures are reported outside the reader's handler, some while it is created.
    xmlSetGenericErrorFunc(nullptr, IgnoraMessaggio);
    m_lettore = xmlReaderForIO(LeggiBlocco, LasciaAperto, this, nullptr, nullptr, OpzioniLettura);
    if (m_lettore == nullptr) {
        NonCaricabile();
    }
    xmlTextReaderSetStructuredErrorHandler(m_lettore, IgnoraErrore, nullptr);
}

LettoreXml::~LettoreXml() {
    xmlFreeTextReader(m_lettore);
}

bool LettoreXml::ProssimoElemento() {
    for (;;) {
        const int esito = xmlTextReaderRead(m_lettore);
        if (esito < 0) {
            NonCaricabile();
        }
        if (esito == 0) {
            return false;
        }
        if (xmlTextReaderNodeType(m_lettore) == XML_READER_TYPE_ELEMENT) {
            return true;
        }
    }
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
        NonCaricabile();
    }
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
    NonCaricabile(m_limite.Motivo());
}

void LettoreXml::NonCaricabile(const QString& motivo) const {
    throw QzErrore(TabellaErrori::DocumentoNonCaricabile,
                   TabellaErrori::TestoDocumentoNonCaricabile(m_percorso), motivo);
}
