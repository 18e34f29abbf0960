// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/PuliziaHtml.h"

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>

#include <array>
#include <cstring>
#include <memory>

namespace {

// Elements that act by themselves: they go with all they hold.
constexpr std::array<const char*, 12> Attivi = {"meta",   "base",     "link",   "iframe",
                                                "frame",  "frameset", "object", "embed",
                                                "applet", "form",     "portal", "fencedframe"};
// Those of them that hold nothing in a browser.
constexpr std::array<const char*, 5> Vuoti = {"meta", "base", "link", "embed", "frame"};
// Elements whose content the serializer writes unescaped, and the fallback content of scripts:
// gone from a cleaned text, so that no text of it can become markup in the browser.
constexpr std::array<const char*, 4> Grezzi = {"script", "style", "noscript", "template"};

constexpr int OpzioniLettura =
    HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | HTML_PARSE_NODEFDTD;

template <std::size_t N> bool Tra(const std::array<const char*, N>& nomi, const char* nome) {
    for (const char* uno : nomi) {
        if (std::strcmp(uno, nome) == 0) {
            return true;
        }
    }
    return false;
}

bool LetteraOCifra(char16_t carattere) {
    return (carattere >= u'a' && carattere <= u'z') || (carattere >= u'A' && carattere <= u'Z') ||
           (carattere >= u'0' && carattere <= u'9');
}

void Togli(xmlNode* nodo) {
    xmlUnlinkNode(nodo);
    xmlFreeNode(nodo);
}

// Cleans the children of nodo, in place.
void PulisciFigli(xmlNode* nodo) {
    xmlNode* figlio = nodo->children;
    while (figlio != nullptr) {
        xmlNode* prossimo = figlio->next;
        switch (figlio->type) {
        case XML_ELEMENT_NODE: {
            const char* nome = reinterpret_cast<const char*>(figlio->name);
            if (Tra(Vuoti, nome)) {
                // A browser holds nothing inside these: what the parser put there follows them.
                PulisciFigli(figlio);
                while (figlio->children != nullptr) {
                    xmlNode* interno = figlio->children;
                    xmlUnlinkNode(interno);
                    xmlAddPrevSibling(figlio, interno);
                }
                Togli(figlio);
            } else if (Tra(Attivi, nome) || Tra(Grezzi, nome)) {
                Togli(figlio);
            } else {
                PulisciFigli(figlio);
            }
            break;
        }
        case XML_TEXT_NODE:
        case XML_ENTITY_REF_NODE:
            break;
        default:
            // Comments, processing instructions, declarations.
            Togli(figlio);
            break;
        }
        figlio = prossimo;
    }
}

xmlNode* Figlio(xmlNode* nodo, const char* nome) {
    for (xmlNode* figlio = nodo != nullptr ? nodo->children : nullptr; figlio != nullptr;
         figlio = figlio->next) {
        if (figlio->type == XML_ELEMENT_NODE &&
            std::strcmp(reinterpret_cast<const char*>(figlio->name), nome) == 0) {
            return figlio;
        }
    }
    return nullptr;
}

struct LiberaDocumento {
    void operator()(xmlDoc* documento) const { xmlFreeDoc(documento); }
};
struct LiberaUscita {
    void operator()(xmlOutputBuffer* uscita) const { xmlOutputBufferClose(uscita); }
};

} // namespace

bool PuliziaHtml::DaPulire(QStringView testo) {
    for (qsizetype inizio = testo.indexOf(u'<'); inizio >= 0;
         inizio = testo.indexOf(u'<', inizio + 1)) {
        qsizetype fine = inizio + 1;
        while (fine < testo.size() && LetteraOCifra(testo.at(fine).unicode())) {
            ++fine;
        }
        const qsizetype lunghezza = fine - inizio - 1;
        if (lunghezza < 4 || lunghezza > 11) {
            continue;
        }
        char nome[12] = {};
        for (qsizetype k = 0; k < lunghezza; ++k) {
            const char16_t carattere = testo.at(inizio + 1 + k).unicode();
            nome[k] = static_cast<char>(carattere >= u'A' && carattere <= u'Z' ? carattere + 32
                                                                               : carattere);
        }
        if (Tra(Attivi, nome)) {
            return true;
        }
    }
    return false;
}

QString PuliziaHtml::Pulisci(const QString& testo) {
    // Inside a container of its own: text at the start stays text, not a new paragraph.
    const QByteArray byte = "<div>" + testo.toUtf8() + "</div>";
    const std::unique_ptr<xmlDoc, LiberaDocumento> documento(htmlReadMemory(
        byte.constData(), static_cast<int>(byte.size()), nullptr, "UTF-8", OpzioniLettura));
    xmlNode* corpo = Figlio(documento ? xmlDocGetRootElement(documento.get()) : nullptr, "body");
    const std::unique_ptr<xmlOutputBuffer, LiberaUscita> uscita(xmlAllocOutputBuffer(nullptr));
    if (corpo == nullptr || uscita == nullptr) {
        return testo.toHtmlEscaped();
    }
    PulisciFigli(corpo);
    // The text's own nodes: those of the container, then any after it that the text's own
    // closing tags left outside.
    xmlNode* contenitore = corpo->children;
    if (contenitore == nullptr || contenitore->type != XML_ELEMENT_NODE ||
        std::strcmp(reinterpret_cast<const char*>(contenitore->name), "div") != 0) {
        contenitore = nullptr;
    }
    for (xmlNode* nodo = contenitore != nullptr ? contenitore->children : corpo->children;
         nodo != nullptr; nodo = nodo->next) {
        htmlNodeDumpFormatOutput(uscita.get(), documento.get(), nodo, "UTF-8", 0);
    }
    for (xmlNode* nodo = contenitore != nullptr ? contenitore->next : nullptr; nodo != nullptr;
         nodo = nodo->next) {
        htmlNodeDumpFormatOutput(uscita.get(), documento.get(), nodo, "UTF-8", 0);
    }
    xmlOutputBufferFlush(uscita.get());
    return QString::fromUtf8(reinterpret_cast<const char*>(xmlOutputBufferGetContent(uscita.get())),
                             static_cast<qsizetype>(xmlOutputBufferGetSize(uscita.get())));
}
