// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/RaccoltaRss.h"

#include "format/LettoreXml.h"
#include "format/NodoLetto.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstddef>
#include <cstring>

namespace {

template <std::size_t N> int Indice(const std::array<const char*, N>& nomi, const NodoLetto& nodo) {
    for (std::size_t i = 0; i < N; ++i) {
        if (nodo.EElemento(nomi.at(i))) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

template <std::size_t N> int Indice(const std::array<const char*, N>& nomi, const char* nome) {
    for (std::size_t i = 0; i < N; ++i) {
        if (std::strcmp(nomi.at(i), nome) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Libera(xmlNode* nodo) {
    xmlUnlinkNode(nodo);
    xmlFreeNode(nodo);
}

const char* Testo(const xmlChar* testo) {
    return reinterpret_cast<const char*>(testo);
}

} // namespace

// The parser's callbacks. Those of the parser's own reading of an entity's text build its
// nodes as libxml2 does; the others decide by the element they are in.
struct RaccoltaRss::Gestori {
    static RaccoltaRss& Di(const LettoreXml& lettore) {
        return *static_cast<RaccoltaRss*>(lettore.Proprietario());
    }

    // libxml2's own callback for the parser of an entity's text, the reader's work otherwise.
    template <typename Predefinito, typename Lavoro>
    static void Smista(void* contesto, Predefinito&& predefinito, Lavoro&& lavoro) {
        if (LettoreXml::Di(contesto) == nullptr) {
            predefinito();
            return;
        }
        LettoreXml::Protetto(contesto, [&](LettoreXml& lettore) { lavoro(lettore, Di(lettore)); });
    }

    static void Inizio(void* contesto, const xmlChar* locale, const xmlChar* prefisso,
                       const xmlChar* uri, int spazi, const xmlChar** dichiarazioni, int attributi,
                       int predefiniti, const xmlChar** valori) {
        Smista(
            contesto,
            [&] {
                xmlSAX2StartElementNs(contesto, locale, prefisso, uri, spazi, dichiarazioni,
                                      attributi, predefiniti, valori);
            },
            [&](LettoreXml& lettore, RaccoltaRss& raccolta) {
                raccolta.Apre(lettore, Testo(locale), Testo(prefisso), attributi > 0);
                if (raccolta.m_aperti.back().nodo) {
                    xmlSAX2StartElementNs(contesto, locale, prefisso, uri, spazi, dichiarazioni,
                                          attributi, predefiniti, valori);
                    raccolta.DopoApertura(lettore);
                }
            });
    }

    static void Fine(void* contesto, const xmlChar* locale, const xmlChar* prefisso,
                     const xmlChar* uri) {
        Smista(
            contesto, [&] { xmlSAX2EndElementNs(contesto, locale, prefisso, uri); },
            [&](LettoreXml& lettore, RaccoltaRss& raccolta) {
                const Aperto chiuso = raccolta.m_aperti.back();
                raccolta.m_aperti.pop_back();
                xmlNode* nodo = nullptr;
                if (chiuso.nodo) {
                    nodo = lettore.NodoCorrente();
                    xmlSAX2EndElementNs(contesto, locale, prefisso, uri);
                }
                raccolta.Chiude(lettore, chiuso, nodo);
            });
    }

    // Text and CDATA: built where the element is, gathered in a field, dropped elsewhere.
    template <void (*Predefinito)(void*, const xmlChar*, int),
              void (CampoLetto::*Raccogli)(const char*, int)>
    static void Testuale(void* contesto, const xmlChar* testo, int lunghezza) {
        Smista(
            contesto, [&] { Predefinito(contesto, testo, lunghezza); },
            [&](LettoreXml&, RaccoltaRss& raccolta) {
                switch (raccolta.ModoCorrente()) {
                case Modo::Costruito:
                    Predefinito(contesto, testo, lunghezza);
                    break;
                case Modo::Campo:
                case Modo::DentroCampo:
                    if (raccolta.m_campo.Aperto()) {
                        (raccolta.m_campo.*Raccogli)(Testo(testo), lunghezza);
                    }
                    break;
                default:
                    break;
                }
            });
    }

    static void Commento(void* contesto, const xmlChar* testo) {
        Smista(
            contesto, [&] { xmlSAX2Comment(contesto, testo); },
            [&](LettoreXml& lettore, RaccoltaRss& raccolta) {
                if (raccolta.m_aperti.empty()) {
                    return;
                }
                const Aperto& aperto = raccolta.m_aperti.back();
                if (aperto.modo == Modo::Costruito) {
                    xmlSAX2Comment(contesto, testo);
                } else if (aperto.modo == Modo::Campo) {
                    raccolta.m_campo.Altro();
                } else if (aperto.modo == Modo::Struttura && aperto.ruolo == Ruolo::Canale) {
                    // Kept with the channel's other children.
                    xmlSAX2Comment(contesto, testo);
                    xmlNode* commento = lettore.NodoCorrente()->last;
                    raccolta.m_conservati.Aggiungi(lettore.Nodo(commento));
                    Libera(commento);
                }
            });
    }

    static void Istruzione(void* contesto, const xmlChar* destinatario, const xmlChar* dati) {
        Smista(
            contesto, [&] { xmlSAX2ProcessingInstruction(contesto, destinatario, dati); },
            [&](LettoreXml&, RaccoltaRss& raccolta) {
                const Modo modo = raccolta.ModoCorrente();
                if (modo == Modo::Costruito) {
                    xmlSAX2ProcessingInstruction(contesto, destinatario, dati);
                } else if (modo == Modo::Campo) {
                    raccolta.m_campo.Altro();
                }
            });
    }

    static void Riferimento(void* contesto, const xmlChar* nome) {
        Smista(
            contesto, [&] { xmlSAX2Reference(contesto, nome); },
            [&](LettoreXml& lettore, RaccoltaRss& raccolta) {
                switch (raccolta.ModoCorrente()) {
                case Modo::Costruito:
                    xmlSAX2Reference(contesto, nome);
                    break;
                case Modo::Campo:
                case Modo::DentroCampo:
                    if (raccolta.m_campo.Aperto()) {
                        QByteArray testo;
                        lettore.Nodo(nullptr).RaccogliRiferimento(lettore.Documento(), Testo(nome),
                                                                  lettore.Riga(), testo);
                        raccolta.m_campo.Entita(testo);
                    }
                    break;
                default:
                    break;
                }
            });
    }

    static xmlSAXHandler Tabella() {
        xmlSAXHandler gestori;
        std::memset(&gestori, 0, sizeof gestori);
        xmlSAXVersion(&gestori, 2);
        gestori.startElementNs = Inizio;
        gestori.endElementNs = Fine;
        gestori.characters = Testuale<xmlSAX2Characters, &CampoLetto::Testo>;
        // The same function, so that the parser never takes blanks for ignorable.
        gestori.ignorableWhitespace = gestori.characters;
        gestori.cdataBlock = Testuale<xmlSAX2CDataBlock, &CampoLetto::Cdata>;
        gestori.comment = Commento;
        gestori.processingInstruction = Istruzione;
        gestori.reference = Riferimento;
        return gestori;
    }
};

RaccoltaRss::RaccoltaRss(const QString& percorso) {
    static const xmlSAXHandler gestori = Gestori::Tabella();
    LettoreXml lettore(percorso, gestori, this);
    while (lettore.Avanza()) {
    }
}

const std::optional<QString>& RaccoltaRss::TestoCanale(int indice) const {
    return m_canale.at(static_cast<std::size_t>(indice));
}

const std::optional<QString>& RaccoltaRss::TestoImmagine(CampiRss::CampoImmagine campo) const {
    return m_immagine.at(static_cast<std::size_t>(campo));
}

RaccoltaRss::Modo RaccoltaRss::ModoCorrente() const {
    return m_aperti.empty() ? Modo::Struttura : m_aperti.back().modo;
}

void RaccoltaRss::Apre(LettoreXml& lettore, const char* locale, const char* prefisso,
                       bool attributi) {
    lettore.ControllaProfondita(static_cast<qsizetype>(m_aperti.size()));
    const Aperto* padre = m_aperti.empty() ? nullptr : &m_aperti.back();
    // Names as written, prefix included.
    const auto nome = [&](const char* atteso) {
        return prefisso == nullptr && std::strcmp(locale, atteso) == 0;
    };
    Aperto aperto{Ruolo::Altro, Modo::Struttura, false, -1, false};
    if (nome("rss")) {
        ++m_rss;
        aperto.ruolo = Ruolo::Rss;
    } else if (padre != nullptr && padre->ruolo == Ruolo::Rss && nome("channel")) {
        ++m_canali;
        aperto.ruolo = Ruolo::Canale;
    }
    switch (padre != nullptr ? padre->modo : Modo::Struttura) {
    case Modo::Struttura:
        if (padre != nullptr && padre->ruolo == Ruolo::Canale && aperto.ruolo == Ruolo::Altro) {
            aperto.unita = true;
            if (nome("item")) {
                aperto.ruolo = Ruolo::Item;
                if (++m_numeroItem <= ItemTable::MassimoItem) {
                    m_riga = ItemTable::Riga{};
                } else {
                    aperto.modo = Modo::Saltato;
                }
            } else {
                aperto.modo = Modo::Costruito;
            }
        } else if (padre != nullptr && padre->ruolo == Ruolo::Item) {
            const int colonna = prefisso == nullptr ? Indice(CampiRss::NomiItem, locale) : -1;
            if (colonna >= 0) {
                aperto.modo = Modo::Campo;
                aperto.unita = true;
                aperto.colonna = static_cast<signed char>(colonna);
                // Of a field only the guid's attribute is read.
                aperto.nodo = colonna == ItemTable::ColGuid && attributi;
                m_campo.Inizia(colonna == ItemTable::ColDescrizione);
            } else {
                aperto.modo = Modo::Costruito;
            }
        }
        break;
    case Modo::Costruito:
        aperto.modo = Modo::Costruito;
        break;
    case Modo::Campo:
    case Modo::DentroCampo:
        aperto.modo = Modo::DentroCampo;
        m_campo.ApreElemento();
        break;
    case Modo::Saltato:
        aperto.modo = Modo::Saltato;
        break;
    }
    aperto.nodo = aperto.nodo || aperto.modo == Modo::Struttura || aperto.modo == Modo::Costruito;
    m_aperti.push_back(aperto);
}

void RaccoltaRss::DopoApertura(LettoreXml& lettore) {
    const Ruolo ruolo = m_aperti.back().ruolo;
    if (ruolo == Ruolo::Rss && m_rss == 1) {
        m_conservati.CopiaApertura(lettore.Nodo(lettore.NodoCorrente()), "version");
    } else if (ruolo == Ruolo::Canale && m_canali == 1) {
        m_aperturaCanale.CopiaApertura(lettore.Nodo(lettore.NodoCorrente()), nullptr);
    }
}

void RaccoltaRss::Chiude(LettoreXml& lettore, const Aperto& chiuso, xmlNode* nodo) {
    switch (chiuso.modo) {
    case Modo::Struttura:
        if (chiuso.ruolo == Ruolo::Item) {
            ChiudeItem(lettore, nodo);
        } else if (chiuso.ruolo == Ruolo::Altro) {
            // Around the channel: nothing of it is kept.
            Libera(nodo);
        }
        break;
    case Modo::Costruito:
        if (chiuso.unita) {
            LeggiFiglioCanale(lettore.Nodo(nodo));
            Libera(nodo);
        }
        break;
    case Modo::Campo:
        ChiudeCampo(lettore, chiuso, nodo);
        break;
    case Modo::DentroCampo:
        m_campo.ChiudeElemento();
        break;
    case Modo::Saltato:
        break;
    }
}

void RaccoltaRss::LeggiFiglioCanale(const NodoLetto& figlio) {
    if (figlio.EElemento("image")) {
        if (++m_immagini == 1) {
            LeggiImmagine(figlio);
        }
        return;
    }
    for (std::size_t i = 0; i < m_canale.size(); ++i) {
        if (figlio.EElemento(CampiRss::NomiCanale.at(i))) {
            if (!m_canale.at(i)) {
                m_canale.at(i) = figlio.Testo();
            }
            return;
        }
    }
    m_conservati.Aggiungi(figlio);
}

void RaccoltaRss::LeggiImmagine(const NodoLetto& immagine) {
    for (NodoLetto figlio = immagine.PrimoFiglio(); figlio.Valido(); figlio = figlio.Successivo()) {
        const int indice = Indice(CampiRss::NomiImmagine, figlio);
        if (indice < 0) {
            m_conservatiImmagine.Aggiungi(figlio);
        } else if (!m_immagine.at(static_cast<std::size_t>(indice))) {
            m_immagine.at(static_cast<std::size_t>(indice)) = figlio.Testo();
        }
    }
}

void RaccoltaRss::ChiudeCampo(LettoreXml& lettore, const Aperto& campo, xmlNode* nodo) {
    QString& testo = m_riga.campi.at(static_cast<std::size_t>(campo.colonna));
    testo = m_campo.Fine();
    if (campo.colonna == ItemTable::ColGuid) {
        m_riga.guidLetto = testo;
        m_riga.permaLinkLetto =
            nodo != nullptr ? lettore.Nodo(nodo).Attributo("isPermaLink") : std::nullopt;
    }
    if (nodo != nullptr) {
        Libera(nodo);
    }
}

void RaccoltaRss::ChiudeItem(LettoreXml& lettore, xmlNode* item) {
    // What is left below the item is what the editor does not edit.
    ConservatiXml conservati("item");
    conservati.CopiaApertura(lettore.Nodo(item), nullptr);
    for (const xmlNode* figlio = item->children; figlio != nullptr; figlio = figlio->next) {
        conservati.Aggiungi(lettore.Nodo(figlio));
    }
    m_riga.conservati = conservati.Testo();
    m_item.push_back(std::move(m_riga));
    m_riga = ItemTable::Riga{};
    Libera(item);
}
