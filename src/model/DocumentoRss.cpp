// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/DocumentoRss.h"

#include "model/ClsUTC.h"
#include "platform/FineProcesso.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"
#include "util/Testo.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <optional>
#include <utility>

namespace {
using Campo = DocumentoRss::Campo;

// The text without its trailing blanks; leading blanks and line breaks stay.
QString TogliSpaziFinali(const QString& testo) {
    qsizetype fine = testo.size();
    while (fine > 0 && testo.at(fine - 1) == u' ') {
        --fine;
    }
    return testo.first(fine);
}

qint32 Arrotondato(double valore) {
    // nearbyint follows the default rounding mode, which sends halves to the even neighbour.
    return static_cast<qint32>(std::nearbyint(valore));
}

// The text of a text field (none for the others), of a document or of a constant one.
template <typename Campi> auto TestoDi(Campi& campi, Campo campo) -> decltype(&campi.urlImmagine) {
    switch (campo) {
    case Campo::Titolo:
        return &campi.canale.title;
    case Campo::Link:
        return &campi.canale.link;
    case Campo::Descrizione:
        return &campi.canale.description;
    case Campo::Lingua:
        return &campi.canale.language;
    case Campo::Copyright:
        return &campi.canale.copyright;
    case Campo::WebMaster:
        return &campi.canale.webMaster;
    case Campo::TitoloImmagine:
        return &campi.titoloImmagine;
    case Campo::UrlImmagine:
        return &campi.urlImmagine;
    case Campo::LinkImmagine:
        return &campi.linkImmagine;
    default:
        return nullptr;
    }
}

// A value in the field's own type.
QVariant NelTipo(Campo campo, const QVariant& valore) {
    switch (campo) {
    case Campo::Data:
        return valore.toDate();
    case Campo::Orario:
        return valore.toTime();
    case Campo::Larghezza:
    case Campo::Altezza:
        return valore.toDouble();
    default:
        return valore.toString();
    }
}
} // namespace

// A field given a new value; typing on in the same field continues the step.
class PassoCampo : public PassoCronologia {
public:
    PassoCampo(DocumentoRss& documento, Campo campo, QVariant prima, QVariant dopo)
        : m_documento(documento), m_campo(campo), m_prima(std::move(prima)),
          m_dopo(std::move(dopo)) {}

    void Esegui() override { m_documento.ScriviCampo(m_campo, m_dopo); }
    void Annulla() override { m_documento.ScriviCampo(m_campo, m_prima); }
    bool Unisci(const PassoCronologia& successivo) override {
        const auto* campo = dynamic_cast<const PassoCampo*>(&successivo);
        if (campo == nullptr || campo->m_campo != m_campo) {
            return false;
        }
        m_dopo = campo->m_dopo;
        return true;
    }
    bool Nullo() const override { return m_prima == m_dopo; }

private:
    DocumentoRss& m_documento;
    Campo m_campo;
    QVariant m_prima;
    QVariant m_dopo;
};

class PassoIntestazione : public PassoCronologia {
public:
    PassoIntestazione(DocumentoRss& documento, ChannelHeader prima, ChannelHeader dopo)
        : m_documento(documento), m_prima(std::move(prima)), m_dopo(std::move(dopo)) {}

    void Esegui() override { m_documento.ScriviIntestazione(m_dopo); }
    void Annulla() override { m_documento.ScriviIntestazione(m_prima); }

private:
    DocumentoRss& m_documento;
    ChannelHeader m_prima;
    ChannelHeader m_dopo;
};

// An item added, changed or deleted: the row before and after, copied whole.
class PassoRiga : public PassoCronologia {
public:
    enum class Tipo { Aggiungi, Modifica, Elimina };

    PassoRiga(DocumentoRss& documento, Tipo tipo, int indice, ItemTable::Riga prima,
              ItemTable::Riga dopo)
        : m_documento(documento), m_tipo(tipo), m_indice(indice), m_prima(std::move(prima)),
          m_dopo(std::move(dopo)) {}

