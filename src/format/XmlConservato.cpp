// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/XmlConservato.h"
#include "util/Testo.h"

#include "format/ScritturaXml.h"
#include "format/SpaziPodcast.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using Tipo = NodoConservato::Tipo;

// Copies the bytes out of libxml2's memory, so the result outlives the document it came from. A
// null pointer, as libxml2 gives for a missing prefix or content, becomes an empty array.
QByteArray Byte(const xmlChar* testo) {
    return testo == nullptr ? QByteArray() : QByteArray(reinterpret_cast<const char*>(testo));
}

QString DaXml(const xmlChar* testo) {
    return testo == nullptr ? QString() : ::Testo::DaUtf8(reinterpret_cast<const char*>(testo));
}

// Lets the smart pointer free the whole libxml2 tree on every way out of LeggiElemento, including
// the throws. Whatever is to survive must have been copied by Converti before then.
struct LiberaDocumento {
    void operator()(xmlDoc* documento) const { xmlFreeDoc(documento); }
};
using Documento = std::unique_ptr<xmlDoc, LiberaDocumento>;

struct LiberaContesto {
    void operator()(xmlParserCtxt* contesto) const { xmlFreeParserCtxt(contesto); }
};

// No network, no messages on the console; the texts carry no DTD, so no entity of one either.
constexpr int OpzioniLettura = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// Marked as not returning because LeggiElemento relies on it: after the null check on the element
// found, the code goes on to dereference it.
[[noreturn]] void FrammentoNonValido(const QString& motivo) {
    throw QzErrore(TabellaErrori::ValoreProprietaNonValido,
                   QStringLiteral("Il frammento XML non è valido."), motivo);
}

// libxml2 keeps prefix and local name apart, while a kept node has them joined: prefix "itunes"
// and name "author" give "itunes:author". An element in a default namespace has no prefix and
// keeps its bare name, so its namespace can be told from the address alone.
QByteArray NomeDi(const xmlNs* ns, const xmlChar* nome) {
    if (ns == nullptr || ns->prefix == nullptr) {
        return Byte(nome);
    }
    return Byte(ns->prefix) + ':' + Byte(nome);
}

// A node of libxml2's tree as a kept node; entity references become their text.
NodoConservato Converti(const xmlNode* nodo) {
    // The leaf kinds return at once, and whatever reaches the default branch is treated as an
    // element. Callers must therefore pass nothing but elements and the four kinds listed here;
    // the loop over the children below filters for that.
    switch (nodo->type) {
    case XML_TEXT_NODE:
        return NodoConservato::DiTesto(Tipo::Testo, Byte(nodo->content));
    case XML_CDATA_SECTION_NODE:
        return NodoConservato::DiTesto(Tipo::Cdata, Byte(nodo->content));
    case XML_COMMENT_NODE:
        return NodoConservato::DiTesto(Tipo::Commento, Byte(nodo->content));
    case XML_PI_NODE: {
        // The instruction's target goes into the name and its data into the text.
        NodoConservato istruzione = NodoConservato::DiTesto(Tipo::Istruzione, Byte(nodo->content));
        istruzione.nome = Byte(nodo->name);
        return istruzione;
    }
    default:
        break;
    }
    NodoConservato elemento = NodoConservato::Elemento(
        NomeDi(nodo->ns, nodo->name), nodo->ns != nullptr ? Byte(nodo->ns->href) : QByteArray());
    // nsDef lists the declarations written on this very element, not the inherited ones. A
    // fragment that uses a prefix bound by the wrapper of LeggiElemento therefore comes out with
    // its namespace address set but without a declaration of its own.
    for (const xmlNs* ns = nodo->nsDef; ns != nullptr; ns = ns->next) {
        elemento.dichiarazioni.push_back({Byte(ns->prefix), Byte(ns->href)});
    }
    for (const xmlAttr* attributo = nodo->properties; attributo != nullptr;
         attributo = attributo->next) {
        // The last argument asks for entities to be replaced by their text. The string is
        // allocated by libxml2 and has to be released with xmlFree once DaXml has copied it.
        xmlChar* valore = xmlNodeListGetString(nodo->doc, attributo->children, 1);
        elemento.attributi.push_back(
            {NomeDi(attributo->ns, attributo->name),
             attributo->ns != nullptr ? Byte(attributo->ns->href) : QByteArray(), DaXml(valore)});
        xmlFree(valore);
    }
    // Entity references and plain text both go in through AggiungiTesto, while the other kinds
    // accepted are appended as nodes in document order. Node kinds that neither branch names are
    // dropped.
    for (const xmlNode* figlio = nodo->children; figlio != nullptr; figlio = figlio->next) {
        // The reading options do not ask the parser to substitute entities, so a reference can
        // arrive as a node of its own. Its content is allocated and must be freed.
        if (figlio->type == XML_ENTITY_REF_NODE) {
            xmlChar* testo = xmlNodeGetContent(figlio);
            elemento.AggiungiTesto(Byte(testo));
            xmlFree(testo);
        } else if (figlio->type == XML_ELEMENT_NODE || figlio->type == XML_TEXT_NODE ||
                   figlio->type == XML_CDATA_SECTION_NODE || figlio->type == XML_COMMENT_NODE ||
                   figlio->type == XML_PI_NODE) {
            NodoConservato convertito = Converti(figlio);
            if (convertito.tipo == Tipo::Testo) {
                elemento.AggiungiTesto(convertito.testo);
            } else {
                elemento.figli.push_back(std::move(convertito));
            }
        }
    }
    return elemento;
}

