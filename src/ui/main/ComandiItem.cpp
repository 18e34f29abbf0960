// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/ComandiItem.h"

#include "format/DescrizioneAllegato.h"
#include "format/ElementiCanale.h"
#include "model/ChannelHeader.h"
#include "model/ClsUTC.h"
#include "model/ItemTable.h"
#include "platform/Dialoghi.h"
#include "platform/qzUtilita.h"
#include "ui/elements/BaseAllegati.h"
#include "ui/itemdialog/FrmEditFeed.h"
#include "ui/main/GUI.h"
#include "ui/main/Griglia.h"
#include "ui/main/ModGlobale.h"
#include "ui/main/ModelloGriglia.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"
#include "util/Testo.h"

#include <QScopeGuard>
#include <QTextDocumentFragment>

#include <algorithm>
#include <memory>

namespace {
const QString Attenzione = QStringLiteral("Attenzione");

// Tabs would read as cell separators in the grid's own text form; they show as four blanks.
QString SenzaTab(QString testo) {
    return testo.replace(u'\t', QLatin1String("    "));
}

// The cells of an item's row: the display form of its date, its title over its description, its
// row in the table as the key. A row beyond the table's end, only until the rebuild that follows
// every change of the table, shows nothing.
// A cell shows this much of a longer text, on one line: laying out the whole of a text of
// hundreds of megabytes would take gigabytes and minutes.
constexpr qsizetype LunghezzaCella = 500;

// The text as a cell shows it: without surrounding blanks, and a long one shortened.
QString TestoCella(const QString& testo) {
    if (testo.size() <= LunghezzaCella) {
        return SenzaTab(Testo::TogliSpazi(testo));
    }
    QStringView vista(testo);
    while (!vista.isEmpty() && vista.front() == u' ') {
        vista = vista.sliced(1);
    }
    QString inizio = vista.first(std::min(vista.size(), LunghezzaCella)).toString();
    inizio.replace(QLatin1String("\r\n"), QLatin1String(" "));
    inizio.replace(u'\n', u' ');
    inizio.replace(u'\r', u' ');
    return SenzaTab(std::move(inizio)) + QStringLiteral("…");
}

QString TitoloCella(const ItemTable& tabella, int riga) {
    // An item with an enclosure says so after its title: "[audio 12:34]".
    const QString segno = DescrizioneAllegato::Segno(tabella.RigaAt(riga).conservati);
    return TestoCella(tabella.Valore(ItemTable::ColTitolo, riga)) +
           (segno.isEmpty() ? QString() : QLatin1String("  ") + segno);
}

QString DescrizioneCella(const ItemTable& tabella, int riga) {
    return TestoCella(tabella.Valore(ItemTable::ColDescrizione, riga));
}

QString CellaItem(const ItemTable& tabella, int riga, int colonna) {
    if (riga >= tabella.NumeroRighe()) {
        return QString();
    }
    switch (colonna) {
    case 0:
        return SenzaTab(
            ClsUTC::FormaVisualizzataSePresente(tabella.Valore(ItemTable::ColData, riga)));
    case 1:
        return TitoloCella(tabella, riga) + QLatin1String("\r\n") + DescrizioneCella(tabella, riga);
    default:
        return QString::number(riga);
    }
}

// The question before a deletion names the item, or tells how many.
QString DomandaCancella(const ItemTable& tabella, const std::vector<int>& chiavi) {
    if (chiavi.size() > 1) {
        return QStringLiteral("Si desidera cancellare realmente i %1 item selezionati?")
            .arg(chiavi.size());
    }
    const QString titolo = Testo::TogliSpazi(tabella.Valore(ItemTable::ColTitolo, chiavi.front()));
    if (titolo.isEmpty()) {
        return QStringLiteral("Si desidera cancellare realmente il contenuto selezionato?");
    }
    return QStringLiteral("Si desidera cancellare realmente l'item \"%1\"?").arg(titolo);
}

// What a screen reader reads of a cell: the description as its markup renders, without the
// tags the grid shows.
QString CellaLeggibile(const ItemTable& tabella, int riga, int colonna) {
    if (colonna != 1 || riga >= tabella.NumeroRighe()) {
        return CellaItem(tabella, riga, colonna);
    }
    return TitoloCella(tabella, riga) + u'\n' +
           QTextDocumentFragment::fromHtml(DescrizioneCella(tabella, riga)).toPlainText();
}
} // namespace

