#include "format/NodoLetto.h"

#include "format/LettoreXml.h"

#include <libxml/tree.h>

#include <cstring>

namespace {

bool Conservato(const xmlNode* nodo) {
    return !(nodo->type == XML_TEXT_NODE && xmlIsBlankNode(nodo));
}

const xmlNode* PrimoConservato(const xmlNode* nodo) {
    while (nodo != nullptr && !Conservato(nodo)) {
        nodo = nodo->next;
    }
    return nodo;
}

bool DatiCarattere(const xmlNode* nodo) {
    return nodo->type == XML_TEXT_NODE || nodo->type == XML_CDATA_SECTION_NODE ||
           nodo->type == XML_ENTITY_REF_NODE;
}

} // namespace

bool NodoLetto::EElemento(const char* nome) const {
    return m_nodo->type == XML_ELEMENT_NODE &&
           (m_nodo->ns == nullptr || m_nodo->ns->prefix == nullptr) &&
           std::strcmp(reinterpret_cast<const char*>(m_nodo->name), nome) == 0;
}

NodoLetto NodoLetto::PrimoFiglio() const {
    return NodoLetto(PrimoConservato(m_nodo->children), m_lettore);
}

NodoLetto NodoLetto::Successivo() const {
    return NodoLetto(PrimoConservato(m_nodo->next), m_lettore);
}

std::optional<QString> NodoLetto::Attributo(const char* nome) const {
    if (m_nodo->type != XML_ELEMENT_NODE) {
        return std::nullopt;
    }
    for (const xmlAttr* attributo = m_nodo->properties; attributo != nullptr;
         attributo = attributo->next) {
        if (attributo->ns == nullptr &&
            std::strcmp(reinterpret_cast<const char*>(attributo->name), nome) == 0) {
            QByteArray valore;
            for (const xmlNode* parte = attributo->children; parte != nullptr;
                 parte = parte->next) {
                Raccogli(parte, valore, false);
            }
            return QString::fromUtf8(valore);
        }
    }
    return std::nullopt;
}

QString NodoLetto::Testo() const {
    QByteArray testo;
    Raccogli(m_nodo, testo, false);
    return QString::fromUtf8(testo);
}

QString NodoLetto::TestoContiguo() const {
    if (!DatiCarattere(m_nodo)) {
        return Testo();
    }
    QByteArray testo;
    for (const xmlNode* nodo = m_nodo; nodo != nullptr && DatiCarattere(nodo);
         nodo = PrimoConservato(nodo->next)) {
        Raccogli(nodo, testo, false);
    }
    return QString::fromUtf8(testo);
}

void NodoLetto::Raccogli(const xmlNode* nodo, QByteArray& testo, bool daEntita) const {
    switch (nodo->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
        if (Conservato(nodo) && nodo->content != nullptr) {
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
        if (entita != nullptr && entita->type == XML_ENTITY_DECL) {
            for (const xmlNode* figlio = entita->children; figlio != nullptr;
                 figlio = figlio->next) {
                Raccogli(figlio, testo, true);
            }
        }
        break;
    }
    default:
        break;
    }
}
