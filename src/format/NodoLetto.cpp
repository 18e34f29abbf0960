// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/NodoLetto.h"
#include "util/Testo.h"

#include "format/LettoreXml.h"

#include <libxml/HTMLparser.h>
#include <libxml/entities.h>
#include <libxml/tree.h>

#include <cstring>
#include <vector>

namespace {

const xmlNode* PrimoElemento(const xmlNode* nodo) {
    while (nodo != nullptr && nodo->type != XML_ELEMENT_NODE) {
        nodo = nodo->next;
    }
    return nodo;
}

bool Bianco(const xmlNode* nodo) {
    return nodo->type == XML_TEXT_NODE && xmlIsBlankNode(nodo);
}

bool NonTesto(const xmlNode* nodo) {
    return nodo->type == XML_COMMENT_NODE || nodo->type == XML_PI_NODE;
}

// The children of an element that make its text: with CDATA or elements among them, the
// white-space text (and the comments) at either end is indentation.
std::vector<const xmlNode*> PartiDelTesto(const xmlNode* elemento) {
    std::vector<const xmlNode*> parti;
    bool indentato = false;
    for (const xmlNode* figlio = elemento->children; figlio != nullptr; figlio = figlio->next) {
        parti.push_back(figlio);
        indentato =
            indentato || figlio->type == XML_CDATA_SECTION_NODE || figlio->type == XML_ELEMENT_NODE;
    }
    if (indentato) {
        const auto margine = [](const xmlNode* nodo) { return Bianco(nodo) || NonTesto(nodo); };
        while (!parti.empty() && margine(parti.back())) {
            parti.pop_back();
        }
        std::size_t inizio = 0;
        while (inizio < parti.size() && margine(parti.at(inizio))) {
            ++inizio;
        }
        parti.erase(parti.begin(), parti.begin() + static_cast<std::ptrdiff_t>(inizio));
    }
    return parti;
}

// A document that names an external DTD, which is never loaded.
bool DtdEsterna(const xmlDoc* documento) {
    const xmlDtd* dtd = documento != nullptr ? documento->intSubset : nullptr;
    return dtd != nullptr && (dtd->ExternalID != nullptr || dtd->SystemID != nullptr);
}

} // namespace

bool NodoLetto::EElemento(const char* nome) const {
    return m_nodo->type == XML_ELEMENT_NODE &&
           (m_nodo->ns == nullptr || m_nodo->ns->prefix == nullptr) &&
           std::strcmp(reinterpret_cast<const char*>(m_nodo->name), nome) == 0;
}

NodoLetto NodoLetto::PrimoFiglio() const {
    return NodoLetto(PrimoElemento(m_nodo->children), m_lettore);
}

NodoLetto NodoLetto::Successivo() const {
    return NodoLetto(PrimoElemento(m_nodo->next), m_lettore);
}

std::optional<QString> NodoLetto::Attributo(const char* nome) const {
    for (const xmlAttr* attributo = m_nodo->properties; attributo != nullptr;
         attributo = attributo->next) {
        if (attributo->ns == nullptr &&
            std::strcmp(reinterpret_cast<const char*>(attributo->name), nome) == 0) {
            QByteArray valore;
            for (const xmlNode* parte = attributo->children; parte != nullptr;
                 parte = parte->next) {
                Raccogli(parte, valore, false);
            }
            return ::Testo::DaUtf8(valore);
        }
    }
    return std::nullopt;
}

QString NodoLetto::Testo() const {
    QByteArray testo;
    for (const xmlNode* parte : PartiDelTesto(m_nodo)) {
        Raccogli(parte, testo, false);
    }
    return ::Testo::DaUtf8(testo);
}

void NodoLetto::Raccogli(const xmlNode* nodo, QByteArray& testo, bool daEntita) const {
    switch (nodo->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
        if (nodo->content != nullptr) {
            const char* contenuto = reinterpret_cast<const char*>(nodo->content);
            const auto lunghezza = static_cast<qsizetype>(std::strlen(contenuto));
            if (daEntita) {
                m_lettore->ConsumaEspansione(lunghezza);
            }
            testo.append(contenuto, lunghezza);
        }
        break;
    case XML_ELEMENT_NODE:
        for (const xmlNode* figlio = nodo->children; figlio != nullptr; figlio = figlio->next) {
            Raccogli(figlio, testo, daEntita);
        }
        break;
    case XML_ENTITY_REF_NODE: {
        // The parser links a reference to its declaration; an external entity has no content.
        const auto* entita = reinterpret_cast<const xmlEntity*>(nodo->children);
        if (entita == nullptr && xmlGetDocEntity(nodo->doc, nodo->name) == nullptr) {
            RaccogliNonDichiarata(nodo->doc, reinterpret_cast<const char*>(nodo->name),
                                  xmlGetLineNo(nodo), testo);
        } else if (entita != nullptr && entita->type == XML_ENTITY_DECL) {
            RaccogliEntita(entita, testo);
        }
        break;
    }
    default:
        break;
    }
}

