// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FeedJson.h"

#include "format/CampiRss.h"
#include "format/ElementiCanale.h"
#include "format/ElementiItem.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"
#include "util/TestoJson.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace {

// The JSON written straight into one block of bytes, handed to the device a block at a time:
// objects member by member with the keys in the order they are given (QJsonObject would sort
// them), nothing built apart and copied in.
class Uscita {
public:
    explicit Uscita(QIODevice& dispositivo) : m_dispositivo(dispositivo) {
        m_blocco.resize(Blocco * 2);
        m_dati = m_blocco.data();
    }

    void Grezzo(QByteArrayView byte) {
        std::memcpy(Spazio(byte.size()), byte.data(), static_cast<std::size_t>(byte.size()));
        m_scritti += byte.size();
    }
    void Apri() {
        Grezzo("{");
        m_primo = true;
    }
    // The object that holds this one has a member already.
    void Chiudi() {
        Grezzo("}");
        m_primo = false;
    }
    // The key of the next member of the open object; its value follows.
    void Chiave(const char* chiave) {
        const auto lunghezza = static_cast<qsizetype>(std::strlen(chiave));
        char* scritto = Spazio(lunghezza + 4);
        if (!m_primo) {
            *scritto++ = ',';
        }
        m_primo = false;
        *scritto++ = '"';
        std::memcpy(scritto, chiave, static_cast<std::size_t>(lunghezza));
        scritto += lunghezza;
        *scritto++ = '"';
        *scritto++ = ':';
        m_scritti = scritto - m_dati;
    }
    void Testo(const char* chiave, QStringView valore) {
        Chiave(chiave);
        char* const inizio = Spazio(TestoJson::SpazioMassimo(valore.size()));
        m_scritti += TestoJson::ScriviStringa(inizio, valore) - inizio;
    }
    void Numero(const char* chiave, qint32 valore) {
        Chiave(chiave);
        Grezzo(QByteArray::number(valore));
    }

    // Hands a full block to the device.
    void Avanza() {
        if (m_scritti >= Blocco) {
            Svuota();
        }
    }
    void Svuota() {
        if (m_dispositivo.write(m_dati, m_scritti) != m_scritti) {
            throw QzErrore(TabellaErrori::AccessoFile,
                           TabellaErrori::TestoAccessoFile(QStringLiteral("stdout"),
                                                           m_dispositivo.errorString()));
        }
        m_scritti = 0;
    }

private:
    static constexpr qsizetype Blocco = 64 * 1024;

    // Room for byte more bytes after those written.
    char* Spazio(qsizetype byte) {
        if (m_scritti + byte > m_blocco.size()) {
            m_blocco.resize(std::max(m_blocco.size() * 2, m_scritti + byte));
            m_dati = m_blocco.data();
        }
        return m_dati + m_scritti;
    }

    QIODevice& m_dispositivo;
    // Its size is the room; the first m_scritti bytes are the JSON not yet handed over.
    QByteArray m_blocco;
    char* m_dati = nullptr;
    qsizetype m_scritti = 0;
    bool m_primo = true;
};

void Immagine(Uscita& json, const clsImgRss& image) {
    if (!image.Modificato()) {
        json.Grezzo("null");
        return;
    }
    json.Apri();
    json.Testo("title", image.sTitle());
    json.Testo("url", image.sUrl());
    json.Testo("link", image.sLink());
    json.Numero("width", image.nWidth());
    json.Numero("height", image.nHeight());
    json.Chiudi();
}

// An array of objects, the members of each written by membri.
template <typename Elemento, typename Membri>
void Elenco(Uscita& json, const std::vector<Elemento>& elementi, Membri membri) {
    json.Grezzo("[");
    for (std::size_t i = 0; i < elementi.size(); ++i) {
        if (i > 0) {
            json.Grezzo(",");
        }
        json.Apri();
        membri(elementi[i]);
        json.Chiudi();
    }
    json.Grezzo("]");
}

void Categorie(Uscita& json, const std::vector<Categoria>& categorie) {
    Elenco(json, categorie, [&json](const Categoria& categoria) {
        json.Testo("name", categoria.nome);
        json.Testo("domain", categoria.dominio);
    });
}

void Allegati(Uscita& json, const std::vector<Allegato>& allegati) {
    Elenco(json, allegati, [&json](const Allegato& allegato) {
        json.Testo("url", allegato.url);
        json.Testo("length", allegato.lunghezza);
        json.Testo("type", allegato.tipo);
    });
}

void Item(Uscita& json, const ItemTable& items, int riga) {
    json.Apri();
    for (int colonna = 0; colonna < ItemTable::NumeroColonne; ++colonna) {
        json.Testo(CampiRss::NomiItem.at(static_cast<std::size_t>(colonna)),
                   items.Valore(colonna, riga));
    }
    const auto [allegati, categorie] =
        ElementiItem::AllegatiECategorieDi(items.RigaAt(riga).conservati);
    json.Chiave("enclosures");
    Allegati(json, allegati);
    json.Chiave("categories");
    Categorie(json, categorie);
    json.Chiudi();
}

} // namespace

void FeedJson::Scrivi(QIODevice& uscita, const ChannelHeader& header, const clsImgRss& image,
                      const ItemTable& items, qint16 conteggio) {
    Uscita json(uscita);
    json.Apri();
    for (std::size_t i = 0; i < CampiRss::NomiCanale.size(); ++i) {
        json.Testo(CampiRss::NomiCanale.at(i), header.*CampiRss::MembriCanale.at(i));
    }
    json.Chiave("image");
    Immagine(json, image);
    json.Chiave("categories");
    Categorie(json, ElementiCanale::CategorieDi(header.conservati));
    json.Chiave("items");
    json.Grezzo("[");
    for (int riga = 0; riga < conteggio; ++riga) {
        if (riga > 0) {
            json.Grezzo(",");
        }
        Item(json, items, riga);
        json.Avanza();
    }
    json.Grezzo("]}\n");
    json.Svuota();
}
