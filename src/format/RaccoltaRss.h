// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "format/CampiRss.h"
#include "format/CampoLetto.h"
#include "format/LettoreXml.h"
#include "model/ChannelHeader.h"
#include "model/ItemTable.h"
#include "model/NodoConservato.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class VersioneFile;

// What the reader needs of a feed file, gathered in one pass in document order: the number of
// "rss" elements and of "rss/channel" elements, and below the channel the first of each header
// element, the image elements and the items, and what the editor does not edit, as kept nodes
// (see ChannelHeader and ItemTable::Riga). A field is a field only in no namespace.
// Texts are as the file holds them. The file is parsed as it is read: an item's fields are
// taken from the parser's events, and only what is kept is built, once.
class RaccoltaRss {
public:
    // What is gathered: everything, or only the counts by which the reader accepts a file.
    enum class Lettura { Tutto, SoloConteggi };
    // Throws QzErrore 18343 when the file cannot be loaded. versione, when given, becomes the
    // file as it was read.
    explicit RaccoltaRss(const QString& percorso, Lettura lettura = Lettura::Tutto,
                         VersioneFile* versione = nullptr);
    // Only the counts, of bytes handed in as they are made (Spingi, then Concludi); nome
    // stands for the file in messages. Throws as the reading of a file does.
    RaccoltaRss(const QString& nome, LettoreXml::Spinta);
    RaccoltaRss(const RaccoltaRss&) = delete;
    RaccoltaRss& operator=(const RaccoltaRss&) = delete;
    ~RaccoltaRss();
    void Spingi(const char* byte, qsizetype lunghezza);
    void Concludi();

    // Throw the reader's own errors for a file of these counts: 18344 without exactly one rss
    // and one channel; 18345 with more than one image, the overflow error with more items than
    // the item table holds.
    void ControllaStruttura(const QString& percorso) const;
    void ControllaContenuto(const QString& percorso) const;

    int NumeroRss() const { return m_rss; }
    int NumeroCanali() const { return m_canali; }
    // The text of the channel's first element of that header field, if there is one.
    const std::optional<QString>& TestoCanale(int indice) const;
    int NumeroImmagini() const { return m_immagini; }
    // The text of the first child of that name of the first image, if there is one.
    const std::optional<QString>& TestoImmagine(CampiRss::CampoImmagine campo) const;
    // All the items, also beyond what the item table can hold.
    qint64 NumeroItem() const { return m_numeroItem; }
    // The items' texts by column, kept up to the item table's limit; the texts of their kept
    // fields are the columns' texts as read.
    std::vector<ItemTable::Riga>& Item() { return m_item; }
    // What is kept of the channel and around it; the fields kept as elements carry no text
    // here.
    ChannelHeader& Conservati() { return m_header; }

private:
    struct Gestori;
    // The part an open element plays in the paths the reader looks for.
    enum class Ruolo : unsigned char { Altro, Rss, Canale, Item };
    // What is made of an open element and of what it holds.
    enum class Modo : unsigned char {
        // No node of its own: rss, channel, an item.
        Struttura,
        // Its node and everything below: any element but the fields of an item.
        Costruito,
        // Its text gathered, its node built only when it holds more: a field of an item.
        Campo,
        DentroCampo,
        // Nothing: the items beyond the table's limit.
        Saltato
    };
    struct Aperto {
        Ruolo ruolo;
        Modo modo;
        // The column of a field.
        signed char colonna;
        // Where its children go, when they are kept.
        NodoConservato* nodo;
    };

    Modo ModoCorrente() const;
    // Where what comes now is kept: nullptr where nothing is.
    NodoConservato* Contenitore();
    // Names and values as libxml2 gives them (xmlChar).
    void Apre(LettoreXml& lettore, const unsigned char* locale, const unsigned char* prefisso,
              const unsigned char* uri, int spazi, const unsigned char** dichiarazioni,
              int attributi, const unsigned char** valori);
    void Chiude(LettoreXml& lettore);
    // A text or a CDATA section (UTF-8) where the parser is.
    void Testuale(NodoConservato::Tipo tipo, const char* testo, qsizetype lunghezza);
    void NonTesto(NodoConservato nodo);
    void ChiudeTesto();
    // The node of a field being read, made from what was gathered so far when it is not yet.
    NodoConservato& NodoCampo();
    void ChiudeCampo(const Aperto& campo);
    void ChiudeItem();
    // A child of the channel read whole.
    void LeggiFiglioCanale(NodoConservato figlio);
    void LeggiImmagine(NodoConservato immagine);

    Lettura m_lettura;
    std::unique_ptr<LettoreXml> m_spinto;
    int m_rss = 0;
    int m_canali = 0;
    int m_immagini = 0;
    qint64 m_numeroItem = 0;
    std::array<std::optional<QString>, CampiRss::NumeroCanale> m_canale;
    std::array<std::optional<QString>, CampiRss::NumeroImmagine> m_immagine;
    std::vector<ItemTable::Riga> m_item;
    ChannelHeader m_header;
    // The elements open where the parser is.
    std::vector<Aperto> m_aperti;
    // The elements built and not yet closed, the outermost first.
    std::vector<NodoConservato> m_costruiti;
    // The item being read, the text of its field being read and that field's node, once made.
    ItemTable::Riga m_riga;
    CampoLetto m_campo;
    std::optional<NodoConservato> m_nodoCampo;
    int m_colonnaCampo = 0;
    // Below the field's node, the elements open in it.
    std::vector<NodoConservato*> m_dentroCampo;
    // Where a text between elements is being gathered, and the blanks before it, held until
    // it is known whether they are all of it.
    NodoConservato* m_testoAperto = nullptr;
    std::string m_bianchi;
    // By column: where in the item's kept children the last field of that name ended, and
    // whether one did.
    std::array<qsizetype, ItemTable::NumeroColonne> m_posizioneCampo{};
    std::array<bool, ItemTable::NumeroColonne> m_campoVisto{};
    // Names and namespaces made once, by the parser's own strings, which it keeps one of each:
    // the many elements of the same name share their text.
    QByteArray Nome(const unsigned char* prefisso, const unsigned char* locale);
    QByteArray Spazio(const unsigned char* uri);
    std::unordered_map<const void*, std::unordered_map<const void*, QByteArray>> m_nomi;
    std::unordered_map<const void*, QByteArray> m_spazi;
};