ComandiItem::ComandiItem(Griglia* griglia, DocumentoRss& documento, QWidget* finestra)
    : QObject(finestra), m_griglia(griglia), m_documento(documento), m_finestra(finestra) {
    connect(m_griglia, &Griglia::DoppioClic, this, &ComandiItem::cmdModifica_Click);
    connect(m_griglia, &Griglia::ItemTrascinato, this, &ComandiItem::Griglia_ItemTrascinato);
    connect(&m_documento, &DocumentoRss::ItemsCambiati, this,
            &ComandiItem::Documento_ItemsCambiati);
    connect(&m_documento, &DocumentoRss::ItemsRiordinati, this,
            &ComandiItem::Documento_ItemsRiordinati);
}

void ComandiItem::PreparaGriglia() {
    GUI::ImpostaGriglia(*m_griglia, 3, {QStringLiteral("Data/Orario"), QStringLiteral("Contenuto")},
                        2000);
}

void ComandiItem::CaricaGriglia(bool bVuota) {
    PreparaGriglia();
    if (bVuota) {
        GUI::RiempiRigheVuote(*m_griglia);
        GUI::SelezionaRiga(*m_griglia, 1);
        return;
    }
    m_ricerca.Aggiorna(m_documento.Items());
    Riempi();
}

void ComandiItem::Riempi() {
    PreparaGriglia();
    // No repaint row by row while the grid is filled.
    m_griglia->setUpdatesEnabled(false);
    const auto riattiva = qScopeGuard([this] { m_griglia->setUpdatesEnabled(true); });
    // The rows read the table when they are shown; each change rebuilds them.
    const ItemTable& tabella = m_documento.Items();
    if (m_ricerca.Attiva()) {
        const auto trovati = std::make_shared<const std::vector<int>>(m_ricerca.Trovati());
        m_griglia->Modello().AggiungiRighe(
            static_cast<int>(trovati->size()),
            [&tabella, trovati](int riga, int colonna) {
                return CellaItem(tabella, trovati->at(static_cast<size_t>(riga)), colonna);
            },
            [&tabella, trovati](int riga, int colonna) {
                return CellaLeggibile(tabella, trovati->at(static_cast<size_t>(riga)), colonna);
            });
    } else {
        m_griglia->Modello().AggiungiRighe(
            tabella.Conteggio(),
            [&tabella](int riga, int colonna) { return CellaItem(tabella, riga, colonna); },
            [&tabella](int riga, int colonna) { return CellaLeggibile(tabella, riga, colonna); });
    }
    GUI::RiempiRigheVuote(*m_griglia);
    GUI::SelezionaRiga(*m_griglia, 1);
}

void ComandiItem::ImpostaRicerca(const QString& ricerca) {
    const qint32 corrente = ChiaveSelezionata();
    if (!m_ricerca.Imposta(m_documento.Items(), ricerca)) {
        return;
    }
    Riempi();
    // The item that was current stays so when the search still shows it.
    if (corrente >= 0) {
        const int riga = RigaDiItem(corrente);
        if (m_griglia->ChiaveRiga(riga) == QString::number(corrente)) {
            GUI::SelezionaRiga(*m_griglia, static_cast<qint16>(riga));
        }
    }
}

int ComandiItem::RigaDiItem(int indice) const {
    if (!m_ricerca.Attiva()) {
        return std::clamp(indice + 1, 1,
                          std::max(1, static_cast<int>(m_documento.Items().Conteggio())));
    }
    const std::vector<int>& trovati = m_ricerca.Trovati();
    const auto prima = std::upper_bound(trovati.begin(), trovati.end(), indice) - trovati.begin();
    return std::max(1, static_cast<int>(prima));
}

std::vector<int> ComandiItem::ChiaviSelezionate() const {
    std::vector<int> chiavi;
    for (const int riga : m_griglia->RigheSelezionate()) {
        const QString chiave = m_griglia->ChiaveRiga(riga);
        if (!chiave.isEmpty() && chiave != QLatin1String("-1")) {
            chiavi.push_back(chiave.toInt());
        }
    }
    if (chiavi.empty() && ChiaveSelezionata() >= 0) {
        chiavi.push_back(ChiaveSelezionata());
    }
    std::sort(chiavi.begin(), chiavi.end());
    return chiavi;
}

void ComandiItem::SpostaItem(qint32 da, qint32 a) {
    m_documento.SpostaItem(da, a);
}

qint32 ComandiItem::ChiaveSelezionata() const {
    const QString chiave = m_griglia->ChiaveRiga(m_griglia->RigaCorrente());
    if (chiave.isEmpty() || chiave == QLatin1String("-1")) {
        return -1;
    }
    return chiave.toInt();
}

