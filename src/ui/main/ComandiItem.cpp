// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/ComandiItem.h"

#include "format/DescrizioneAllegato.h"
#include "format/ElementiCanale.h"
#include "model/ChannelHeader.h"
#include "model/ClsUTC.h"
#include "model/ItemTable.h"
#include "platform/Dialoghi.h"
#include "ui/elements/BaseAllegati.h"
#include "ui/itemdialog/FrmEditFeed.h"
#include "ui/main/GUI.h"
#include "ui/main/Griglia.h"
#include "ui/main/ModGlobale.h"
#include "ui/main/ModelloGriglia.h"
#include "ui/main/PassoItem.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"
#include "util/Testo.h"
#include "util/qzUtilita.h"

#include <QAction>
#include <QScopeGuard>

namespace {
const QString Attenzione = QStringLiteral("Attenzione");

// Tabs would read as cell separators in the grid's own text form; they show as four blanks.
QString SenzaTab(QString testo) {
    return testo.replace(u'\t', QLatin1String("    "));
}

// The cells of an item's row: the display form of its date, its title over its description, its
// row in the table as the key. A row beyond the table's end, only until the rebuild that follows
// every change of the table, shows nothing.
QString CellaItem(const ItemTable& tabella, int riga, int colonna) {
    if (riga >= tabella.NumeroRighe()) {
        return QString();
    }
    switch (colonna) {
    case 0:
        return SenzaTab(ClsUTC::FormaVisualizzata(tabella.Valore(ItemTable::ColData, riga)));
    case 1: {
        // An item with an enclosure says so after its title: "[audio 12:34]".
        const QString segno = DescrizioneAllegato::Segno(tabella.RigaAt(riga).conservati);
        return SenzaTab(Testo::TogliSpazi(tabella.Valore(ItemTable::ColTitolo, riga))) +
               (segno.isEmpty() ? QString() : QLatin1String("  ") + segno) + QLatin1String("\r\n") +
               SenzaTab(Testo::TogliSpazi(tabella.Valore(ItemTable::ColDescrizione, riga)));
    }
    default:
        return QString::number(riga);
    }
}

// A step of the history runs from the menu: its error is reported there.
std::function<void()> Riportando(std::function<void()> passo) {
    return [passo = std::move(passo)] {
        try {
            passo();
        } catch (const QzErrore& errore) {
            qzUtilita().PrintErrore(errore);
        }
    };
}
} // namespace

ComandiItem::ComandiItem(Griglia* griglia, ItemTable& tabella, QWidget* finestra)
    : QObject(finestra), m_griglia(griglia), m_tabella(tabella), m_finestra(finestra) {
    connect(m_griglia, &Griglia::DoppioClic, this, &ComandiItem::cmdModifica_Click);
    connect(m_griglia, &Griglia::ItemTrascinato, this, &ComandiItem::Griglia_ItemTrascinato);
}

void ComandiItem::PreparaGriglia() {
    GUI::ImpostaGriglia(*m_griglia, 3, {QStringLiteral("Data/Orario"), QStringLiteral("Contenuto")},
                        2000);
    m_griglia->setColumnHidden(2, true);
}

void ComandiItem::CaricaGriglia(bool bVuota) {
    PreparaGriglia();
    // No repaint row by row while the grid is filled.
    m_griglia->setUpdatesEnabled(false);
    const auto riattiva = qScopeGuard([this] { m_griglia->setUpdatesEnabled(true); });
    if (!bVuota) {
        // The rows read the table when they are shown; each change rebuilds them.
        m_griglia->Modello().AggiungiRighe(m_tabella.Conteggio(), [this](int riga, int colonna) {
            return CellaItem(m_tabella, riga, colonna);
        });
    }
    GUI::RiempiRigheVuote(*m_griglia);
    GUI::SelezionaRiga(*m_griglia, 1);
}

