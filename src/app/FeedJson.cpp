// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FeedJson.h"

#include "format/CampiRss.h"
#include "format/ElementiCanale.h"
#include "format/ElementiItem.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"
#include "util/TestoJson.h"

#include <QIODevice>

namespace {

// A JSON object written member by member, the keys in the order they are given (QJsonObject
// would sort them).
class OggettoJson {
public:
    OggettoJson& Testo(const char* chiave, const QString& valore) {
        Chiave(chiave);
        TestoJson::AggiungiStringa(m_json, valore);
        return *this;
    }
    OggettoJson& Numero(const char* chiave, qint32 valore) {
        return Grezzo(chiave, QByteArray::number(valore));
    }
    OggettoJson& Grezzo(const char* chiave, const QByteArray& valore) {
        Chiave(chiave);
        m_json += valore;
        return *this;
    }
    QByteArray Json() const { return m_json + '}'; }

private:
    void Chiave(const char* chiave) {
        if (m_json.size() > 1) {
            m_json += ',';
        }
        m_json.append('"').append(chiave).append("\":");
    }

    QByteArray m_json = "{";
};

QByteArray Immagine(const clsImgRss& image) {
    if (!image.Modificato()) {
        return "null";
    }
    return OggettoJson()
        .Testo("title", image.sTitle())
        .Testo("url", image.sUrl())
        .Testo("link", image.sLink())
        .Numero("width", image.nWidth())
        .Numero("height", image.nHeight())
        .Json();
}

QByteArray Categorie(const std::vector<Categoria>& categorie) {
    QByteArray json = "[";
    for (const Categoria& categoria : categorie) {
        json +=
            (json.size() > 1 ? "," : "") +
            OggettoJson().Testo("name", categoria.nome).Testo("domain", categoria.dominio).Json();
    }
    return json + ']';
}

QByteArray Allegati(const std::vector<Allegato>& allegati) {
    QByteArray json = "[";
    for (const Allegato& allegato : allegati) {
        json += (json.size() > 1 ? "," : "") + OggettoJson()
                                                   .Testo("url", allegato.url)
                                                   .Testo("length", allegato.lunghezza)
                                                   .Testo("type", allegato.tipo)
                                                   .Json();
    }
    return json + ']';
}

QByteArray Item(const ItemTable& items, int riga) {
    OggettoJson item;
    for (int colonna = 0; colonna < ItemTable::NumeroColonne; ++colonna) {
        item.Testo(CampiRss::NomiItem.at(static_cast<std::size_t>(colonna)),
                   items.Valore(colonna, riga));
    }
    // Only items that hold such elements open their kept XML, once for both lists.
    const QString& conservati = items.RigaAt(riga).conservati;
    std::vector<Allegato> allegati;
    std::vector<Categoria> categorie;
    if (conservati.contains(QLatin1String("enclosure")) ||
        conservati.contains(QLatin1String("category"))) {
        try {
            const ElementiItem elementi(conservati);
            allegati = elementi.Allegati();
            categorie = elementi.Categorie();
        } catch (const QzErrore&) {
            // Listed as none; the reader made the text, so this does not happen.
        }
    }
    item.Grezzo("enclosures", Allegati(allegati)).Grezzo("categories", Categorie(categorie));
    return item.Json();
}

// Bytes gathered up to a block and written a block at a time.
class Uscita {
public:
    explicit Uscita(QIODevice& dispositivo) : m_dispositivo(dispositivo) {
        m_blocco.reserve(Blocco * 2);
    }
    Uscita& operator<<(const QByteArray& byte) {
        m_blocco += byte;
        if (m_blocco.size() >= Blocco) {
            Svuota();
        }
        return *this;
    }
    void Svuota() {
        if (m_dispositivo.write(m_blocco) != m_blocco.size()) {
            throw QzErrore(TabellaErrori::AccessoFile,
                           TabellaErrori::TestoAccessoFile(QStringLiteral("stdout"),
                                                           m_dispositivo.errorString()));
        }
        m_blocco.clear();
    }

private:
    static constexpr qsizetype Blocco = 64 * 1024;
    QIODevice& m_dispositivo;
    QByteArray m_blocco;
};

} // namespace

void FeedJson::Scrivi(QIODevice& uscita, const ChannelHeader& header, const clsImgRss& image,
                      const ItemTable& items, qint16 conteggio) {
    OggettoJson canale;
    for (std::size_t i = 0; i < CampiRss::NomiCanale.size(); ++i) {
        canale.Testo(CampiRss::NomiCanale.at(i), header.*CampiRss::MembriCanale.at(i));
    }
    canale.Grezzo("image", Immagine(image))
        .Grezzo("categories", Categorie(ElementiCanale::CategorieDi(header.conservati)))
        .Grezzo("items", "[");
    // The channel's object stays open for its items.
    QByteArray apertura = canale.Json();
    apertura.chop(1);

    Uscita blocchi(uscita);
    blocchi << apertura;
    for (int riga = 0; riga < conteggio; ++riga) {
        if (riga > 0) {
            blocchi << ",";
        }
        blocchi << Item(items, riga);
    }
    blocchi << "]}\n";
    blocchi.Svuota();
}
