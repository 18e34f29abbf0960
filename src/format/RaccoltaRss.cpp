// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/RaccoltaRss.h"

#include "format/LettoreXml.h"
#include "format/TestoCampo.h"
#include "util/IdentitaProgramma.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <libxml/HTMLparser.h>
#include <libxml/SAX2.h>
#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>

namespace {

using Tipo = NodoConservato::Tipo;

const char* Testo(const xmlChar* testo) {
    return reinterpret_cast<const char*>(testo);
}

QByteArray NomeScritto(const xmlChar* prefisso, const xmlChar* locale) {
    if (prefisso == nullptr) {
        return QByteArray(Testo(locale));
    }
    return QByteArray(Testo(prefisso)) + ':' + Testo(locale);
}

bool Bianco(const char* testo, qsizetype lunghezza) {
    return std::all_of(testo, testo + lunghezza,
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// The kept elements of fields and their duplicates first, by field, in their order, where a
// save writes them, so that what is read from a saved file is what was saved.
template <std::size_t N>
void CampiPrima(NodoConservato& conservati, const std::array<const char*, N>& nomi,
                const QByteArray& spazio) {
    std::array<ListaCompatta<NodoConservato>, N> campi;
    bool trovati = false;
    for (auto figlio = conservati.figli.begin(); figlio != conservati.figli.end();) {
        auto prossimo = std::next(figlio);
        for (std::size_t i = 0; i < N && figlio->EElemento(); ++i) {
            if (figlio->nome == nomi.at(i) && figlio->spazio == spazio) {
                campi.at(i).splice(campi.at(i).end(), conservati.figli, figlio);
                trovati = true;
                break;
            }
        }
        figlio = prossimo;
    }
    if (!trovati) {
        return;
    }
    for (auto campo = campi.rbegin(); campo != campi.rend(); ++campo) {
        conservati.figli.splice(conservati.figli.begin(), *campo);
    }
}

// Texts handed on in pieces grow with room to spare: a node read whole keeps just its texts.
void Stringi(NodoConservato& nodo) {
    for (NodoConservato& figlio : nodo.figli) {
        if (!figlio.EElemento()) {
            figlio.testo.squeeze();
        }
    }
}

// A count with its thousands set apart by a blank: "40 000".
QString ConMigliaia(qint64 numero) {
    QString cifre = QString::number(numero);
    for (qsizetype i = cifre.size() - 3; i > 0; i -= 3) {
        cifre.insert(i, u' ');
    }
    return cifre;
}

// A document that names an external DTD, which is never loaded.
bool DtdEsterna(const xmlDoc* documento) {
    const xmlDtd* dtd = documento != nullptr ? documento->intSubset : nullptr;
    return dtd != nullptr && (dtd->ExternalID != nullptr || dtd->SystemID != nullptr);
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
                raccolta.Apre(lettore, locale, prefisso, uri, spazi, dichiarazioni,
                              attributi - predefiniti, valori);
            });
    }

    static void Fine(void* contesto, const xmlChar* locale, const xmlChar* prefisso,
                     const xmlChar* uri) {
        Smista(
            contesto, [&] { xmlSAX2EndElementNs(contesto, locale, prefisso, uri); },
            [&](LettoreXml& lettore, RaccoltaRss& raccolta) { raccolta.Chiude(lettore); });
    }

    template <void (*Predefinito)(void*, const xmlChar*, int),
              void (CampoLetto::*Raccogli)(const char*, int), Tipo tipo>
    static void Testuale(void* contesto, const xmlChar* testo, int lunghezza) {
        Smista(
            contesto, [&] { Predefinito(contesto, testo, lunghezza); },
            [&](LettoreXml&, RaccoltaRss& raccolta) {
                const Modo modo = raccolta.ModoCorrente();
                if (modo == Modo::Saltato) {
                    return;
                }
                if (modo == Modo::Campo || modo == Modo::DentroCampo) {
                    (raccolta.m_campo.*Raccogli)(Testo(testo), lunghezza);
                    if (!raccolta.m_nodoCampo) {
                        return;
                    }
                }
                raccolta.Testuale(tipo, Testo(testo), lunghezza);
            });
    }

