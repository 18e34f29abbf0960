// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/XmlConservato.h"

#include "format/CopiaNodi.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <memory>

namespace {

const xmlChar* Xml(const char* testo) {
    return reinterpret_cast<const xmlChar*>(testo);
}

const xmlChar* Xml(const QByteArray& utf8) {
    return reinterpret_cast<const xmlChar*>(utf8.constData());
}

QString DaXml(const xmlChar* testo) {
    return testo == nullptr ? QString() : QString::fromUtf8(reinterpret_cast<const char*>(testo));
}

struct LiberaDocumento {
    void operator()(xmlDoc* documento) const { xmlFreeDoc(documento); }
};
using Documento = std::unique_ptr<xmlDoc, LiberaDocumento>;

struct LiberaContesto {
    void operator()(xmlParserCtxt* contesto) const { xmlFreeParserCtxt(contesto); }
};

// No network, no messages on the console; the texts carry no DTD, so no entity of one either.
constexpr int OpzioniLettura = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

[[noreturn]] void FrammentoNonValido(const QString& motivo) {
    throw QzErrore(TabellaErrori::ValoreProprietaNonValido,
                   QStringLiteral("Il frammento XML non è valido."), motivo);
}

// Elements and attributes below a node and the node itself: what a copy must keep.
int Nomi(const xmlNode* nodo) {
    int nomi = 1;
    for (const xmlAttr* attributo = nodo->properties; attributo != nullptr;
         attributo = attributo->next) {
        ++nomi;
    }
    for (const xmlNode* figlio = nodo->children; figlio != nullptr; figlio = figlio->next) {
        if (figlio->type == XML_ELEMENT_NODE) {
            nomi += Nomi(figlio);
        }
    }
    return nomi;
}

QString Serializza(xmlDoc* documento, xmlNode* nodo) {
    xmlBuffer* memoria = xmlBufferCreate();
    xmlNodeDump(memoria, documento, nodo, 0, 0);
    QString testo = QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(memoria)),
                                      xmlBufferLength(memoria));
    xmlBufferFree(memoria);
    return testo;
}

} // namespace

XmlConservato::XmlConservato(const QString& testo, const char* radice) : m_documento(nullptr) {
    if (testo.isEmpty()) {
        m_documento = xmlNewDoc(Xml("1.0"));
        xmlDocSetRootElement(m_documento,
                             xmlNewDocNode(m_documento, nullptr, Xml(radice), nullptr));
        return;
    }
    const QByteArray utf8 = testo.toUtf8();
    m_documento = xmlReadMemory(utf8.constData(), static_cast<int>(utf8.size()), nullptr, "UTF-8",
                                OpzioniLettura);
    // Never an empty document in its place: saving it would drop what the text holds.
    if (m_documento == nullptr || xmlDocGetRootElement(m_documento) == nullptr) {
        xmlFreeDoc(m_documento);
        throw QzErrore(TabellaErrori::AccessoFile);
    }
}

XmlConservato::~XmlConservato() {
    xmlFreeDoc(m_documento);
}

XmlConservato::Nodo XmlConservato::Radice() const {
    return xmlDocGetRootElement(m_documento);
}

QString XmlConservato::Testo() const {
    xmlNode* radice = Radice();
    if (radice->nsDef == nullptr && radice->properties == nullptr && radice->children == nullptr) {
        return {};
    }
    return Serializza(m_documento, radice);
}

std::vector<XmlConservato::Nodo> XmlConservato::Figli(Nodo padre) const {
    std::vector<Nodo> figli;
    for (xmlNode* figlio = (padre != nullptr ? padre : Radice())->children; figlio != nullptr;
         figlio = figlio->next) {
        if (figlio->type == XML_ELEMENT_NODE) {
            figli.push_back(figlio);
        }
    }
    return figli;
}

bool XmlConservato::E(Nodo nodo, const Nome& nome) {
    if (nodo == nullptr || nodo->type != XML_ELEMENT_NODE ||
        !xmlStrEqual(nodo->name, Xml(nome.locale))) {
        return false;
    }
    if (nome.spazio == nullptr) {
        return nodo->ns == nullptr || nodo->ns->href == nullptr || nodo->ns->href[0] == '\0';
    }
    return nodo->ns != nullptr && xmlStrEqual(nodo->ns->href, Xml(nome.spazio));
}

std::vector<XmlConservato::Nodo> XmlConservato::Trova(const Nome& nome, Nodo padre) const {
    std::vector<Nodo> trovati = Figli(padre);
    trovati.erase(std::remove_if(trovati.begin(), trovati.end(),
                                 [&nome](Nodo nodo) { return !E(nodo, nome); }),
                  trovati.end());
    return trovati;
}

