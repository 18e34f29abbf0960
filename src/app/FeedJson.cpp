#include "app/FeedJson.h"

#include "format/CampiRss.h"
#include "format/ElementiCanale.h"
#include "format/ElementiItem.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <utility>
#include <vector>

namespace {

// QJsonObject sorts its keys; the members are written in the file's order instead.
class OggettoJson {
public:
    OggettoJson& Testo(const char* chiave, const QString& valore) {
        const QByteArray array = QJsonDocument(QJsonArray{valore}).toJson(QJsonDocument::Compact);
        return Grezzo(chiave, array.sliced(1, array.size() - 2));
    }
    OggettoJson& Numero(const char* chiave, qint32 valore) {
        return Grezzo(chiave, QByteArray::number(valore));
    }
    OggettoJson& Grezzo(const char* chiave, const QByteArray& valore) {
        m_membri.emplace_back(chiave, valore);
        return *this;
    }
    QByteArray Json() const {
        QByteArray json = "{";
        for (const auto& [chiave, valore] : m_membri) {
            if (json.size() > 1) {
                json += ',';
            }
            json += '"' + chiave + "\":" + valore;
        }
        return json + '}';
    }

private:
    std::vector<std::pair<QByteArray, QByteArray>> m_membri;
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

QByteArray Item(const ItemTable& items, qint16 conteggio) {
    QByteArray json = "[";
    for (int riga = 0; riga < conteggio; ++riga) {
        OggettoJson item;
        for (int colonna = 0; colonna < ItemTable::NumeroColonne; ++colonna) {
            item.Testo(CampiRss::NomiItem.at(static_cast<std::size_t>(colonna)),
                       items.Valore(colonna, riga));
        }
        const QString& conservati = items.RigaAt(riga).conservati;
        item.Grezzo("enclosures", Allegati(ElementiItem::AllegatiDi(conservati)))
            .Grezzo("categories", Categorie(ElementiItem::CategorieDi(conservati)));
        json += (riga > 0 ? "," : "") + item.Json();
    }
    return json + ']';
}

} // namespace

QByteArray FeedJson::Crea(const ChannelHeader& header, const clsImgRss& image,
                          const ItemTable& items, qint16 conteggio) {
    OggettoJson feed;
    for (std::size_t i = 0; i < CampiRss::NomiCanale.size(); ++i) {
        feed.Testo(CampiRss::NomiCanale.at(i), header.*CampiRss::MembriCanale.at(i));
    }
    feed.Grezzo("image", Immagine(image))
        .Grezzo("categories", Categorie(ElementiCanale::CategorieDi(header.conservati)))
        .Grezzo("items", Item(items, conteggio));
    return feed.Json() + '\n';
}