    static void Commento(void* contesto, const xmlChar* testo) {
        Smista(
            contesto, [&] { xmlSAX2Comment(contesto, testo); },
            [&](LettoreXml&, RaccoltaRss& raccolta) {
                raccolta.NonTesto(
                    NodoConservato::DiTesto(Tipo::Commento, QByteArray(Testo(testo))));
            });
    }

    static void Istruzione(void* contesto, const xmlChar* destinatario, const xmlChar* dati) {
        Smista(
            contesto, [&] { xmlSAX2ProcessingInstruction(contesto, destinatario, dati); },
            [&](LettoreXml&, RaccoltaRss& raccolta) {
                NodoConservato istruzione = NodoConservato::DiTesto(
                    Tipo::Istruzione, dati != nullptr ? QByteArray(Testo(dati)) : QByteArray());
                istruzione.nome = Testo(destinatario);
                raccolta.NonTesto(std::move(istruzione));
            });
    }

    static void Riferimento(void* contesto, const xmlChar* nome) {
        Smista(
            contesto, [&] { xmlSAX2Reference(contesto, nome); },
            [&](LettoreXml& lettore, RaccoltaRss& raccolta) {
                if (raccolta.ModoCorrente() == Modo::Saltato) {
                    return;
                }
                QByteArray testo;
                lettore.Nodo(nullptr).RaccogliRiferimento(lettore.Documento(), Testo(nome),
                                                          lettore.Riga(), testo);
                const Modo modo = raccolta.ModoCorrente();
                if (modo == Modo::Campo || modo == Modo::DentroCampo) {
                    raccolta.m_campo.Entita(testo);
                    if (!raccolta.m_nodoCampo) {
                        return;
                    }
                }
                raccolta.Testuale(Tipo::Testo, testo.constData(), testo.size());
            });
    }

    // The HTML 4 entities (&eacute;, &nbsp; ...) that RSS 0.91 files take from the DTD they
    // name, which is never loaded: declared as they are first used, so that they read the
    // same in texts and in attribute values.
    static xmlEntity* Entita(void* contesto, const xmlChar* nome) {
        xmlEntity* entita = xmlSAX2GetEntity(contesto, nome);
        const xmlDoc* documento = static_cast<xmlParserCtxt*>(contesto)->myDoc;
        if (entita != nullptr || !DtdEsterna(documento)) {
            return entita;
        }
        const htmlEntityDesc* html = htmlEntityLookup(nome);
        if (html == nullptr) {
            return nullptr;
        }
        const char32_t carattere = html->value;
        const QByteArray testo = QString::fromUcs4(&carattere, 1).toUtf8();
        return xmlAddDocEntity(const_cast<xmlDoc*>(documento), nome, XML_INTERNAL_GENERAL_ENTITY,
                               nullptr, nullptr,
                               reinterpret_cast<const xmlChar*>(testo.constData()));
    }

    static xmlSAXHandler Tabella() {
        xmlSAXHandler gestori;
        std::memset(&gestori, 0, sizeof gestori);
        xmlSAXVersion(&gestori, 2);
        gestori.startElementNs = Inizio;
        gestori.endElementNs = Fine;
        gestori.characters = Testuale<xmlSAX2Characters, &CampoLetto::Testo, Tipo::Testo>;
        // The same function, so that the parser never takes blanks for ignorable.
        gestori.ignorableWhitespace = gestori.characters;
        gestori.cdataBlock = Testuale<xmlSAX2CDataBlock, &CampoLetto::Cdata, Tipo::Cdata>;
        gestori.comment = Commento;
        gestori.processingInstruction = Istruzione;
        gestori.reference = Riferimento;
        gestori.getEntity = Entita;
        return gestori;
    }
};