    void Esegui() override {
        switch (m_tipo) {
        case Tipo::Aggiungi:
            Inserisci(m_dopo);
            break;
        case Tipo::Modifica:
            Sostituisci(m_dopo);
            break;
        case Tipo::Elimina:
            Togli();
            break;
        }
    }
    void Annulla() override {
        switch (m_tipo) {
        case Tipo::Aggiungi:
            Togli();
            break;
        case Tipo::Modifica:
            Sostituisci(m_prima);
            break;
        case Tipo::Elimina:
            Inserisci(m_prima);
            break;
        }
    }

private:
    void Inserisci(const ItemTable::Riga& riga) {
        ItemTable& items = m_documento.m_items;
        // The placeholder row of a feed read without items comes back with the undo.
        m_segnaposto = items.Conteggio() == 0 && items.NumeroRighe() == 1;
        items.Inserisci(m_indice, riga);
        emit m_documento.ItemsCambiati(DocumentoRss::CambioItem::Aggiunto, m_indice, m_indice);
    }
    void Togli() {
        ItemTable& items = m_documento.m_items;
        items.Elimina(m_indice);
        if (m_segnaposto && items.Conteggio() == 0) {
            items.ReimpostaSegnaposto();
        }
        emit m_documento.ItemsCambiati(DocumentoRss::CambioItem::Eliminato, m_indice, m_indice);
    }
    void Sostituisci(const ItemTable::Riga& riga) {
        m_documento.m_items.RigaAt(m_indice) = riga;
        emit m_documento.ItemsCambiati(DocumentoRss::CambioItem::Modificato, m_indice, m_indice);
    }

    DocumentoRss& m_documento;
    Tipo m_tipo;
    int m_indice;
    ItemTable::Riga m_prima;
    ItemTable::Riga m_dopo;
    bool m_segnaposto = false;
};

class PassoSposta : public PassoCronologia {
public:
    PassoSposta(DocumentoRss& documento, int da, int a)
        : m_documento(documento), m_da(da), m_a(a) {}

    void Esegui() override { Sposta(m_da, m_a); }
    void Annulla() override { Sposta(m_a, m_da); }

private:
    void Sposta(int da, int a) {
        m_documento.m_items.Sposta(da, a);
        emit m_documento.ItemsCambiati(DocumentoRss::CambioItem::Spostato, da, a);
    }

    DocumentoRss& m_documento;
    int m_da;
    int m_a;
};

// The items in a new order, row i taking the item that was at ordine[i]; selezione is the rows
// shown as concerned after the change, prima those before it.
class PassoOrdine : public PassoCronologia {
public:
    PassoOrdine(DocumentoRss& documento, std::vector<int> ordine, QList<int> prima, QList<int> dopo)
        : m_documento(documento), m_ordine(std::move(ordine)), m_inverso(m_ordine.size()),
          m_prima(std::move(prima)), m_dopo(std::move(dopo)) {
        for (size_t i = 0; i < m_ordine.size(); ++i) {
            m_inverso[static_cast<size_t>(m_ordine[i])] = static_cast<int>(i);
        }
    }

    void Esegui() override {
        m_documento.m_items.Riordina(m_ordine);
        emit m_documento.ItemsRiordinati(m_dopo);
    }
    void Annulla() override {
        m_documento.m_items.Riordina(m_inverso);
        emit m_documento.ItemsRiordinati(m_prima);
    }

private:
    DocumentoRss& m_documento;
    std::vector<int> m_ordine;
    std::vector<int> m_inverso;
    QList<int> m_prima;
    QList<int> m_dopo;
};

// Several items taken out at once, and put back where they were.
class PassoTogli : public PassoCronologia {
public:
    PassoTogli(DocumentoRss& documento, std::vector<int> righe)
        : m_documento(documento), m_righe(std::move(righe)) {}

    void Esegui() override {
        ItemTable& items = m_documento.m_items;
        m_tolte = items.Togli(m_righe);
        // The item before the first one deleted, or the first.
        QList<int> dopo;
        if (items.Conteggio() > 0) {
            dopo.append(std::max(0, m_righe.front() - 1));
        }
        emit m_documento.ItemsRiordinati(dopo);
    }
    void Annulla() override {
        m_documento.m_items.Rimetti(m_righe, std::move(m_tolte));
        m_tolte.clear();
        emit m_documento.ItemsRiordinati(QList<int>(m_righe.begin(), m_righe.end()));
    }

private:
    DocumentoRss& m_documento;
    std::vector<int> m_righe;
    std::vector<ItemTable::Riga> m_tolte;
};