// Reads a text holding one element, inside an element declaring the namespaces given; throws
// as SostituisciFrammento says. Without namespaces to check, prefixes may be undeclared.
NodoConservato LeggiElemento(const QString& frammento, const XmlConservato::Spazi& visibili,
                             bool spaziControllati) {
    // The wrapper element puts the namespaces in scope around the fragment. A pair (A, p) becomes
    // the attribute xmlns:p="A", and a pair with an empty prefix becomes xmlns="A".
    QByteArray testo = "<frammento";
    for (const auto& [indirizzo, prefisso] : visibili) {
        // The address is escaped for use inside an attribute, since a quote or an ampersand in it
        // would break the wrapper and make a good fragment look malformed.
        xmlBuffer* valore = xmlBufferCreate();
        xmlAttrSerializeTxtContent(valore, nullptr, nullptr,
                                   reinterpret_cast<const xmlChar*>(indirizzo.constData()));
        testo += " xmlns" + (prefisso.isEmpty() ? QByteArray() : ':' + prefisso) + "=\"" +
                 QByteArray(reinterpret_cast<const char*>(xmlBufferContent(valore)),
                            xmlBufferLength(valore)) +
                 '"';
        xmlBufferFree(valore);
    }
    // No line break is put between the wrapper's start tag and the fragment, so the parser's line
    // numbers are those of the fragment: a fault on its second line is reported as "riga 2".
    testo += '>' + frammento.toUtf8() + "</frammento>";

    // Declared before the document and kept until the end of the function, because the error
    // details read below belong to the context.
    const std::unique_ptr<xmlParserCtxt, LiberaContesto> contesto(xmlNewParserCtxt());
    const Documento letto(xmlCtxtReadMemory(contesto.get(), testo.constData(),
                                            static_cast<int>(testo.size()), nullptr, "UTF-8",
                                            OpzioniLettura));
    // An undeclared prefix is a namespace error and does not make the text ill-formed, so it has a
    // flag of its own. Leggi lets it pass, while SostituisciFrammento refuses it.
    if (!letto || contesto->wellFormed == 0 || (spaziControllati && contesto->nsWellFormed == 0)) {
        const xmlError* errore = xmlCtxtGetLastError(contesto.get());
        const QString messaggio = errore != nullptr && errore->message != nullptr
                                      ? QString::fromUtf8(errore->message).trimmed()
                                      : QStringLiteral("XML non ben formato");
        FrammentoNonValido(
            QStringLiteral("riga %1: %2").arg(errore != nullptr ? errore->line : 1).arg(messaggio));
    }
    // Blank text around the element is skipped; anything else beside it is refused. Two sibling
    // elements fail at the second one, and a comment placed before the element fails as well.
    const xmlNode* elemento = nullptr;
    for (const xmlNode* nodo = xmlDocGetRootElement(letto.get())->children; nodo != nullptr;
         nodo = nodo->next) {
        const bool spazi = nodo->type == XML_TEXT_NODE && xmlIsBlankNode(nodo) != 0;
        if (nodo->type == XML_ELEMENT_NODE && elemento == nullptr) {
            elemento = nodo;
        } else if (!spazi) {
            FrammentoNonValido(QStringLiteral("il frammento deve contenere un solo elemento"));
        }
    }
    // Reached when the fragment is empty or holds nothing but white space, which is well-formed
    // inside the wrapper.
    if (elemento == nullptr) {
        FrammentoNonValido(QStringLiteral("il frammento non contiene alcun elemento"));
    }
    return Converti(elemento);
}