void ComandiItem::ScriviRiga(ItemTable::Riga& riga, const clsItemRss& item) {
    riga.campi.at(ItemTable::ColTitolo) = item.sTitle();
    riga.campi.at(ItemTable::ColDescrizione) = item.sDescription();
    riga.campi.at(ItemTable::ColLink) = item.sLink();
    riga.campi.at(ItemTable::ColData) = item.sPubDate();
    riga.campi.at(ItemTable::ColAutore) = item.sAuthor();
}

void ComandiItem::Mostra(int indice, bool stessaVista) {
    const int primaVisibile = m_griglia->PrimaRigaVisibile();
    CaricaGriglia(false);
    if (stessaVista) {
        m_griglia->ImpostaPrimaRigaVisibile(primaVisibile);
    }
    GUI::SelezionaRiga(*m_griglia, static_cast<qint16>(RigaDiItem(indice)));
}

void ComandiItem::Documento_ItemsCambiati(DocumentoRss::CambioItem cambio, int riga, int verso) {
    switch (cambio) {
    case DocumentoRss::CambioItem::Aggiunto:
    case DocumentoRss::CambioItem::Modificato:
        Mostra(riga);
        break;
    case DocumentoRss::CambioItem::Eliminato:
        // The item before the deleted one, or the first.
        Mostra(riga - 1);
        break;
    case DocumentoRss::CambioItem::Spostato:
        Mostra(verso, true);
        break;
    }
}

void ComandiItem::Documento_ItemsRiordinati(const QList<int>& righe) {
    const int primaVisibile = m_griglia->PrimaRigaVisibile();
    CaricaGriglia(false);
    m_griglia->ImpostaPrimaRigaVisibile(primaVisibile);
    QList<int> mostrate;
    for (const int riga : righe) {
        const int rigaGriglia = RigaDiItem(riga);
        if (m_griglia->ChiaveRiga(rigaGriglia) == QString::number(riga)) {
            mostrate.append(rigaGriglia);
        }
    }
    if (mostrate.isEmpty() && !righe.isEmpty()) {
        mostrate.append(RigaDiItem(righe.front()));
    }
    m_griglia->SelezionaRighe(mostrate);
}

void ComandiItem::ImpostaBaseAllegati(BaseAllegati* base) {
    m_base = base;
}

NodoConservato ComandiItem::ConservatiCanale() const {
    return m_documento.Intestazione().conservati;
}

void ComandiItem::ScriviCanale(const NodoConservato& canale) {
    ChannelHeader intestazione = m_documento.Intestazione();
    intestazione.conservati = canale;
    m_documento.SostituisciIntestazione(intestazione);
}

void ComandiItem::PreparaElementi(FrmEditFeed& dialogo, const NodoConservato& conservati) {
    dialogo.ImpostaConservati(conservati, ElementiCanale::SpaziDi(ConservatiCanale()));
    if (m_base != nullptr) {
        dialogo.ImpostaBaseAllegati(m_base->Base());
    }
}

NodoConservato ComandiItem::CanaleDopo(const FrmEditFeed& dialogo) {
    if (m_base != nullptr && dialogo.BaseAllegati() != m_base->Base()) {
        m_base->Ricorda(dialogo.BaseAllegati());
    }
    if (m_base != nullptr) {
        for (const auto& [indirizzo, percorso] : dialogo.FileScelti()) {
            m_base->RicordaFile(indirizzo, percorso);
        }
    }
    return ElementiCanale::DichiaraSpazi(ConservatiCanale(), dialogo.SpaziNuovi());
}

void ComandiItem::ModificaConservati(qint32 chiave, const NodoConservato& riga,
                                     const NodoConservato& canale) {
    if (chiave >= m_documento.Items().Conteggio()) {
        throw QzErrore(TabellaErrori::IndiceFuoriIntervallo);
    }
    m_documento.Gruppo([this, chiave, &riga, &canale] {
        ScriviCanale(canale);
        if (chiave >= 0) {
            ItemTable::Riga dopo = m_documento.Items().RigaAt(chiave);
            dopo.conservati = riga;
            m_documento.ModificaItem(chiave, dopo);
        }
    });
}

void ComandiItem::AvvisoSelezione() {
    Dialoghi::Corrente().Messaggio(
        QStringLiteral("E' necessario selezionare un elemento dalla griglia."),
        PulsantiMessaggio::Ok, IconaMessaggio::Informazione, Attenzione);
}

