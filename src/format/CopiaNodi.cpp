// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/CopiaNodi.h"

#include <libxml/tree.h>

#include <cstring>
#include <string>
#include <unordered_set>
#include <utility>

namespace {

const xmlChar* Xml(const QByteArray& utf8) {
    return reinterpret_cast<const xmlChar*>(utf8.constData());
}

// An attribute is the same as another when both name and namespace are.
std::string ChiaveAttributo(const xmlNs* ns, const xmlChar* nome) {
    std::string chiave = ns != nullptr && ns->href != nullptr
                             ? reinterpret_cast<const char*>(ns->href)
                             : std::string();
    chiave += '\0';
    chiave += reinterpret_cast<const char*>(nome);
    return chiave;
}

bool SenzaSpazioPredefinito(const xmlNs* ns) {
    return ns == nullptr || ns->href == nullptr || ns->href[0] == '\0';
}

// A prefix that no declaration binds: libxml2 keeps it in the name. Written back it would make
// a file that namespace-aware readers refuse, so such an element or attribute is not copied.
bool PrefissoNonDichiarato(const xmlChar* nome, const xmlNs* ns) {
    return ns == nullptr && std::strchr(reinterpret_cast<const char*>(nome), ':') != nullptr;
}

// The file is written in ISO-8859-1, and neither markup nor a comment can carry a character as
// a reference: a name with a character beyond that set would make a file that no reader
// accepts, a comment or processing instruction would come back with the reference as its
// text. Such an element, attribute, declaration, comment or instruction is not copied.
bool Latino1(const xmlChar* testo) {
    if (testo == nullptr) {
        return true;
    }
    // libxml2's texts are UTF-8, in which only the lead bytes 0xC2 and 0xC3 start characters
    // up to U+00FF: any byte from 0xC4 on is part of one beyond.
    for (const xmlChar* byte = testo; *byte != '\0'; ++byte) {
        if (*byte >= 0xC4) {
            return false;
        }
    }
    return true;
}

// libxml2 writes a namespace name as it is, without references: one that holds what an
// attribute value must escape would come back changed or make the file unreadable.
bool SpazioScrivibile(const xmlNs* ns) {
    return ns == nullptr ||
           (Latino1(ns->prefix) &&
            (ns->href == nullptr ||
             std::strpbrk(reinterpret_cast<const char*>(ns->href), "&<\"\t\n\r") == nullptr));
}

} // namespace

CopiaNodi::CopiaNodi(TestoEntita testoEntita) : m_testoEntita(std::move(testoEntita)) {}

void CopiaNodi::Copia(const xmlNode* sorgente, xmlNode* padre) const {
    xmlDoc* documento = padre->doc;
    switch (sorgente->type) {
    case XML_ELEMENT_NODE:
        CopiaElemento(sorgente, padre);
        break;
    case XML_TEXT_NODE:
        xmlAddChild(padre, xmlNewDocText(documento, sorgente->content));
        break;
    case XML_CDATA_SECTION_NODE:
        AggiungiCDATA(padre, QString::fromUtf8(reinterpret_cast<const char*>(sorgente->content)));
        break;
    case XML_ENTITY_REF_NODE:
        if (m_testoEntita) {
            const QByteArray testo = m_testoEntita(sorgente);
            xmlAddChild(padre,
                        xmlNewDocTextLen(documento, Xml(testo), static_cast<int>(testo.size())));
        }
        break;
    case XML_COMMENT_NODE:
        if (Latino1(sorgente->content)) {
            xmlAddChild(padre, xmlNewDocComment(documento, sorgente->content));
        }
        break;
    case XML_PI_NODE:
        if (Latino1(sorgente->name) && Latino1(sorgente->content)) {
            xmlAddChild(padre, xmlNewDocPI(documento, sorgente->name, sorgente->content));
        }
        break;
    default:
        break;
    }
}

void CopiaNodi::CopiaElemento(const xmlNode* sorgente, xmlNode* padre) const {
    if (PrefissoNonDichiarato(sorgente->name, sorgente->ns) || !Latino1(sorgente->name) ||
        !SpazioScrivibile(sorgente->ns)) {
        return;
    }
    xmlNode* copia = xmlNewDocNode(padre->doc, nullptr, sorgente->name, nullptr);
    xmlAddChild(padre, copia);
    for (const xmlNs* ns = sorgente->nsDef; ns != nullptr; ns = ns->next) {
        if (!SpazioScrivibile(ns)) {
            continue;
        }
        const xmlNs* visibile = xmlSearchNs(copia->doc, copia, ns->prefix);
        if (visibile == nullptr || !xmlStrEqual(visibile->href, ns->href)) {
            xmlNewNs(copia, ns->href, ns->prefix);
        }
    }
    if (sorgente->ns != nullptr) {
        xmlSetNs(copia, Spazio(copia, sorgente->ns));
    } else if (!SenzaSpazioPredefinito(xmlSearchNs(copia->doc, copia, nullptr))) {
        // Written under a default namespace, an element without one must say so.
        xmlNewNs(copia, reinterpret_cast<const xmlChar*>(""), nullptr);
    }
    CopiaAttributi(sorgente, copia, nullptr);
    for (const xmlNode* figlio = sorgente->children; figlio != nullptr; figlio = figlio->next) {
        Copia(figlio, copia);
    }
}