// The writer appends to the local buffer through the callback. The inner block ends the writer's
// life before the buffer is converted, so no byte can be added after the conversion.
QString Serializza(const NodoConservato& nodo) {
    QByteArray utf8;
    {
        ScritturaXml xml(
            [&utf8](const char* byte, qsizetype lunghezza) { utf8.append(byte, lunghezza); }, true);
        xml.Nodo(nodo);
        xml.Scarica();
    }
    return ::Testo::DaUtf8(utf8);
}

// The prefixes the names below the node use, with their namespaces.
void Usati(const NodoConservato& nodo, XmlConservato::Spazi& usati) {
    if (!nodo.EElemento()) {
        return;
    }
    // Names without a namespace need no declaration and are skipped. Pairs are stored address
    // first, as in Spazi, and each pair once, so that Frammento does not declare the same one
    // twice.
    const auto aggiungi = [&usati](QByteArrayView prefisso, const QByteArray& spazio) {
        if (spazio.isEmpty()) {
            return;
        }
        const std::pair<QByteArray, QByteArray> coppia(spazio, prefisso.toByteArray());
        if (std::find(usati.cbegin(), usati.cend(), coppia) == usati.cend()) {
            usati.push_back(coppia);
        }
    };
    // An element with a namespace but no prefix is recorded with an empty prefix, which stands for
    // a default declaration.
    aggiungi(nodo.Prefisso(), nodo.spazio);
    for (const NodoConservato::Attributo& attributo : nodo.attributi) {
        // Attributes count only when prefixed, because a default namespace does not apply to them.
        // In "itunes:href" the colon is at 6, so the first six bytes are the prefix.
        const qsizetype due = attributo.nome.indexOf(':');
        if (due > 0) {
            aggiungi(QByteArrayView(attributo.nome).first(due), attributo.spazio);
        }
    }
    for (const NodoConservato& figlio : nodo.figli) {
        Usati(figlio, usati);
    }
}

// The declarations made below the node, the node's own included.
void Dichiarati(const NodoConservato& nodo, XmlConservato::Spazi& dichiarati) {
    // Collects from the whole subtree, repeats included; Frammento merely searches the list, so
    // repeats make no difference.
    for (const NodoConservato::Dichiarazione& dichiarazione : nodo.dichiarazioni) {
        dichiarati.emplace_back(dichiarazione.spazio, dichiarazione.prefisso);
    }
    for (const NodoConservato& figlio : nodo.figli) {
        if (figlio.EElemento()) {
            Dichiarati(figlio, dichiarati);
        }
    }
}

} // namespace

XmlConservato::XmlConservato(NodoConservato radice) : m_radice(std::move(radice)) {}

QString XmlConservato::Testo() const {
    return Testo(m_radice);
}

