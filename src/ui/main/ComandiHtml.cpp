// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/ComandiHtml.h"

#include "format/clsFeedRss.h"
#include "model/ItemTable.h"
#include "platform/CartellaDialoghi.h"
#include "platform/Dialoghi.h"
#include "platform/qzUtilita.h"
#include "ui/PuntatoreMouse.h"
#include "ui/main/ComandiItem.h"
#include "ui/main/FrmMain.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QFileInfo>
#include <optional>

ComandiHtml::ComandiHtml(FrmMain& finestra, const ComandiItem& comandi, qzUtilita& utilita)
    : m_finestra(finestra), m_comandi(comandi), m_utilita(utilita) {}

bool ComandiHtml::EsportaHTML() {
    try {
        if (m_finestra.Items().Conteggio() == 0) {
            throw QzErrore(TabellaErrori::SalvataggioNonConsentito);
        }
        RichiestaFile richiesta;
        richiesta.filtro =
            QStringLiteral("Pagina Web (*.htm; *.html)|*.htm; *.html|Tutti i File (*.*)|*.*");
        richiesta.estensionePredefinita = QStringLiteral(".htm");
        richiesta.chiediSovrascrittura = true;
        richiesta.cartellaDeveEsistere = true;
        // Beside the feed, named after it.
        const QString feed = m_finestra.PercorsoCorrente().trimmed();
        richiesta.cartellaIniziale = CartellaDialoghi::Iniziale(feed);
        if (!feed.isEmpty()) {
            richiesta.nomeIniziale = QFileInfo(feed).completeBaseName() + QStringLiteral(".htm");
        }
        const QString scelto = Dialoghi::Corrente().ScegliFileDaSalvare(richiesta);
        PuntatoreMouse::Clessidra();
        clsFeedRss().CreaDocumentoHTML(scelto, m_finestra.RaccogliIntestazione(),
                                       m_finestra.RaccogliImmagine(), m_finestra.Items());
        PuntatoreMouse::Predefinito();

        if (Dialoghi::Corrente().Messaggio(QStringLiteral("Si desidera aprire il file salvato?"),
                                           PulsantiMessaggio::SiNo, IconaMessaggio::Domanda,
                                           QStringLiteral("Salva come pagina Web...")) ==
            RispostaMessaggio::Si) {
            m_utilita.EseguiEx(scelto, false);
        }
        return true;
    } catch (const QzErrore& errore) {
        PuntatoreMouse::Predefinito();
        if (!errore.EAnnullamento()) {
            m_finestra.MostraErrore(errore);
        }
        return false;
    }
}

void ComandiHtml::VisualizzaItem() {
    const qint32 chiave = m_comandi.ChiaveSelezionata();
    if (chiave == -1) {
        Dialoghi::Corrente().Messaggio(
            QStringLiteral("E' necessario selezionare un elemento dalla griglia."),
            PulsantiMessaggio::Ok, IconaMessaggio::Informazione, QStringLiteral("Attenzione"));
        return;
    }
    // The preview reports its own failure instead of leaving it to the event loop.
    try {
        const ItemTable& items = m_finestra.Items();
        ItemTable item;
        item.Ridimensiona(1);
        // The guid stays out of the preview.
        for (const int colonna : {ItemTable::ColTitolo, ItemTable::ColDescrizione,
                                  ItemTable::ColLink, ItemTable::ColData, ItemTable::ColAutore}) {
            item.ImpostaValore(colonna, 0, items.Valore(colonna, chiave));
        }
        // The enclosures show as on the exported page.
        item.RigaAt(0).conservati = items.RigaAt(chiave).conservati;
        m_utilita.EseguiEx(clsFeedRss().VisualizzaItemHTML(item), false);
    } catch (const QzErrore& errore) {
        m_finestra.MostraErrore(errore);
    }
}
