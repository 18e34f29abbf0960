#include "ui/main/ComandiItem.h"

#include "model/ClsUTC.h"
#include "model/ItemTable.h"
#include "platform/Dialoghi.h"
#include "ui/itemdialog/FrmEditFeed.h"
#include "ui/main/GUI.h"
#include "ui/main/Griglia.h"
#include "ui/main/ModGlobale.h"
#include "ui/main/ModelloGriglia.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"
#include "util/Testo.h"
#include "util/qzUtilita.h"

#include <QScopeGuard>

namespace {
const QString Attenzione = QStringLiteral("Attenzione");

// Tabs would read as cell separators in the grid's own text form; they show as four blanks.
QString SenzaTab(QString testo) {
    return testo.replace(u'\t', QLatin1String("    "));
}

QString CellaData(const QString& pubDate) {
    return SenzaTab(ClsUTC::FormaVisualizzata(pubDate));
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
        std::vector<QStringList> righe;
        righe.reserve(static_cast<size_t>(m_tabella.Conteggio()));
        for (int i = 0; i < m_tabella.Conteggio(); ++i) {
            const QString titolo =
                SenzaTab(Testo::TogliSpazi(m_tabella.Valore(ItemTable::ColTitolo, i)));
            const QString descrizione =
                SenzaTab(Testo::TogliSpazi(m_tabella.Valore(ItemTable::ColDescrizione, i)));
            righe.push_back({m_tabella.Valore(ItemTable::ColData, i),
                             titolo + QLatin1String("\r\n") + descrizione, QString::number(i)});
        }
        // The date form is made only for the rows that are shown or read.
        m_griglia->Modello().AggiungiRighe(std::move(righe), 0, &CellaData);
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

void ComandiItem::ScriviRiga(int riga, const clsItemRss& item) {
    m_tabella.ImpostaValore(ItemTable::ColTitolo, riga, item.sTitle());
    m_tabella.ImpostaValore(ItemTable::ColDescrizione, riga, item.sDescription());
    m_tabella.ImpostaValore(ItemTable::ColLink, riga, item.sLink());
    m_tabella.ImpostaValore(ItemTable::ColData, riga, item.sPubDate());
    m_tabella.ImpostaValore(ItemTable::ColAutore, riga, item.sAuthor());
}

void ComandiItem::AvvisoSelezione() {
    Dialoghi::Corrente().Messaggio(
        QStringLiteral("E' necessario selezionare un elemento dalla griglia."),
        PulsantiMessaggio::Ok, IconaMessaggio::Informazione, Attenzione);
}

void ComandiItem::cmdAggiungi_Click() {
    try {
        FrmEditFeed dialogo(m_finestra);
        dialogo.CaricaDati();
        dialogo.exec();
        if (dialogo.Annullato()) {
            return;
        }
        const clsItemRss& item = dialogo.Item();
        const int n = m_tabella.Aggiungi();
        ScriviRiga(n, item);
        m_tabella.ImpostaValore(ItemTable::ColGuid, n,
                                item.sPubDate() + u' ' + ModGlobale::NuovoIdentificativo());
        ModGlobale::ImpostaDataUltimoItem(dialogo.DataOra());
        CaricaGriglia(false);
        GUI::SelezionaRiga(*m_griglia, m_tabella.Conteggio());
        emit DocumentoModificato();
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
        dialogo.CaricaDati();
        dialogo.exec();
        if (dialogo.Annullato()) {
            return;
        }
        ScriviRiga(chiave, item);
        CaricaGriglia(false);
        GUI::SelezionaRiga(*m_griglia, static_cast<qint16>(chiave + 1));
        emit DocumentoModificato();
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
        m_tabella.Elimina(chiave);
        CaricaGriglia(false);
        GUI::SelezionaRiga(*m_griglia, static_cast<qint16>(chiave > 0 ? chiave : 1));
        emit DocumentoModificato();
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
        SpostaItem(da, a);
        const int primaVisibile = m_griglia->PrimaRigaVisibile();
        CaricaGriglia(false);
        m_griglia->ImpostaPrimaRigaVisibile(primaVisibile);
        emit DocumentoModificato();
    } catch (const QzErrore& errore) {
        qzUtilita().PrintErrore(errore);
    }
}
