// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormaCanonica.h"

#include <libxml/HTMLparser.h>
#include <libxml/c14n.h>
#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct LiberaDocumento {
    void operator()(xmlDoc* documento) const { xmlFreeDoc(documento); }
};
using Documento = std::unique_ptr<xmlDoc, LiberaDocumento>;

constexpr std::array<const char*, 8> Canale = {
    "title", "link", "description", "language", "copyright", "lastBuildDate", "webMaster", "image"};
constexpr std::array<const char*, 5> Immagine = {"title", "url", "link", "width", "height"};
constexpr std::array<const char*, 6> Item = {"title",  "link",    "description",
                                             "author", "pubDate", "guid"};

// Named as written, without a prefix, as the program reads them.
bool Elemento(const xmlNode* nodo, const char* nome) {
    return nodo != nullptr && nodo->type == XML_ELEMENT_NODE &&
           (nodo->ns == nullptr || nodo->ns->prefix == nullptr) &&
           std::strcmp(reinterpret_cast<const char*>(nodo->name), nome) == 0;
}

template <std::size_t N> int Posto(const xmlNode* nodo, const std::array<const char*, N>& noti) {
    for (std::size_t i = 0; i < N; ++i) {
        if (Elemento(nodo, noti.at(i))) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The HTML 4 entities an RSS 0.91 file takes from the DTD it names and never loads.
xmlEntity* Entita(void* contesto, const xmlChar* nome) {
    auto* parser = static_cast<xmlParserCtxt*>(contesto);
    if (xmlEntity* dichiarata = xmlSAX2GetEntity(contesto, nome)) {
        return dichiarata;
    }
    const htmlEntityDesc* html = htmlEntityLookup(nome);
    if (html == nullptr || parser->myDoc == nullptr || parser->myDoc->intSubset == nullptr ||
        parser->myDoc->intSubset->ExternalID == nullptr) {
        return nullptr;
    }
    xmlChar testo[8] = {};
    xmlCopyCharMultiByte(testo, static_cast<int>(html->value));
    return xmlAddDocEntity(parser->myDoc, nome, XML_INTERNAL_GENERAL_ENTITY, nullptr, nullptr,
                           testo);
}

Documento Leggi(const QByteArray& byte, QString& errore) {
    xmlParserCtxt* parser = xmlNewParserCtxt();
    parser->sax->getEntity = Entita;
    Documento documento(xmlCtxtReadMemory(parser, byte.constData(), static_cast<int>(byte.size()),
                                          nullptr, nullptr,
                                          XML_PARSE_NONET | XML_PARSE_NOENT | XML_PARSE_HUGE |
                                              XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!documento || parser->wellFormed == 0) {
        const xmlError* ultimo = xmlCtxtGetLastError(parser);
        errore = ultimo != nullptr && ultimo->message != nullptr
                     ? QString::fromUtf8(ultimo->message).trimmed()
                     : QStringLiteral("non ben formato");
        documento.reset();
    }
    xmlFreeParserCtxt(parser);
    return documento;
}

void Rimuovi(xmlNode* nodo) {
    xmlUnlinkNode(nodo);
    xmlFreeNode(nodo);
}

bool SoloSpazi(const xmlNode* nodo) {
    return nodo->type == XML_TEXT_NODE && xmlIsBlankNode(const_cast<xmlNode*>(nodo)) != 0;
}

// White space between nodes: blank text beside an element, a comment or a CDATA section, which
// the program's parser does not keep. And a line break in a text is LF, as the program writes
// the CR LF it holds in memory.
void TogliSpazi(xmlNode* padre) {
    bool altri = false;
    for (xmlNode* figlio = padre->children; figlio != nullptr; figlio = figlio->next) {
        altri = altri || figlio->type != XML_TEXT_NODE;
    }
    for (xmlNode* figlio = padre->children; figlio != nullptr;) {
        xmlNode* prossimo = figlio->next;
        if (altri && SoloSpazi(figlio)) {
            Rimuovi(figlio);
        } else if (figlio->type == XML_ELEMENT_NODE) {
            TogliSpazi(figlio);
        } else if (figlio->type == XML_TEXT_NODE || figlio->type == XML_CDATA_SECTION_NODE) {
            QByteArray testo(reinterpret_cast<const char*>(figlio->content));
            if (testo.contains("\r\n")) {
                xmlNodeSetContent(figlio, reinterpret_cast<const xmlChar*>(
                                              testo.replace("\r\n", "\n").constData()));
            }
        }
        figlio = prossimo;
    }
}

// The markup a description holds, as the text a save writes of it.
void DescrizioneComeTesto(xmlNode* descrizione) {
    bool elementi = false;
    for (const xmlNode* figlio = descrizione->children; figlio != nullptr; figlio = figlio->next) {
        elementi = elementi || figlio->type == XML_ELEMENT_NODE;
    }
    if (!elementi) {
        return;
    }
    xmlBuffer* buffer = xmlBufferCreate();
    for (xmlNode* figlio = descrizione->children; figlio != nullptr; figlio = figlio->next) {
        xmlNodeDump(buffer, descrizione->doc, figlio, 0, 0);
    }
    const QByteArray testo(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                           xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    while (descrizione->children != nullptr) {
        Rimuovi(descrizione->children);
    }
    xmlNodeAddContentLen(descrizione, reinterpret_cast<const xmlChar*>(testo.constData()),
                         static_cast<int>(testo.size()));
}

// The known children first, in the written order, each other node after them in its own order;
// the known ones left empty dropped.
template <std::size_t N>
void Ordina(xmlNode* padre, const std::array<const char*, N>& noti, const char* ultimi = nullptr) {
    std::vector<std::pair<int, xmlNode*>> figli;
    for (xmlNode* figlio = padre->children; figlio != nullptr; figlio = figlio->next) {
        const int posto = Posto(figlio, noti);
        const bool vuoto =
            posto >= 0 && figlio->children == nullptr && figlio->properties == nullptr;
        if (!vuoto) {
            const int dopo = ultimi != nullptr && Elemento(figlio, ultimi) ? 2 * N + 1 : N;
            figli.emplace_back(posto >= 0 ? posto : dopo, figlio);
        }
    }
    std::stable_sort(figli.begin(), figli.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (xmlNode* figlio = padre->children; figlio != nullptr;) {
        xmlNode* prossimo = figlio->next;
        xmlUnlinkNode(figlio);
        if (std::none_of(figli.cbegin(), figli.cend(),
                         [figlio](const auto& tenuto) { return tenuto.second == figlio; })) {
            xmlFreeNode(figlio);
        }
        figlio = prossimo;
    }
    for (const auto& [posto, figlio] : figli) {
        xmlAddChild(padre, figlio);
    }
}

xmlNode* Radice(xmlDoc* documento) {
    xmlNode* rss = xmlDocGetRootElement(documento);
    return Elemento(rss, "rss") ? rss : nullptr;
}

xmlNode* CanaleDi(xmlNode* rss) {
    for (xmlNode* figlio = rss != nullptr ? rss->children : nullptr; figlio != nullptr;
         figlio = figlio->next) {
        if (Elemento(figlio, "channel")) {
            return figlio;
        }
    }
    return nullptr;
}

} // namespace

FormaCanonica FormaCanonica::Di(const QByteArray& byte, bool senzaLastBuildDate) {
    FormaCanonica forma;
    Documento documento = Leggi(byte, forma.errore);
    if (!documento) {
        return forma;
    }
    for (xmlNode* nodo = documento->children; nodo != nullptr;) {
        xmlNode* prossimo = nodo->next;
        if (nodo->type == XML_COMMENT_NODE &&
            std::strncmp(reinterpret_cast<const char*>(nodo->content), "Feed RSS creato con ",
                         20) == 0) {
            Rimuovi(nodo);
        }
        nodo = prossimo;
    }
    TogliSpazi(reinterpret_cast<xmlNode*>(documento.get()));
    xmlNode* rss = Radice(documento.get());
    if (rss != nullptr) {
        xmlUnsetProp(rss, reinterpret_cast<const xmlChar*>("version"));
    }
    if (xmlNode* canale = CanaleDi(rss)) {
        for (xmlNode* figlio = canale->children; figlio != nullptr;) {
            xmlNode* prossimo = figlio->next;
            if (Elemento(figlio, "image")) {
                Ordina(figlio, Immagine);
            } else if (Elemento(figlio, "item")) {
                for (xmlNode* campo = figlio->children; campo != nullptr; campo = campo->next) {
                    if (Elemento(campo, "description")) {
                        DescrizioneComeTesto(campo);
                    }
                }
                Ordina(figlio, Item);
            } else if (Elemento(figlio, "description")) {
                DescrizioneComeTesto(figlio);
            } else if (senzaLastBuildDate && Elemento(figlio, "lastBuildDate")) {
                Rimuovi(figlio);
            }
            figlio = prossimo;
        }
        Ordina(canale, Canale, "item");
    }
    xmlChar* canonico = nullptr;
    const int lunghezza = xmlC14NDocDumpMemory(documento.get(), nullptr, XML_C14N_EXCLUSIVE_1_0,
                                               nullptr, 1, &canonico);
    if (lunghezza < 0) {
        forma.errore = QStringLiteral("forma canonica non riuscita");
        return forma;
    }
    forma.xml = QByteArray(reinterpret_cast<const char*>(canonico), lunghezza);
    xmlFree(canonico);
    return forma;
}

bool FormaCanonica::ConLastBuildDate(const QByteArray& byte) {
    QString errore;
    const Documento documento = Leggi(byte, errore);
    const xmlNode* canale = documento ? CanaleDi(Radice(documento.get())) : nullptr;
    for (const xmlNode* figlio = canale != nullptr ? canale->children : nullptr; figlio != nullptr;
         figlio = figlio->next) {
        if (Elemento(figlio, "lastBuildDate")) {
            return true;
        }
    }
    return false;
}