DocumentoRss::DocumentoRss(QObject* parent) : QObject(parent) {
    connect(&m_cronologia, &CronologiaDocumento::Cambiata, this, [this] {
        ImpostaModificato(!m_cronologia.AlPuntoSalvato());
        emit Cambiato();
    });
}

DocumentoRss::~DocumentoRss() = default;

void DocumentoRss::LasciaAllaFine() {
    FineProcesso::Trattieni(std::exchange(m_campi, {}));
    FineProcesso::Trattieni(std::exchange(m_items, {}));
    m_cronologia.LasciaAllaFine();
}

QVariant DocumentoRss::Valore(Campo campo) const {
    switch (campo) {
    case Campo::Data:
        return m_campi.data;
    case Campo::Orario:
        return m_campi.orario;
    case Campo::Larghezza:
        return m_campi.larghezza;
    case Campo::Altezza:
        return m_campi.altezza;
    default:
        return *TestoDi(m_campi, campo);
    }
}

bool DocumentoRss::Vuoto() const {
    for (const Campo campo :
         {Campo::Titolo, Campo::Link, Campo::Descrizione, Campo::Lingua, Campo::Copyright,
          Campo::WebMaster, Campo::TitoloImmagine, Campo::UrlImmagine, Campo::LinkImmagine}) {
        if (!Testo::TogliSpazi(Valore(campo).toString()).isEmpty()) {
            return false;
        }
    }
    return m_items.Conteggio() == 0;
}

void DocumentoRss::Nuovo(const QDateTime& adesso) {
    CampiDocumento campi;
    campi.data = adesso.date();
    const QTime ora = adesso.time();
    campi.orario = QTime(ora.hour(), ora.minute(), ora.second());
    Carica(std::move(campi), ItemTable());
}

void DocumentoRss::Carica(CampiDocumento campi, ItemTable items) {
    m_campi = std::move(campi);
    m_items = std::move(items);
    m_cronologia.Azzera();
    ImpostaModificato(false);
    emit Caricato();
}

void DocumentoRss::SegnaSalvato() {
    m_cronologia.SegnaPuntoSalvato();
    ImpostaModificato(false);
}

void DocumentoRss::SegnaModificato() {
    m_cronologia.PerdiPuntoSalvato();
    ImpostaModificato(true);
}

void DocumentoRss::ImpostaModificato(bool modificato) {
    if (std::exchange(m_modificato, modificato) != modificato) {
        emit ModificatoCambiato(modificato);
    }
}

ChannelHeader DocumentoRss::IntestazioneDaScrivere() const {
    ChannelHeader header = m_campi.canale;
    for (QString* testo :
         {&header.title, &header.link, &header.language, &header.copyright, &header.webMaster}) {
        *testo = Testo::TogliSpazi(*testo);
    }
    header.description = TogliSpaziFinali(header.description);
    header.lastBuildDate =
        ClsUTC().GetDataUtc(ClsUTC::DataOraLocale(m_campi.data, m_campi.orario), true);
    return header;
}

clsImgRss DocumentoRss::ImmagineDaScrivere() const {
    clsImgRss image;
    const QString logo = Testo::TogliSpazi(m_campi.titoloImmagine);
    if (!logo.isEmpty()) {
        image.setSTitle(logo);
    }
    // The size is saved also without a title: the fields show what the file holds, and a save
    // writes it back as a save from the command line does.
    image.setNWidth(Arrotondato(m_campi.larghezza));
    image.setNHeight(Arrotondato(m_campi.altezza));
    const QString url = Testo::TogliSpazi(m_campi.urlImmagine);
    if (!url.isEmpty()) {
        image.setSUrl(url);
    }
    const QString link = Testo::TogliSpazi(m_campi.linkImmagine);
    if (!link.isEmpty()) {
        image.setSLink(link);
    }
    return image;
}