void ComandiItem::SpostaItem(qint32 da, qint32 a) {
    m_tabella.Sposta(da, a);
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

void ComandiItem::Registra(const std::function<void()>& esegui,
                           const std::function<void()>& annulla) {
    esegui();
    m_cronologia.push(new PassoItem(Riportando(esegui), Riportando(annulla)));
}

void ComandiItem::Mostra(int rigaGriglia, bool stessaVista) {
    const int primaVisibile = m_griglia->PrimaRigaVisibile();
    CaricaGriglia(false);
    if (stessaVista) {
        m_griglia->ImpostaPrimaRigaVisibile(primaVisibile);
    }
    GUI::SelezionaRiga(*m_griglia, static_cast<qint16>(rigaGriglia));
    emit DocumentoModificato();
}

void ComandiItem::CollegaCronologia(QAction* annulla, QAction* ripeti) {
    annulla->setEnabled(m_cronologia.canUndo());
    ripeti->setEnabled(m_cronologia.canRedo());
    connect(&m_cronologia, &QUndoStack::canUndoChanged, annulla, &QAction::setEnabled);
    connect(&m_cronologia, &QUndoStack::canRedoChanged, ripeti, &QAction::setEnabled);
    connect(annulla, &QAction::triggered, &m_cronologia, &QUndoStack::undo);
    connect(ripeti, &QAction::triggered, &m_cronologia, &QUndoStack::redo);
}

void ComandiItem::AzzeraCronologia() {
    m_cronologia.clear();
}

void ComandiItem::ImpostaDocumento(NodoConservato* conservatiCanale, BaseAllegati* base) {
    m_canale = conservatiCanale;
    m_base = base;
}

NodoConservato ComandiItem::ConservatiCanale() const {
    return m_canale != nullptr ? *m_canale : ChannelHeader{}.conservati;
}

void ComandiItem::ScriviCanale(const NodoConservato& canale) {
    if (m_canale != nullptr) {
        *m_canale = canale;
    }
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
    return ElementiCanale::DichiaraSpazi(ConservatiCanale(), dialogo.SpaziNuovi());
}

void ComandiItem::ModificaConservati(qint32 chiave, const NodoConservato& riga,
                                     const NodoConservato& canale) {
    const NodoConservato rigaPrima =
        chiave >= 0 ? m_tabella.RigaAt(chiave).conservati : NodoConservato();
    const NodoConservato canalePrima = ConservatiCanale();
    const auto scrivi = [this, chiave](const NodoConservato& conservati,
                                       const NodoConservato& delCanale) {
        ScriviCanale(delCanale);
        if (chiave < 0) {
            emit DocumentoModificato();
            return;
        }
        if (chiave >= m_tabella.NumeroRighe()) {
            throw QzErrore(TabellaErrori::IndiceFuoriIntervallo);
        }
        m_tabella.RigaAt(chiave).conservati = conservati;
        Mostra(chiave + 1);
    };
    Registra([scrivi, riga, canale] { scrivi(riga, canale); },
             [scrivi, rigaPrima, canalePrima] { scrivi(rigaPrima, canalePrima); });
}

void ComandiItem::AvvisoSelezione() {
    Dialoghi::Corrente().Messaggio(
        QStringLiteral("E' necessario selezionare un elemento dalla griglia."),
        PulsantiMessaggio::Ok, IconaMessaggio::Informazione, Attenzione);
}

void ComandiItem::cmdAggiungi_Click() {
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
        const int n = m_tabella.Conteggio();
        const NodoConservato canalePrima = ConservatiCanale();
        const NodoConservato canaleDopo = CanaleDopo(dialogo);
        Registra(
            [this, nuova, n, canaleDopo] {
                ScriviCanale(canaleDopo);
                m_tabella.Inserisci(n, nuova);
                Mostra(n + 1);
            },
            [this, n, canalePrima] {
                ScriviCanale(canalePrima);
                m_tabella.Elimina(n);
                Mostra(n > 0 ? n : 1);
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
        if (chiave >= m_tabella.NumeroRighe()) {
            throw QzErrore(TabellaErrori::IndiceFuoriIntervallo);
        }
        FrmEditFeed dialogo(m_finestra);
        clsItemRss& item = dialogo.Item();
        item.setSTitle(m_tabella.Valore(ItemTable::ColTitolo, chiave));
        item.setSDescription(m_tabella.Valore(ItemTable::ColDescrizione, chiave));
        item.setSLink(m_tabella.Valore(ItemTable::ColLink, chiave));
        item.setSPubDate(m_tabella.Valore(ItemTable::ColData, chiave));
        item.setSAuthor(m_tabella.Valore(ItemTable::ColAutore, chiave));
        PreparaElementi(dialogo, m_tabella.RigaAt(chiave).conservati);
        dialogo.CaricaDati();
        dialogo.exec();
        if (dialogo.Annullato()) {
            return;
        }
        const ItemTable::Riga prima = m_tabella.RigaAt(chiave);
        ItemTable::Riga dopo = prima;
        ScriviRiga(dopo, item);
        dopo.conservati = dialogo.Conservati();
        const NodoConservato canalePrima = ConservatiCanale();
        const NodoConservato canaleDopo = CanaleDopo(dialogo);
        const auto scrivi = [this, chiave](const ItemTable::Riga& riga,
                                           const NodoConservato& canale) {
            ScriviCanale(canale);
            m_tabella.RigaAt(chiave) = riga;
            Mostra(chiave + 1);
        };
        Registra([scrivi, dopo, canaleDopo] { scrivi(dopo, canaleDopo); },
                 [scrivi, prima, canalePrima] { scrivi(prima, canalePrima); });
    } catch (const QzErrore& errore) {
        qzUtilita().PrintErrore(errore);
    }
}

void ComandiItem::cmdCancella_Click() {
    try {
        const qint32 chiave = ChiaveSelezionata();
        if (chiave == -1) {
            AvvisoSelezione();
            return;
        }
        const RispostaMessaggio risposta = Dialoghi::Corrente().Messaggio(
            QStringLiteral("Si desidera cancellare realmente il contenuto selezionato?"),
            PulsantiMessaggio::SiNo, IconaMessaggio::Domanda, Attenzione);
        if (risposta != RispostaMessaggio::Si) {
            return;
        }
        const ItemTable::Riga tolta = m_tabella.RigaAt(chiave);
        Registra(
            [this, chiave] {
                m_tabella.Elimina(chiave);
                Mostra(chiave > 0 ? chiave : 1);
            },
            [this, chiave, tolta] {
                m_tabella.Inserisci(chiave, tolta);
                Mostra(chiave + 1);
            });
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
        Registra(
            [this, da, a] {
                SpostaItem(da, a);
                Mostra(a + 1, true);
            },
            [this, da, a] {
                SpostaItem(a, da);
                Mostra(da + 1, true);
            });
    } catch (const QzErrore& errore) {
        qzUtilita().PrintErrore(errore);
    }
}