// A root that counts as empty gives an empty string instead of a serialized element with nothing
// in it. Leggi does not accept that empty string back, since it requires one element.
QString XmlConservato::Testo(const NodoConservato& radice) {
    return radice.Vuoto() ? QString() : Serializza(radice);
}

// No namespaces are in scope and the namespace check is off, so prefixes declared elsewhere in the
// feed are accepted. Text that is malformed or does not hold exactly one element throws.
NodoConservato XmlConservato::Leggi(const QString& testo) {
    return LeggiElemento(testo, {}, false);
}

// A null parent means the root. Only direct children that are elements are returned, in document
// order, as pointers into the tree itself: changing one changes the document, and removing it
// leaves the pointer dangling.
std::vector<XmlConservato::Nodo> XmlConservato::Figli(Nodo padre) const {
    std::vector<Nodo> figli;
    for (NodoConservato& figlio : (padre != nullptr ? padre : &m_radice)->figli) {
        if (figlio.EElemento()) {
            figli.push_back(&figlio);
        }
    }
    return figli;
}

// Compares the namespace address and the local name, so the prefix chosen by a file plays no part.
// Where a namespace is known by a second address, an element under either one matches.
bool XmlConservato::E(const NodoConservato* nodo, const Nome& nome) {
    if (nodo == nullptr) {
        return false;
    }
    const char* sinonimo = SpaziPodcast::Sinonimo(nome.spazio);
    return nodo->E(nome.spazio, nome.locale) ||
           (sinonimo != nullptr && nodo->E(sinonimo, nome.locale));
}

const NodoConservato* XmlConservato::Primo(const NodoConservato& padre, const Nome& nome) {
    for (const NodoConservato& figlio : padre.figli) {
        if (E(&figlio, nome)) {
            return &figlio;
        }
    }
    return nullptr;
}

std::vector<XmlConservato::Nodo> XmlConservato::Trova(const Nome& nome, Nodo padre) const {
    std::vector<Nodo> trovati = Figli(padre);
    trovati.erase(std::remove_if(trovati.begin(), trovati.end(),
                                 [&nome](Nodo nodo) { return !E(nodo, nome); }),
                  trovati.end());
    return trovati;
}

// The static search works on const nodes; the cast is sound because both the root and the parent
// passed in are reachable here as modifiable nodes.
XmlConservato::Nodo XmlConservato::Primo(const Nome& nome, Nodo padre) const {
    return const_cast<Nodo>(Primo(padre != nullptr ? *padre : m_radice, nome));
}

QString XmlConservato::TestoDi(const NodoConservato* nodo) {
    return nodo == nullptr ? QString() : nodo->TestoTutto();
}

// A missing node, a missing attribute and an empty attribute all give an empty string, so callers
// that must tell them apart cannot use this.
QString XmlConservato::Attributo(const NodoConservato* nodo, const char* nome) {
    const QString* valore = nodo != nullptr ? nodo->ValoreAttributo(nome) : nullptr;
    return valore != nullptr ? *valore : QString();
}

QString XmlConservato::TestoPrimo(const Nome& nome, Nodo padre) const {
    return TestoDi(Primo(nome, padre));
}