QByteArray RaccoltaRss::Nome(const xmlChar* prefisso, const xmlChar* locale) {
    QByteArray& nome = m_nomi[prefisso][locale];
    if (nome.isNull()) {
        nome = NomeScritto(prefisso, locale);
    }
    return nome;
}

QByteArray RaccoltaRss::Spazio(const xmlChar* uri) {
    if (uri == nullptr) {
        return {};
    }
    QByteArray& spazio = m_spazi[uri];
    if (spazio.isNull()) {
        spazio = QByteArray(Testo(uri));
    }
    return spazio;
}

namespace {

const xmlSAXHandler& Tabella(xmlSAXHandler (*fa)()) {
    static const xmlSAXHandler gestori = fa();
    return gestori;
}

} // namespace

RaccoltaRss::RaccoltaRss(const QString& percorso, Lettura lettura, VersioneFile* versione)
    : m_lettura(lettura) {
    LettoreXml lettore(percorso, Tabella(&Gestori::Tabella), this, versione);
    if (m_lettura == Lettura::Tutto) {
        // Room for as many items as a file of this size can hold of the smallest usual ones:
        // the rows then never move as they are added, and the pages of a bigger table left
        // unused are never touched.
        constexpr qint64 ByteMinimiPerItem = 200;
        m_item.reserve(static_cast<std::size_t>(
            std::min<qint64>(ItemTable::MassimoItem, lettore.Dimensione() / ByteMinimiPerItem)));
    }
    while (lettore.Avanza()) {
    }
}

RaccoltaRss::RaccoltaRss(const QString& nome, LettoreXml::Spinta spinta)
    : m_lettura(Lettura::SoloConteggi),
      m_spinto(std::make_unique<LettoreXml>(nome, Tabella(&Gestori::Tabella), this, spinta)) {}

RaccoltaRss::~RaccoltaRss() = default;

void RaccoltaRss::Spingi(const char* byte, qsizetype lunghezza) {
    m_spinto->Spingi(byte, lunghezza, false);
}

void RaccoltaRss::Concludi() {
    m_spinto->Spingi(nullptr, 0, true);
}

void RaccoltaRss::ControllaStruttura(const QString& percorso) const {
    if (m_rss != 1 || m_canali != 1) {
        throw QzErrore(TabellaErrori::DocumentoFormatoNonValido,
                       TabellaErrori::TestoFormatoNonValido(percorso));
    }
}