void NodoLetto::RaccogliRiferimento(const xmlDoc* documento, const char* nome, long riga,
                                    QByteArray& testo) const {
    const xmlEntity* entita = xmlGetDocEntity(documento, reinterpret_cast<const xmlChar*>(nome));
    if (entita == nullptr) {
        RaccogliNonDichiarata(documento, nome, riga, testo);
    } else {
        RaccogliEntita(entita, testo);
    }
}

void NodoLetto::RaccogliEntita(const xmlEntity* entita, QByteArray& testo) const {
    for (const xmlNode* figlio = entita->children; figlio != nullptr; figlio = figlio->next) {
        Raccogli(figlio, testo, true);
    }
}

void NodoLetto::RaccogliNonDichiarata(const xmlDoc* documento, const char* nome, long riga,
                                      QByteArray& testo) const {
    // The HTML 4 entities (&eacute;, &nbsp; ...) that RSS 0.91 files take from the DTD they
    // name, which is never loaded; the program carries them itself.
    const htmlEntityDesc* html =
        DtdEsterna(documento) ? htmlEntityLookup(reinterpret_cast<const xmlChar*>(nome)) : nullptr;
    if (html == nullptr) {
        m_lettore->EntitaNonDefinita(QString::fromUtf8(nome), riga);
    }
    const char32_t carattere = html->value;
    testo.append(QString::fromUcs4(&carattere, 1).toUtf8());
}

QString NodoLetto::Valore(const xmlDoc* documento, const char* valore, qsizetype lunghezza,
                          long riga) const {
    if (std::memchr(valore, '&', static_cast<std::size_t>(lunghezza)) == nullptr) {
        return ::Testo::DaUtf8(QByteArrayView(valore, lunghezza));
    }
    QByteArray testo;
    RaccogliValore(documento, valore, lunghezza, riga, 0, testo);
    return ::Testo::DaUtf8(testo);
}

void NodoLetto::RaccogliValore(const xmlDoc* documento, const char* valore, qsizetype lunghezza,
                               long riga, int profondita, QByteArray& testo) const {
    // libxml2's own bound on entities within entities.
    constexpr int ProfonditaMassima = 40;
    const char* const fine = valore + lunghezza;
    for (const char* punto = valore; punto < fine;) {
        const auto* ecommerciale = static_cast<const char*>(
            std::memchr(punto, '&', static_cast<std::size_t>(fine - punto)));
        const char* chiusura =
            ecommerciale != nullptr
                ? static_cast<const char*>(
                      std::memchr(ecommerciale, ';', static_cast<std::size_t>(fine - ecommerciale)))
                : nullptr;
        if (ecommerciale == nullptr || chiusura == nullptr) {
            testo.append(punto, fine - punto);
            return;
        }
        testo.append(punto, ecommerciale - punto);
        const QByteArray nome(ecommerciale + 1, chiusura - ecommerciale - 1);
        punto = chiusura + 1;
        if (nome.startsWith('#')) {
            bool letto = false;
            const uint codice = nome.startsWith("#x") ? nome.mid(2).toUInt(&letto, 16)
                                                      : nome.mid(1).toUInt(&letto, 10);
            const auto carattere = static_cast<char32_t>(codice);
            if (letto) {
                testo.append(QString::fromUcs4(&carattere, 1).toUtf8());
            }
            continue;
        }
        const xmlEntity* entita =
            xmlGetDocEntity(documento, reinterpret_cast<const xmlChar*>(nome.constData()));
        if (entita == nullptr) {
            RaccogliNonDichiarata(documento, nome.constData(), riga, testo);
            continue;
        }
        if (entita->content == nullptr || profondita >= ProfonditaMassima) {
            continue;
        }
        const auto* contenuto = reinterpret_cast<const char*>(entita->content);
        const auto dimensione = static_cast<qsizetype>(std::strlen(contenuto));
        m_lettore->ConsumaEspansione(dimensione);
        RaccogliValore(documento, contenuto, dimensione, riga, profondita + 1, testo);
    }
}