XmlConservato::Nodo XmlConservato::Primo(const Nome& nome, Nodo padre) const {
    for (Nodo figlio : Figli(padre)) {
        if (E(figlio, nome)) {
            return figlio;
        }
    }
    return nullptr;
}

QString XmlConservato::TestoDi(Nodo nodo) {
    if (nodo == nullptr) {
        return {};
    }
    xmlChar* contenuto = xmlNodeGetContent(nodo);
    QString testo = DaXml(contenuto);
    xmlFree(contenuto);
    return testo;
}

QString XmlConservato::Attributo(Nodo nodo, const char* nome) {
    if (nodo == nullptr) {
        return {};
    }
    xmlChar* valore = xmlGetNoNsProp(nodo, Xml(nome));
    QString testo = DaXml(valore);
    xmlFree(valore);
    return testo;
}

QString XmlConservato::TestoPrimo(const Nome& nome, Nodo padre) const {
    return TestoDi(Primo(nome, padre));
}

void XmlConservato::ImpostaTesto(Nodo nodo, const QString& testo, bool cdata) {
    if (TestoDi(nodo) == testo && (nodo->children == nullptr || nodo->children->next == nullptr)) {
        return;
    }
    while (nodo->children != nullptr) {
        xmlNode* figlio = nodo->children;
        xmlUnlinkNode(figlio);
        xmlFreeNode(figlio);
    }
    if (testo.isEmpty()) {
        return;
    }
    const bool inSezione =
        cdata && !testo.contains(QLatin1String("]]>")) &&
        std::all_of(testo.cbegin(), testo.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
    if (inSezione) {
        CopiaNodi::AggiungiCDATA(nodo, testo);
    } else {
        const QByteArray utf8 = testo.toUtf8();
        xmlAddChild(nodo, xmlNewDocTextLen(nodo->doc, Xml(utf8), static_cast<int>(utf8.size())));
    }
}

void XmlConservato::ImpostaAttributo(Nodo nodo, const char* nome, const QString& valore) {
    if (valore.isEmpty()) {
        xmlUnsetProp(nodo, Xml(nome));
        return;
    }
    if (xmlHasProp(nodo, Xml(nome)) != nullptr && Attributo(nodo, nome) == valore) {
        return;
    }
    xmlSetProp(nodo, Xml(nome), Xml(valore.toUtf8()));
}

void XmlConservato::ImpostaTestoPrimo(const Nome& nome, const QString& testo, Nodo padre,
                                      bool cdata) {
    Nodo nodo = Primo(nome, padre);
    if (testo.isEmpty()) {
        if (nodo != nullptr) {
            Rimuovi(nodo);
        }
        return;
    }
    if (nodo == nullptr) {
        nodo = Aggiungi(nome, padre);
    }
    ImpostaTesto(nodo, testo, cdata);
}

XmlConservato::Nodo XmlConservato::Aggiungi(const Nome& nome, Nodo padre, Nodo prima) {
    xmlNode* contenitore = padre != nullptr ? padre : Radice();
    xmlNode* nodo = xmlNewDocNode(m_documento, nullptr, Xml(nome.locale), nullptr);
    if (prima != nullptr) {
        xmlAddPrevSibling(prima, nodo);
    } else {
        xmlAddChild(contenitore, nodo);
    }
    if (nome.spazio != nullptr) {
        xmlNs* ns = xmlSearchNsByHref(m_documento, contenitore, Xml(nome.spazio));
        if (ns == nullptr) {
            ns = xmlNewNs(nodo, Xml(nome.spazio), Xml(nome.prefisso));
            const auto stesso = [&nome](const auto& spazio) { return spazio.first == nome.spazio; };
            if (std::none_of(m_intorno.cbegin(), m_intorno.cend(), stesso) &&
                std::none_of(m_nuovi.cbegin(), m_nuovi.cend(), stesso)) {
                m_nuovi.emplace_back(nome.spazio, nome.prefisso);
            }
        }
        xmlSetNs(nodo, ns);
    }
    return nodo;
}

void XmlConservato::Rimuovi(Nodo nodo) {
    xmlUnlinkNode(nodo);
    xmlFreeNode(nodo);
}

QString XmlConservato::Frammento(Nodo nodo) const {
    const Documento documento(xmlNewDoc(Xml("1.0")));
    xmlNode* radice = xmlNewDocNode(documento.get(), nullptr, Xml("frammento"), nullptr);
    xmlDocSetRootElement(documento.get(), radice);
    CopiaNodi().Copia(nodo, radice);
    return radice->children != nullptr ? Serializza(documento.get(), radice->children) : QString();
}

XmlConservato::Nodo XmlConservato::SostituisciFrammento(Nodo vecchio, const QString& frammento,
                                                        const Controllo& controllo) {
    xmlNode* padre = vecchio != nullptr ? vecchio->parent : Radice();
    // The fragment is read inside the namespaces in scope where it goes.
    Spazi visibili;
    if (xmlNs** spazi = xmlGetNsList(m_documento, padre)) {
        for (xmlNs** ns = spazi; *ns != nullptr; ++ns) {
            if ((*ns)->prefix != nullptr) {
                visibili.emplace_back(reinterpret_cast<const char*>((*ns)->href),
                                      reinterpret_cast<const char*>((*ns)->prefix));
            }
        }
        xmlFree(spazi);
    }
    for (const auto& spazio : m_intorno) {
        const auto stessoPrefisso = [&spazio](const auto& altro) {
            return altro.second == spazio.second;
        };
        if (std::none_of(visibili.cbegin(), visibili.cend(), stessoPrefisso)) {
            visibili.push_back(spazio);
        }
    }
    QByteArray testo = "<frammento";
    for (const auto& [indirizzo, prefisso] : visibili) {
        xmlBuffer* valore = xmlBufferCreate();
        xmlAttrSerializeTxtContent(valore, m_documento, nullptr, Xml(indirizzo));
        testo += " xmlns:" + prefisso + "=\"" +
                 QByteArray(reinterpret_cast<const char*>(xmlBufferContent(valore)),
                            xmlBufferLength(valore)) +
                 '"';
        xmlBufferFree(valore);
    }
    testo += '>' + frammento.toUtf8() + "</frammento>";

    const std::unique_ptr<xmlParserCtxt, LiberaContesto> contesto(xmlNewParserCtxt());
    const Documento letto(xmlCtxtReadMemory(contesto.get(), testo.constData(),
                                            static_cast<int>(testo.size()), nullptr, "UTF-8",
                                            OpzioniLettura));
    if (!letto || contesto->wellFormed == 0 || contesto->nsWellFormed == 0) {
        const xmlError* errore = xmlCtxtGetLastError(contesto.get());
        const QString messaggio = errore != nullptr && errore->message != nullptr
                                      ? QString::fromUtf8(errore->message).trimmed()
                                      : QStringLiteral("XML non ben formato");
        FrammentoNonValido(
            QStringLiteral("riga %1: %2").arg(errore != nullptr ? errore->line : 1).arg(messaggio));
    }
    xmlNode* elemento = nullptr;
    for (xmlNode* nodo = xmlDocGetRootElement(letto.get())->children; nodo != nullptr;
         nodo = nodo->next) {
        const bool spazi = nodo->type == XML_TEXT_NODE && xmlIsBlankNode(nodo) != 0;
        if (nodo->type == XML_ELEMENT_NODE && elemento == nullptr) {
            elemento = nodo;
        } else if (!spazi) {
            FrammentoNonValido(QStringLiteral("il frammento deve contenere un solo elemento"));
        }
    }
    if (elemento == nullptr) {
        FrammentoNonValido(QStringLiteral("il frammento non contiene alcun elemento"));
    }
    if (controllo) {
        controllo(elemento, vecchio);
    }

    xmlNode* ultimo = padre->last;
    CopiaNodi().Copia(elemento, padre);
    xmlNode* copia = padre->last;
    if (copia == ultimo || copia == nullptr || Nomi(copia) != Nomi(elemento)) {
        if (copia != ultimo && copia != nullptr) {
            Rimuovi(copia);
        }
        FrammentoNonValido(QStringLiteral("contiene nomi che il file, scritto in ISO-8859-1, non "
                                          "può contenere"));
    }
    if (vecchio != nullptr) {
        xmlAddPrevSibling(vecchio, copia);
        Rimuovi(vecchio);
    }
    return copia;
}

XmlConservato::Spazi XmlConservato::SpaziRadice() const {
    Spazi spazi;
    for (const xmlNs* ns = Radice()->nsDef; ns != nullptr; ns = ns->next) {
        if (ns->prefix != nullptr && ns->href != nullptr) {
            spazi.emplace_back(reinterpret_cast<const char*>(ns->href),
                               reinterpret_cast<const char*>(ns->prefix));
        }
    }
    return spazi;
}

bool XmlConservato::DichiaraSpazio(const char* spazio, const char* prefisso) {
    xmlNode* radice = Radice();
    QByteArray scelto = prefisso;
    for (const xmlNs* ns = radice->nsDef; ns != nullptr; ns = ns->next) {
        if (xmlStrEqual(ns->href, Xml(spazio))) {
            return false;
        }
    }
    // A prefix the root binds to another namespace is not taken over.
    for (int n = 2; xmlSearchNs(m_documento, radice, Xml(scelto)) != nullptr; ++n) {
        scelto = prefisso + QByteArray::number(n);
    }
    xmlNewNs(radice, Xml(spazio), Xml(scelto));
    return true;
}