void XmlConservato::ImpostaTesto(Nodo nodo, const QString& testo, bool cdata) {
    // A section where one reads as the text everywhere: no "]]>", nothing beyond ISO-8859-1.
    const bool inSezione =
        cdata && !testo.contains(QLatin1String("]]>")) &&
        std::all_of(testo.cbegin(), testo.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
    // The section is a wish, not a promise: a text containing "€" (U+20AC, above 0xFF) becomes
    // plain text even when cdata is true, while one with "é" (U+00E9) can stay in a section.
    const Tipo tipo = inSezione ? Tipo::Cdata : Tipo::Testo;
    // An unchanged text leaves the node as it was read, so a plain text is not turned into a
    // section or the reverse. With more than one child, for instance text and a comment, the
    // content is rewritten as a single piece even if the text is equal.
    if (nodo->TestoTutto() == testo && (nodo->figli.size() <= 1)) {
        return;
    }
    nodo->figli.clear();
    // An empty text leaves the element in place without children; removing the element is up to
    // ImpostaTestoPrimo.
    if (!testo.isEmpty()) {
        nodo->figli.push_back(NodoConservato::DiTesto(tipo, NodoConservato::Utf8(testo)));
    }
}

void XmlConservato::ImpostaAttributo(Nodo nodo, const char* nome, const QString& valore) {
    nodo->ImpostaAttributo(nome, valore);
}

void XmlConservato::ImpostaTestoPrimo(const Nome& nome, const QString& testo, Nodo padre,
                                      bool cdata) {
    Nodo nodo = Primo(nome, padre);
    // Empty text means no element: the first match is removed, and if there is none nothing is
    // created. Further elements of the same name are not touched.
    if (testo.isEmpty()) {
        if (nodo != nullptr) {
            Rimuovi(nodo);
        }
        return;
    }
    if (nodo == nullptr) {
        // The new element goes at the end of the parent, and adding it may also record a namespace
        // still to be declared.
        nodo = Aggiungi(nome, padre);
    }
    ImpostaTesto(nodo, testo, cdata);
}

// Finds a node by address with a depth-first search and returns the chain from the root down to
// it, both included; the root alone gives a chain of one. The search descends through elements
// only, so a text node or a node outside this tree gives an empty chain.
std::vector<XmlConservato::Nodo> XmlConservato::Percorso(Nodo nodo) const {
    std::vector<Nodo> percorso{&m_radice};
    const std::function<bool(Nodo)> cerca = [&](Nodo corrente) {
        if (corrente == nodo) {
            return true;
        }
        for (NodoConservato& figlio : corrente->figli) {
            if (figlio.EElemento()) {
                // The vector doubles as the stack of the search: a child is pushed before its
                // subtree is tried and popped if the node is not there, so on success it holds
                // exactly the way down.
                percorso.push_back(&figlio);
                if (cerca(&figlio)) {
                    return true;
                }
                percorso.pop_back();
            }
        }
        return false;
    };
    if (!cerca(&m_radice)) {
        percorso.clear();
    }
    return percorso;
}

XmlConservato::Spazi XmlConservato::Visibili(Nodo padre) const {
    Spazi visibili;
    std::vector<Nodo> percorso = Percorso(padre != nullptr ? padre : &m_radice);
    // Walks from the parent up to the root and then adds the surrounding declarations, so the list
    // runs from innermost to outermost. The filter below depends on that order: with p bound to A
    // on the root and to B on the parent, (B, p) comes first and (A, p) is dropped.
    for (auto nodo = percorso.rbegin(); nodo != percorso.rend(); ++nodo) {
        for (const NodoConservato::Dichiarazione& dichiarazione : (*nodo)->dichiarazioni) {
            visibili.emplace_back(dichiarazione.spazio, dichiarazione.prefisso);
        }
    }
    visibili.insert(visibili.end(), m_intorno.cbegin(), m_intorno.cend());
    // Of a prefix declared twice, the innermost holds.
    Spazi validi;
    for (const auto& spazio : visibili) {
        const bool coperto = std::any_of(validi.cbegin(), validi.cend(), [&](const auto& altro) {
            return altro.second == spazio.second;
        });
        if (!coperto) {
            validi.push_back(spazio);
        }
    }
    return validi;
}

XmlConservato::Nodo XmlConservato::Aggiungi(const Nome& nome, Nodo padre, Nodo prima) {
    Nodo contenitore = padre != nullptr ? padre : &m_radice;
    NodoConservato nuovo = NodoConservato::Elemento(nome.locale);
    if (nome.spazio != nullptr) {
        nuovo.spazio = nome.spazio;
        // Looks for the address, not the prefix: if the file binds it to "it", the new element is
        // named with "it" whatever prefix the name suggests. A default declaration leaves the name
        // bare.
        const Spazi visibili = Visibili(contenitore);
        auto trovato = std::find_if(visibili.cbegin(), visibili.cend(),
                                    [&](const auto& s) { return s.first == nome.spazio; });
        // A file that declares the namespace by its other address gets its elements there.
        if (const char* sinonimo = SpaziPodcast::Sinonimo(nome.spazio);
            trovato == visibili.cend() && sinonimo != nullptr) {
            trovato = std::find_if(visibili.cbegin(), visibili.cend(),
                                   [&](const auto& s) { return s.first == sinonimo; });
        }
        if (trovato != visibili.cend()) {
            // Takes the address as the file declares it, which may be the second one, so that name
            // and declaration agree.
            nuovo.spazio = trovato->first;
            if (!trovato->second.isEmpty()) {
                nuovo.nome = trovato->second + ':' + nome.locale;
            }
        } else {
            const auto stesso = [&nome](const auto& spazio) { return spazio.first == nome.spazio; };
            const auto giaNuovo = std::find_if(m_nuovi.cbegin(), m_nuovi.cend(), stesso);
            QByteArray prefisso = nome.prefisso;
            // Three cases for a namespace not in scope. Without surrounding declarations the
            // element declares it itself; otherwise a prefix already chosen for this address is
            // reused, or a free one is picked.
            if (!m_nuoviIntorno) {
                nuovo.dichiarazioni.push_back({prefisso, nome.spazio});
            } else if (giaNuovo != m_nuovi.cend()) {
                prefisso = giaNuovo->second;
            } else {
                // The prefix it will be declared with around the root: one nothing in scope
                // binds.
                const auto preso = [&](const QByteArray& candidato) {
                    const auto uguale = [&](const auto& s) { return s.second == candidato; };
                    return std::any_of(visibili.cbegin(), visibili.cend(), uguale) ||
                           std::any_of(m_nuovi.cbegin(), m_nuovi.cend(), uguale);
                };
                // If "podcast" is taken, "podcast2" is tried, then "podcast3", until neither the
                // scope nor the namespaces already recorded bind it.
                for (int n = 2; preso(prefisso); ++n) {
                    prefisso = nome.prefisso + QByteArray::number(n);
                }
            }
            nuovo.nome = prefisso + ':' + nome.locale;
            // Recorded once per address, also when the element carries its own declaration.
            if (giaNuovo == m_nuovi.cend()) {
                m_nuovi.emplace_back(nome.spazio, prefisso);
            }
        }
    }
    // The new node goes before the given sibling. If that is null or not a child of this parent,
    // the position stays at the end and the node is appended.
    auto dove = contenitore->figli.end();
    for (auto figlio = contenitore->figli.begin(); figlio != contenitore->figli.end(); ++figlio) {
        if (&*figlio == prima) {
            dove = figlio;
            break;
        }
    }
    return &*contenitore->figli.insert(dove, std::move(nuovo));
}

void XmlConservato::Rimuovi(Nodo nodo) {
    const std::vector<Nodo> percorso = Percorso(nodo);
    // A chain of zero means the node is not in the tree, a chain of one that it is the root;
    // neither has a parent to be removed from, so nothing happens.
    if (percorso.size() < 2) {
        return;
    }
    auto& fratelli = percorso.at(percorso.size() - 2)->figli;
    // Compared by address, so a sibling with the same content stays. The caller's pointer is
    // invalid afterwards.
    fratelli.remove_if([nodo](const NodoConservato& figlio) { return &figlio == nodo; });
}

QString XmlConservato::Frammento(Nodo nodo) const {
    Spazi usati;
    Usati(*nodo, usati);
    Spazi dichiarati;
    Dichiarati(*nodo, dichiarati);
    // Works on a copy: the declarations added to make the fragment readable on its own do not
    // enter the document. Pairs already declared inside the node are not repeated.
    NodoConservato copia = *nodo;
    for (const auto& [spazio, prefisso] : usati) {
        if (std::find(dichiarati.cbegin(), dichiarati.cend(), std::pair(spazio, prefisso)) ==
            dichiarati.cend()) {
            copia.dichiarazioni.push_back({prefisso, spazio});
        }
    }
    return Serializza(copia);
}

XmlConservato::Nodo XmlConservato::SostituisciFrammento(Nodo vecchio, const QString& frammento,
                                                        const Controllo& controllo) {
    // A null node, the root, or a node outside the tree all end with the root as parent and the
    // new element appended to it.
    Nodo padre = &m_radice;
    if (vecchio != nullptr) {
        const std::vector<Nodo> percorso = Percorso(vecchio);
        padre = percorso.size() >= 2 ? percorso.at(percorso.size() - 2) : &m_radice;
    }
    // The fragment is read inside the namespaces in scope where it goes.
    Spazi visibili = Visibili(padre);
    // Default namespaces are left out of the wrapper, so an element written without a prefix is
    // read as having no namespace, unless the fragment declares one itself.
    visibili.erase(std::remove_if(visibili.begin(), visibili.end(),
                                  [](const auto& spazio) { return spazio.second.isEmpty(); }),
                   visibili.end());
    // Reading and checking come before any change, so if either throws the tree is as it was. The
    // check sees the old node still in place and may adjust the new one through its pointer.
    NodoConservato letto = LeggiElemento(frammento, visibili, true);
    if (controllo) {
        controllo(&letto, vecchio);
    }
    auto dove = padre->figli.end();
    for (auto figlio = padre->figli.begin(); figlio != padre->figli.end(); ++figlio) {
        if (&*figlio == vecchio) {
            dove = figlio;
            break;
        }
    }
    // The new content is moved into the existing node, so a pointer to the old node now refers to
    // the new element, while pointers to its former children must no longer be used.
    if (dove != padre->figli.end()) {
        *dove = std::move(letto);
        return &*dove;
    }
    padre->figli.push_back(std::move(letto));
    return &padre->figli.back();
}

XmlConservato::Spazi XmlConservato::SpaziRadice() const {
    return SpaziDi(m_radice);
}

// Default declarations are skipped: what is listed are the bindings that a prefixed name can use,
// address first.
XmlConservato::Spazi XmlConservato::SpaziDi(const NodoConservato& radice) {
    Spazi spazi;
    for (const NodoConservato::Dichiarazione& dichiarazione : radice.dichiarazioni) {
        if (!dichiarazione.prefisso.isEmpty()) {
            spazi.emplace_back(dichiarazione.spazio, dichiarazione.prefisso);
        }
    }
    return spazi;
}

bool XmlConservato::DichiaraSpazio(const char* spazio, const char* prefisso) {
    const char* sinonimo = SpaziPodcast::Sinonimo(spazio);
    for (const NodoConservato::Dichiarazione& dichiarazione : m_radice.dichiarazioni) {
        // Compares the text of the address. A declaration on the root under whatever prefix,
        // default included, or by the second address is enough, and false tells the caller that
        // nothing was added.
        if (dichiarazione.spazio == spazio ||
            (sinonimo != nullptr && dichiarazione.spazio == sinonimo)) {
            return false;
        }
    }
    // A prefix the root binds to another namespace is not taken over.
    QByteArray scelto = prefisso;
    const auto preso = [this](const QByteArray& candidato) {
        return std::any_of(m_radice.dichiarazioni.cbegin(), m_radice.dichiarazioni.cend(),
                           [&](const auto& d) { return d.prefisso == candidato; });
    };
    // With "itunes" already bound to something else, the namespace is declared as "itunes2". The
    // prefix chosen is not returned, so callers have to look it up by address.
    for (int n = 2; preso(scelto); ++n) {
        scelto = prefisso + QByteArray::number(n);
    }
    m_radice.dichiarazioni.push_back({scelto, spazio});
    return true;
}