void DocumentoRss::ScriviCampo(Campo campo, const QVariant& valore) {
    switch (campo) {
    case Campo::Data:
        m_campi.data = valore.toDate();
        break;
    case Campo::Orario:
        m_campi.orario = valore.toTime();
        break;
    case Campo::Larghezza:
        m_campi.larghezza = valore.toDouble();
        break;
    case Campo::Altezza:
        m_campi.altezza = valore.toDouble();
        break;
    default:
        *TestoDi(m_campi, campo) = valore.toString();
        break;
    }
    emit CampoCambiato(campo);
}

void DocumentoRss::ScriviIntestazione(const ChannelHeader& intestazione) {
    m_campi.canale = intestazione;
    emit IntestazioneCambiata();
}

void DocumentoRss::ModificaCampo(Campo campo, const QVariant& valore) {
    QVariant dopo = NelTipo(campo, valore);
    QVariant prima = Valore(campo);
    if (dopo == prima) {
        return;
    }
    m_cronologia.Registra(
        std::make_unique<PassoCampo>(*this, campo, std::move(prima), std::move(dopo)));
}

void DocumentoRss::SostituisciIntestazione(const ChannelHeader& intestazione) {
    if (intestazione == m_campi.canale) {
        return;
    }
    m_cronologia.Registra(std::make_unique<PassoIntestazione>(*this, m_campi.canale, intestazione));
}

void DocumentoRss::AggiungiItem(const ItemTable::Riga& riga) {
    m_cronologia.Registra(std::make_unique<PassoRiga>(
        *this, PassoRiga::Tipo::Aggiungi, m_items.Conteggio(), ItemTable::Riga(), riga));
}

void DocumentoRss::ModificaItem(int indice, const ItemTable::Riga& riga) {
    if (indice < 0 || indice >= m_items.Conteggio()) {
        throw QzErrore(TabellaErrori::IndiceFuoriIntervallo);
    }
    m_cronologia.Registra(std::make_unique<PassoRiga>(*this, PassoRiga::Tipo::Modifica, indice,
                                                      m_items.RigaAt(indice), riga));
}

void DocumentoRss::EliminaItem(int indice) {
    if (indice < 0 || indice >= m_items.Conteggio()) {
        throw QzErrore(TabellaErrori::IndiceFuoriIntervallo);
    }
    m_cronologia.Registra(std::make_unique<PassoRiga>(*this, PassoRiga::Tipo::Elimina, indice,
                                                      m_items.RigaAt(indice), ItemTable::Riga()));
}

void DocumentoRss::SpostaItem(int da, int a) {
    if (da < 0 || da >= m_items.Conteggio() || a < 0 || a >= m_items.Conteggio()) {
        throw QzErrore(TabellaErrori::IndiceFuoriIntervallo);
    }
    if (da == a) {
        return;
    }
    m_cronologia.Registra(std::make_unique<PassoSposta>(*this, da, a));
}

namespace {
// Rows ascending without repeats, each an item of the table.
std::vector<int> RigheValide(std::vector<int> indici, int conteggio) {
    std::sort(indici.begin(), indici.end());
    indici.erase(std::unique(indici.begin(), indici.end()), indici.end());
    if (!indici.empty() && (indici.front() < 0 || indici.back() >= conteggio)) {
        throw QzErrore(TabellaErrori::IndiceFuoriIntervallo);
    }
    return indici;
}

bool Identita(const std::vector<int>& ordine) {
    for (size_t i = 0; i < ordine.size(); ++i) {
        if (ordine[i] != static_cast<int>(i)) {
            return false;
        }
    }
    return true;
}
} // namespace

void DocumentoRss::EliminaItems(std::vector<int> indici) {
    indici = RigheValide(std::move(indici), m_items.Conteggio());
    if (indici.empty()) {
        return;
    }
    m_cronologia.Registra(std::make_unique<PassoTogli>(*this, std::move(indici)));
}

