// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/elements/ComandiElementi.h"

#include "format/ElementiCanale.h"
#include "model/ItemTable.h"
#include "platform/qzUtilita.h"
#include "ui/elements/BaseAllegati.h"
#include "ui/elements/FrmAltriElementi.h"
#include "ui/elements/FrmAltriElementiFeed.h"
#include "ui/main/ComandiItem.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

ComandiElementi::ComandiElementi(ComandiItem& comandi, const ItemTable& tabella, BaseAllegati& base,
                                 QWidget* finestra)
    : QObject(finestra), m_comandi(comandi), m_tabella(tabella), m_base(base),
      m_finestra(finestra) {}

void ComandiElementi::mnAltriElementi_Click() {
    try {
        const qint32 chiave = m_comandi.ChiaveSelezionata();
        if (chiave == -1) {
            m_comandi.AvvisoSelezione();
            return;
        }
        if (chiave >= m_tabella.NumeroRighe()) {
            throw QzErrore(TabellaErrori::IndiceFuoriIntervallo);
        }
        const ItemTable::Riga& riga = m_tabella.RigaAt(chiave);
        const QString& descrizione = riga.campi.at(ItemTable::ColDescrizione);
        const NodoConservato canale = m_comandi.ConservatiCanale();
        FrmAltriElementi dialogo(riga.conservati, descrizione, descrizione,
                                 ElementiCanale::SpaziDi(canale), m_finestra);
        dialogo.ImpostaBaseAllegati(m_base.Base());
        dialogo.exec();
        if (dialogo.Annullato()) {
            return;
        }
        if (dialogo.BaseAllegati() != m_base.Base()) {
            m_base.Ricorda(dialogo.BaseAllegati());
        }
        for (const auto& [indirizzo, percorso] : dialogo.FileScelti()) {
            m_base.RicordaFile(indirizzo, percorso);
        }
        const NodoConservato canaleDopo =
            ElementiCanale::DichiaraSpazi(canale, dialogo.SpaziNuovi());
        if (dialogo.Conservati() != riga.conservati || canaleDopo != canale) {
            m_comandi.ModificaConservati(chiave, dialogo.Conservati(), canaleDopo);
        }
    } catch (const QzErrore& errore) {
        qzUtilita().PrintErrore(errore);
    }
}

void ComandiElementi::mnAltriElementiFeed_Click() {
    try {
        const NodoConservato canale = m_comandi.ConservatiCanale();
        FrmAltriElementiFeed dialogo(canale, m_finestra);
        dialogo.ImpostaBaseAllegati(m_base.Base());
        dialogo.exec();
        if (dialogo.Annullato()) {
            return;
        }
        for (const auto& [indirizzo, percorso] : dialogo.FileScelti()) {
            m_base.RicordaFile(indirizzo, percorso);
        }
        if (dialogo.Conservati() != canale) {
            m_comandi.ModificaConservati(-1, NodoConservato(), dialogo.Conservati());
        }
    } catch (const QzErrore& errore) {
        qzUtilita().PrintErrore(errore);
    }
}