void CopiaNodi::CopiaApertura(const xmlNode* sorgente, xmlNode* elemento,
                              const char* tranne) const {
    // One that the elements around (of the source or of the copy) already declare alike
    // needs no repeating: a channel repeating what rss declares comes back without it.
    const auto ripetuto = [](const xmlNode* intorno, const xmlNs* ns) {
        const xmlNs* visibile =
            intorno != nullptr && intorno->type == XML_ELEMENT_NODE
                ? xmlSearchNs(intorno->doc, const_cast<xmlNode*>(intorno), ns->prefix)
                : nullptr;
        return visibile != nullptr && xmlStrEqual(visibile->href, ns->href);
    };
    for (const xmlNs* ns = sorgente->nsDef; ns != nullptr; ns = ns->next) {
        if (SpazioScrivibile(ns) && !ripetuto(sorgente->parent, ns) && !ripetuto(elemento, ns)) {
            xmlNewNs(elemento, ns->href, ns->prefix);
        }
    }
    CopiaAttributi(sorgente, elemento, tranne);
}

void CopiaNodi::CopiaAttributi(const xmlNode* sorgente, xmlNode* elemento,
                               const char* tranne) const {
    // xmlSetNsProp looks for the name among the attributes before it and walks to the end of
    // the list: n attributes would cost n squared. The copy keeps the end of the list and the
    // names it holds, and goes through xmlSetNsProp only for a name already there (two prefixes
    // of one namespace), which replaces it.
    std::unordered_set<std::string> presenti;
    xmlAttr* ultimo = nullptr;
    for (xmlAttr* attributo = elemento->properties; attributo != nullptr;
         attributo = attributo->next) {
        presenti.insert(ChiaveAttributo(attributo->ns, attributo->name));
        ultimo = attributo;
    }
    for (const xmlAttr* attributo = sorgente->properties; attributo != nullptr;
         attributo = attributo->next) {
        const char* nome = reinterpret_cast<const char*>(attributo->name);
        if (PrefissoNonDichiarato(attributo->name, attributo->ns) || !Latino1(attributo->name) ||
            !SpazioScrivibile(attributo->ns) ||
            (attributo->ns == nullptr && tranne != nullptr && std::strcmp(nome, tranne) == 0)) {
            continue;
        }
        xmlNs* ns = attributo->ns != nullptr ? Spazio(elemento, attributo->ns) : nullptr;
        const QByteArray valore = Testo(attributo->children);
        if (!presenti.insert(ChiaveAttributo(ns, attributo->name)).second) {
            xmlSetNsProp(elemento, ns, attributo->name, Xml(valore));
            continue;
        }
        xmlAttr* copia = xmlNewDocProp(elemento->doc, attributo->name, nullptr);
        xmlNode* testo =
            xmlNewDocTextLen(elemento->doc, Xml(valore), static_cast<int>(valore.size()));
        testo->parent = reinterpret_cast<xmlNode*>(copia);
        copia->children = copia->last = testo;
        copia->ns = ns;
        copia->parent = elemento;
        copia->prev = ultimo;
        if (ultimo == nullptr) {
            elemento->properties = copia;
        } else {
            ultimo->next = copia;
        }
        ultimo = copia;
    }
}

xmlNs* CopiaNodi::Spazio(xmlNode* elemento, const xmlNs* originale) {
    xmlNs* visibile = xmlSearchNs(elemento->doc, elemento, originale->prefix);
    if (visibile != nullptr && xmlStrEqual(visibile->href, originale->href)) {
        return visibile;
    }
    return xmlNewNs(elemento, originale->href, originale->prefix);
}

QByteArray CopiaNodi::Testo(const xmlNode* primo) const {
    QByteArray testo;
    for (const xmlNode* nodo = primo; nodo != nullptr; nodo = nodo->next) {
        if (nodo->type == XML_TEXT_NODE && nodo->content != nullptr) {
            testo.append(reinterpret_cast<const char*>(nodo->content));
        } else if (nodo->type == XML_ENTITY_REF_NODE && m_testoEntita) {
            testo.append(m_testoEntita(nodo));
        }
    }
    return testo;
}

void CopiaNodi::AggiungiCDATA(xmlNode* padre, const QString& testo) {
    if (testo.isEmpty()) {
        xmlAddChild(padre, xmlNewCDataBlock(padre->doc, Xml(QByteArray()), 0));
        return;
    }
    qsizetype inizio = 0;
    while (inizio < testo.size()) {
        const bool latino1 = testo.at(inizio).unicode() <= 0xFF;
        qsizetype fine = inizio;
        while (fine < testo.size() && (testo.at(fine).unicode() <= 0xFF) == latino1) {
            ++fine;
        }
        const QByteArray utf8 = testo.sliced(inizio, fine - inizio).toUtf8();
        const auto lunghezza = static_cast<int>(utf8.size());
        xmlAddChild(padre, latino1 ? xmlNewCDataBlock(padre->doc, Xml(utf8), lunghezza)
                                   : xmlNewDocTextLen(padre->doc, Xml(utf8), lunghezza));
        inizio = fine;
    }
}