void DocumentoRss::SpostaItems(std::vector<int> indici, int a) {
    const int conteggio = m_items.Conteggio();
    indici = RigheValide(std::move(indici), conteggio);
    const int numero = static_cast<int>(indici.size());
    if (numero == 0) {
        return;
    }
    if (a < 0 || a + numero > conteggio) {
        throw QzErrore(TabellaErrori::IndiceFuoriIntervallo);
    }
    std::vector<bool> scelta(static_cast<size_t>(conteggio), false);
    for (const int indice : indici) {
        scelta[static_cast<size_t>(indice)] = true;
    }
    std::vector<int> altre;
    altre.reserve(static_cast<size_t>(conteggio - numero));
    for (int i = 0; i < conteggio; ++i) {
        if (!scelta[static_cast<size_t>(i)]) {
            altre.push_back(i);
        }
    }
    std::vector<int> ordine(altre.begin(), altre.begin() + a);
    ordine.insert(ordine.end(), indici.begin(), indici.end());
    ordine.insert(ordine.end(), altre.begin() + a, altre.end());
    if (Identita(ordine)) {
        return;
    }
    QList<int> dopo;
    for (int i = 0; i < numero; ++i) {
        dopo.append(a + i);
    }
    m_cronologia.Registra(std::make_unique<PassoOrdine>(
        *this, std::move(ordine), QList<int>(indici.begin(), indici.end()), std::move(dopo)));
}

void DocumentoRss::DuplicaItem(int indice, const QString& pubDate, const QString& guid) {
    if (indice < 0 || indice >= m_items.Conteggio()) {
        throw QzErrore(TabellaErrori::IndiceFuoriIntervallo);
    }
    ItemTable::Riga copia = m_items.RigaAt(indice);
    copia.campi.at(ItemTable::ColData) = pubDate;
    copia.campi.at(ItemTable::ColGuid) = guid;
    // The copy's date and guid are its own: nothing of the original's elements stays for them.
    std::erase_if(copia.campiConservati, [](const ItemTable::Riga::CampoConservato& campo) {
        return campo.colonna == ItemTable::ColData || campo.colonna == ItemTable::ColGuid;
    });
    m_cronologia.Registra(std::make_unique<PassoRiga>(*this, PassoRiga::Tipo::Aggiungi, indice + 1,
                                                      ItemTable::Riga(), std::move(copia)));
}

void DocumentoRss::OrdinaItems(Ordine ordine) {
    const int conteggio = m_items.Conteggio();
    std::vector<int> nuovo(static_cast<size_t>(conteggio));
    std::iota(nuovo.begin(), nuovo.end(), 0);
    if (ordine == Ordine::Data) {
        const ClsUTC utc;
        std::vector<std::optional<QDateTime>> date(static_cast<size_t>(conteggio));
        for (int i = 0; i < conteggio; ++i) {
            const QString& testo = m_items.Valore(ItemTable::ColData, i);
            if (Testo::TogliSpazi(testo).isEmpty()) {
                continue;
            }
            try {
                date[static_cast<size_t>(i)] = utc.ToDate(testo);
            } catch (const QzErrore&) {
                // A date that cannot be read sorts after every other, as no date does.
            }
        }
        std::stable_sort(nuovo.begin(), nuovo.end(), [&date](int sinistra, int destra) {
            const auto& a = date[static_cast<size_t>(sinistra)];
            const auto& b = date[static_cast<size_t>(destra)];
            return a.has_value() && (!b.has_value() || *a > *b);
        });
    } else {
        QCollator collatore(QLocale(QLocale::Italian, QLocale::Italy));
        collatore.setCaseSensitivity(Qt::CaseInsensitive);
        collatore.setNumericMode(true);
        std::vector<QString> titoli(static_cast<size_t>(conteggio));
        for (int i = 0; i < conteggio; ++i) {
            titoli[static_cast<size_t>(i)] =
                Testo::TogliSpazi(m_items.Valore(ItemTable::ColTitolo, i));
        }
        std::stable_sort(nuovo.begin(), nuovo.end(), [&](int sinistra, int destra) {
            return collatore.compare(titoli[static_cast<size_t>(sinistra)],
                                     titoli[static_cast<size_t>(destra)]) < 0;
        });
    }
    if (Identita(nuovo)) {
        return;
    }
    m_cronologia.Registra(
        std::make_unique<PassoOrdine>(*this, std::move(nuovo), QList<int>(), QList<int>()));
}