QString ComandiItem::SuggerimentoPieno() {
    return QStringLiteral("Il feed contiene %1 item, il massimo: per aggiungerne uno è necessario "
                          "cancellarne un altro.")
        .arg(ItemTable::MassimoItem);
}

void ComandiItem::cmdAggiungi_Click() {
    // Said before the dialog opens, so that nothing typed is lost.
    if (m_documento.Pieno()) {
        Dialoghi::Corrente().Messaggio(SuggerimentoPieno(), PulsantiMessaggio::Ok,
                                       IconaMessaggio::Informazione, Attenzione);
        return;
    }
    try {
        FrmEditFeed dialogo(m_finestra);
        PreparaElementi(dialogo, ItemTable::Riga{}.conservati);
        dialogo.CaricaDati();
        dialogo.exec();
        if (dialogo.Annullato()) {
            return;
        }
        const clsItemRss& item = dialogo.Item();
        ItemTable::Riga nuova;
        ScriviRiga(nuova, item);
        nuova.conservati = dialogo.Conservati();
        nuova.campi.at(ItemTable::ColGuid) =
            item.sPubDate() + u' ' + ModGlobale::NuovoIdentificativo();
        const NodoConservato canaleDopo = CanaleDopo(dialogo);
        m_documento.Gruppo([this, &nuova, &canaleDopo] {
            ScriviCanale(canaleDopo);
            m_documento.AggiungiItem(nuova);
        });
        ModGlobale::ImpostaDataUltimoItem(dialogo.DataOra());
    } catch (const QzErrore& errore) {
        qzUtilita().PrintErrore(errore);
    }
}

void ComandiItem::cmdModifica_Click() {
    try {
        const qint32 chiave = ChiaveSelezionata();
        if (chiave == -1) {
            AvvisoSelezione();
            return;
        }
        const ItemTable& tabella = m_documento.Items();
        if (chiave >= tabella.Conteggio()) {
            throw QzErrore(TabellaErrori::IndiceFuoriIntervallo);
        }
        FrmEditFeed dialogo(m_finestra);
        clsItemRss& item = dialogo.Item();
        item.setSTitle(tabella.Valore(ItemTable::ColTitolo, chiave));
        item.setSDescription(tabella.Valore(ItemTable::ColDescrizione, chiave));
        item.setSLink(tabella.Valore(ItemTable::ColLink, chiave));
        item.setSPubDate(tabella.Valore(ItemTable::ColData, chiave));
        item.setSAuthor(tabella.Valore(ItemTable::ColAutore, chiave));
        PreparaElementi(dialogo, tabella.RigaAt(chiave).conservati);
        dialogo.CaricaDati();
        dialogo.exec();
        if (dialogo.Annullato()) {
            return;
        }
        ItemTable::Riga dopo = m_documento.Items().RigaAt(chiave);
        ScriviRiga(dopo, item);
        dopo.conservati = dialogo.Conservati();
        const NodoConservato canaleDopo = CanaleDopo(dialogo);
        m_documento.Gruppo([this, chiave, &dopo, &canaleDopo] {
            ScriviCanale(canaleDopo);
            m_documento.ModificaItem(chiave, dopo);
        });
    } catch (const QzErrore& errore) {
        qzUtilita().PrintErrore(errore);
    }
}

void ComandiItem::cmdCancella_Click() {
    try {
        const std::vector<int> chiavi = ChiaviSelezionate();
        if (chiavi.empty()) {
            AvvisoSelezione();
            return;
        }
        const RispostaMessaggio risposta = Dialoghi::Corrente().Messaggio(
            DomandaCancella(m_documento.Items(), chiavi), PulsantiMessaggio::SiNo,
            IconaMessaggio::Domanda, Attenzione);
        if (risposta != RispostaMessaggio::Si) {
            return;
        }
        if (chiavi.size() == 1) {
            m_documento.EliminaItem(chiavi.front());
        } else {
            m_documento.EliminaItems(chiavi);
        }
    } catch (const QzErrore& errore) {
        qzUtilita().PrintErrore(errore);
    }
}

void ComandiItem::mnAggiorna_Click() {
    try {
        CaricaGriglia(false);
    } catch (const QzErrore& errore) {
        qzUtilita().PrintErrore(errore);
    }
}

void ComandiItem::Griglia_ItemTrascinato(qint32 da, qint32 a) {
    // Called from the grid's mouse handler: an error here is reported, never let through Qt.
    try {
        m_documento.SpostaItem(da, a);
    } catch (const QzErrore& errore) {
        qzUtilita().PrintErrore(errore);
    }
}