void RaccoltaRss::ControllaContenuto(const QString& percorso) const {
    if (m_immagini > 1) {
        throw QzErrore(TabellaErrori::DocumentoFormatoNonSupportato,
                       TabellaErrori::TestoFormatoNonSupportato(percorso));
    }
    if (m_numeroItem > ItemTable::MassimoItem) {
        throw QzErrore(TabellaErrori::Overflow, TabellaErrori::Descrizione(TabellaErrori::Overflow),
                       QStringLiteral("il feed ha ") + ConMigliaia(m_numeroItem) +
                           QStringLiteral(" item: il massimo è ") +
                           ConMigliaia(ItemTable::MassimoItem));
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

NodoConservato* RaccoltaRss::Contenitore() {
    if (m_aperti.empty()) {
        return &m_header.intorno;
    }
    switch (m_aperti.back().modo) {
    case Modo::Struttura:
        return m_aperti.back().nodo;
    case Modo::Costruito:
        return &m_costruiti.back();
    case Modo::Campo:
    case Modo::DentroCampo:
        return m_dentroCampo.empty() ? &NodoCampo() : m_dentroCampo.back();
    case Modo::Saltato:
        break;
    }
    return nullptr;
}

void RaccoltaRss::Testuale(Tipo tipo, const char* testo, qsizetype lunghezza) {
    const bool traElementi = ModoCorrente() == Modo::Struttura && tipo == Tipo::Testo;
    if (!traElementi) {
        ChiudeTesto();
    } else if (m_testoAperto == nullptr && Bianco(testo, lunghezza)) {
        // A text between the elements of rss, channel and item, which the parser may hand on
        // in pieces, made only of blanks is indentation: no node unless more text follows.
        m_bianchi.append(testo, static_cast<std::size_t>(lunghezza));
        return;
    }
    NodoConservato* contenitore = Contenitore();
    if (contenitore == nullptr) {
        return;
    }
    if (m_bianchi.empty()) {
        contenitore->AggiungiTesto(QByteArrayView(testo, lunghezza), tipo);
    } else {
        m_bianchi.append(testo, static_cast<std::size_t>(lunghezza));
        contenitore->AggiungiTesto(QByteArrayView(m_bianchi), tipo);
        m_bianchi.clear();
    }
    if (traElementi) {
        m_testoAperto = contenitore;
    }
}

void RaccoltaRss::ChiudeTesto() {
    m_bianchi.clear();
    m_testoAperto = nullptr;
}

void RaccoltaRss::NonTesto(NodoConservato nodo) {
    ChiudeTesto();
    // The comment the program writes before rss is its own, written again by every save.
    if (m_aperti.empty() && m_rss == 0 && nodo.tipo == Tipo::Commento &&
        nodo.testo.startsWith("Feed RSS creato con " + IdentitaProgramma::Titolo().toUtf8())) {
        return;
    }
    const Modo modo = ModoCorrente();
    if (modo == Modo::Campo) {
        m_campo.Altro();
    }
    if (modo == Modo::Saltato) {
        return;
    }
    if (NodoConservato* contenitore = Contenitore()) {
        contenitore->figli.push_back(std::move(nodo));
    }
}

NodoConservato& RaccoltaRss::NodoCampo() {
    if (!m_nodoCampo) {
        m_nodoCampo = NodoConservato::Elemento(
            CampiRss::NomiItem.at(static_cast<std::size_t>(m_colonnaCampo)),
            m_header.conservati.spazio);
        // What came before, as it came.
        for (const auto& [testo, cdata] : m_campo.Raccolto()) {
            m_nodoCampo->AggiungiTesto(testo, cdata ? Tipo::Cdata : Tipo::Testo);
        }
    }
    return *m_nodoCampo;
}

void RaccoltaRss::Apre(LettoreXml& lettore, const xmlChar* locale, const xmlChar* prefisso,
                       const xmlChar* uri, int spazi, const xmlChar** dichiarazioni, int attributi,
                       const xmlChar** valori) {
    lettore.ControllaProfondita(static_cast<qsizetype>(m_aperti.size()));
    ChiudeTesto();
    const Aperto* padre = m_aperti.empty() ? nullptr : &m_aperti.back();
    // An address of a namespace as the parser hands it on, "&" written "&#38;".
    const auto indirizzo = [this, &lettore](const xmlChar* testo) {
        if (testo == nullptr || std::strchr(Testo(testo), '&') == nullptr) {
            return Spazio(testo);
        }
        return lettore.Nodo(nullptr)
            .Valore(lettore.Documento(), Testo(testo),
                    static_cast<qsizetype>(std::strlen(Testo(testo))), lettore.Riga())
            .toUtf8();
    };
    // The feed's own elements have no prefix and the namespace of rss, none in most files.
    const auto nome = [&](const char* atteso) {
        return prefisso == nullptr && std::strcmp(Testo(locale), atteso) == 0 &&
               (uri == nullptr ? m_header.conservati.spazio.isEmpty()
                               : indirizzo(uri) == m_header.conservati.spazio);
    };
    const auto elemento = [&] {
        NodoConservato nodo = NodoConservato::Elemento(Nome(prefisso, locale), indirizzo(uri));
        nodo.dichiarazioni.reserve(static_cast<std::size_t>(spazi));
        nodo.attributi.reserve(static_cast<std::size_t>(attributi));
        for (int i = 0; i < spazi; ++i) {
            nodo.dichiarazioni.push_back(
                {Spazio(dichiarazioni[2 * i]), indirizzo(dichiarazioni[2 * i + 1])});
        }
        for (int i = 0; i < attributi; ++i) {
            const xmlChar** attributo = valori + 5 * i;
            nodo.attributi.push_back(
                {Nome(attributo[1], attributo[0]), indirizzo(attributo[2]),
                 lettore.Nodo(nullptr).Valore(lettore.Documento(), Testo(attributo[3]),
                                              attributo[4] - attributo[3], lettore.Riga())});
        }
        return nodo;
    };
    Aperto aperto{Ruolo::Altro, Modo::Struttura, -1, nullptr};
    if (prefisso == nullptr && std::strcmp(Testo(locale), "rss") == 0) {
        if (++m_rss == 1) {
            m_header.conservati.spazio = indirizzo(uri);
        }
        aperto.ruolo = Ruolo::Rss;
    } else if (padre != nullptr && padre->ruolo == Ruolo::Rss && nome("channel")) {
        ++m_canali;
        aperto.ruolo = Ruolo::Canale;
    }
    if (m_lettura == Lettura::SoloConteggi && padre != nullptr &&
        (padre->modo != Modo::Struttura || padre->ruolo == Ruolo::Item ||
         (padre->ruolo == Ruolo::Canale && aperto.ruolo == Ruolo::Altro) ||
         (padre->ruolo == Ruolo::Rss && aperto.ruolo == Ruolo::Altro))) {
        // Only what the counts need: the items and the images of the channel.
        if (padre->modo == Modo::Struttura && padre->ruolo == Ruolo::Canale) {
            m_numeroItem += nome("item") ? 1 : 0;
            m_immagini += nome("image") ? 1 : 0;
        }
        m_aperti.push_back({Ruolo::Altro, Modo::Saltato, -1, nullptr});
        return;
    }
    switch (padre != nullptr ? padre->modo : Modo::Struttura) {
    case Modo::Struttura:
        if (padre != nullptr && padre->ruolo == Ruolo::Canale && aperto.ruolo == Ruolo::Altro &&
            nome("item")) {
            aperto.ruolo = Ruolo::Item;
            if (++m_numeroItem <= ItemTable::MassimoItem) {
                m_riga = ItemTable::Riga{};
                NodoConservato apertura = elemento();
                m_riga.conservati.dichiarazioni = std::move(apertura.dichiarazioni);
                m_riga.conservati.attributi = std::move(apertura.attributi);
                m_campoVisto.fill(false);
                aperto.nodo = &m_riga.conservati;
            } else {
                aperto.modo = Modo::Saltato;
            }
        } else if (padre != nullptr && padre->ruolo == Ruolo::Item) {
            int colonna = -1;
            for (std::size_t i = 0; i < CampiRss::NomiItem.size(); ++i) {
                if (nome(CampiRss::NomiItem.at(i))) {
                    colonna = static_cast<int>(i);
                }
            }
            if (colonna >= 0) {
                aperto.modo = Modo::Campo;
                aperto.colonna = static_cast<signed char>(colonna);
                m_colonnaCampo = colonna;
                m_campo.Inizia();
                m_nodoCampo.reset();
                m_dentroCampo.clear();
                if (spazi > 0 || attributi > 0) {
                    m_nodoCampo = elemento();
                }
            } else {
                aperto.modo = Modo::Costruito;
            }
        } else if (padre != nullptr && aperto.ruolo == Ruolo::Altro &&
                   (padre->ruolo == Ruolo::Canale || padre->ruolo == Ruolo::Rss)) {
            aperto.modo = Modo::Costruito;
        } else if (aperto.ruolo == Ruolo::Rss && m_rss == 1) {
            NodoConservato apertura = elemento();
            m_header.conservati.dichiarazioni = std::move(apertura.dichiarazioni);
            m_header.conservati.attributi = std::move(apertura.attributi);
            m_header.conservati.ImpostaAttributo("version", QString());
            m_header.intorno.figli.push_back(NodoConservato::Elemento(QByteArrayLiteral("rss")));
            aperto.nodo = &m_header.intorno.figli.back();
        } else if (aperto.ruolo == Ruolo::Canale && m_canali == 1 && padre->nodo != nullptr) {
            NodoConservato apertura = elemento();
            m_header.aperturaCanale.dichiarazioni = std::move(apertura.dichiarazioni);
            m_header.aperturaCanale.attributi = std::move(apertura.attributi);
            padre->nodo->figli.push_back(NodoConservato::Elemento(QByteArrayLiteral("channel")));
            aperto.nodo = &m_header.conservati;
        }
        break;
    case Modo::Costruito:
        aperto.modo = Modo::Costruito;
        break;
    case Modo::Campo:
    case Modo::DentroCampo: {
        aperto.modo = Modo::DentroCampo;
        m_campo.ApreElemento();
        NodoConservato* contenitore = Contenitore();
        contenitore->figli.push_back(elemento());
        m_dentroCampo.push_back(&contenitore->figli.back());
        break;
    }
    case Modo::Saltato:
        aperto.modo = Modo::Saltato;
        break;
    }
    if (aperto.modo == Modo::Costruito) {
        m_costruiti.push_back(elemento());
    }
    m_aperti.push_back(aperto);
}

void RaccoltaRss::Chiude(LettoreXml&) {
    ChiudeTesto();
    const Aperto chiuso = m_aperti.back();
    m_aperti.pop_back();
    switch (chiuso.modo) {
    case Modo::Struttura:
        if (chiuso.ruolo == Ruolo::Item) {
            ChiudeItem();
        } else if (chiuso.ruolo == Ruolo::Canale && chiuso.nodo != nullptr) {
            CampiPrima(m_header.conservati, CampiRss::NomiCanale, m_header.conservati.spazio);
        }
        break;
    case Modo::Costruito: {
        NodoConservato nodo = std::move(m_costruiti.back());
        m_costruiti.pop_back();
        Stringi(nodo);
        if (!m_costruiti.empty()) {
            m_costruiti.back().figli.push_back(std::move(nodo));
            break;
        }
        const Aperto& padre = m_aperti.back();
        if (padre.nodo == nullptr) {
            break;
        }
        if (padre.ruolo == Ruolo::Canale) {
            LeggiFiglioCanale(std::move(nodo));
        } else {
            padre.nodo->figli.push_back(std::move(nodo));
        }
        break;
    }
    case Modo::Campo:
        ChiudeCampo(chiuso);
        break;
    case Modo::DentroCampo:
        m_campo.ChiudeElemento();
        m_dentroCampo.pop_back();
        break;
    case Modo::Saltato:
        break;
    }
}

void RaccoltaRss::ChiudeCampo(const Aperto& campo) {
    const auto colonna = static_cast<std::size_t>(campo.colonna);
    QString testo = m_campo.Fine();
    if (m_nodoCampo && colonna == ItemTable::ColDescrizione &&
        TestoCampo::HaElementi(*m_nodoCampo)) {
        testo = TestoCampo::Markup(*m_nodoCampo);
    }
    auto& figli = m_riga.conservati.figli;
    auto& campi = m_riga.campiConservati;
    if (m_campoVisto.at(colonna)) {
        // The earlier field of that name is one of the duplicates now, kept where it stood.
        const auto tenuto = std::find_if(campi.begin(), campi.end(),
                                         [&](const auto& c) { return c.colonna == campo.colonna; });
        const bool elemento = tenuto != campi.end() && tenuto->elemento;
        if (tenuto != campi.end()) {
            campi.erase(tenuto);
        }
        if (!elemento) {
            const qsizetype posizione = m_posizioneCampo.at(colonna);
            NodoConservato doppio = NodoConservato::Elemento(CampiRss::NomiItem.at(colonna),
                                                             m_header.conservati.spazio);
            const QString& prima = m_riga.campi.at(colonna);
            if (!prima.isEmpty()) {
                doppio.AggiungiTesto(NodoConservato::Utf8(prima));
            }
            figli.insert(std::next(figli.begin(), posizione), std::move(doppio));
            for (qsizetype& altra : m_posizioneCampo) {
                if (altra >= posizione) {
                    ++altra;
                }
            }
        }
    }
    m_riga.campi.at(colonna) = testo;
    if (m_nodoCampo) {
        Stringi(*m_nodoCampo);
        figli.push_back(std::move(*m_nodoCampo));
        campi.push_back({campo.colonna, std::move(testo)});
        m_nodoCampo.reset();
    } else if (colonna == ItemTable::ColGuid) {
        campi.push_back({campo.colonna, std::move(testo), false});
    }
    m_posizioneCampo.at(colonna) = static_cast<qsizetype>(figli.size());
    m_campoVisto.at(colonna) = true;
    m_dentroCampo.clear();
}

void RaccoltaRss::ChiudeItem() {
    CampiPrima(m_riga.conservati, CampiRss::NomiItem, m_header.conservati.spazio);
    m_item.push_back(std::move(m_riga));
    m_riga = ItemTable::Riga{};
}

void RaccoltaRss::LeggiFiglioCanale(NodoConservato figlio) {
    const auto campo = [&](const char* nome) {
        return figlio.EElemento() && figlio.nome == nome &&
               figlio.spazio == m_header.conservati.spazio;
    };
    if (campo("image")) {
        if (++m_immagini == 1) {
            LeggiImmagine(std::move(figlio));
        }
        return;
    }
    for (std::size_t i = 0; i < m_canale.size(); ++i) {
        if (campo(CampiRss::NomiCanale.at(i)) && !m_canale.at(i)) {
            m_canale.at(i) = TestoCampo::Di(figlio, i == 2);
            if (TestoCampo::Semplice(figlio)) {
                return;
            }
            m_header.campiConservati.push_back({static_cast<int>(i), *m_canale.at(i)});
            break;
        }
    }
    m_header.conservati.figli.push_back(std::move(figlio));
}

void RaccoltaRss::LeggiImmagine(NodoConservato immagine) {
    NodoConservato& conservati = m_header.conservatiImmagine;
    conservati.dichiarazioni = std::move(immagine.dichiarazioni);
    conservati.attributi = std::move(immagine.attributi);
    for (NodoConservato& figlio : immagine.figli) {
        int indice = -1;
        for (std::size_t i = 0; i < m_immagine.size() && figlio.EElemento(); ++i) {
            if (figlio.nome == CampiRss::NomiImmagine.at(i) &&
                figlio.spazio == m_header.conservati.spazio) {
                indice = static_cast<int>(i);
            }
        }
        if (figlio.tipo == Tipo::Testo && Bianco(figlio.testo.constData(), figlio.testo.size())) {
            continue;
        }
        if (indice >= 0 && !m_immagine.at(static_cast<std::size_t>(indice))) {
            auto& testo = m_immagine.at(static_cast<std::size_t>(indice));
            testo = TestoCampo::Di(figlio, false);
            if (TestoCampo::Semplice(figlio)) {
                continue;
            }
            m_header.campiImmagine.push_back({indice, *testo});
        }
        conservati.figli.push_back(std::move(figlio));
    }
    CampiPrima(conservati, CampiRss::NomiImmagine, m_header.conservati.spazio);
}
