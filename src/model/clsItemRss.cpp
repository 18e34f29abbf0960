// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/clsItemRss.h"

#include "model/ItemTable.h"

void clsItemRss::Scrivi(QString& campo, const QString& valore) {
    if (valore != campo) {
        campo = valore;
        setModificato(true);
    }
}

void clsItemRss::setSDescription(const QString& valore) {
    Scrivi(m_sDescription, valore);
}
void clsItemRss::setSAuthor(const QString& valore) {
    Scrivi(m_sAuthor, valore);
}
void clsItemRss::setSPubDate(const QString& valore) {
    Scrivi(m_sPubDate, valore);
}
void clsItemRss::setSGuid(const QString& valore) {
    Scrivi(m_sGuid, valore);
}
void clsItemRss::setSTitle(const QString& valore) {
    Scrivi(m_sTitle, valore);
}
void clsItemRss::setSLink(const QString& valore) {
    Scrivi(m_sLink, valore);
}

void clsItemRss::Svuota() {
    m_sTitle.clear();
    m_sLink.clear();
    m_sDescription.clear();
    m_sAuthor.clear();
    m_sPubDate.clear();
    m_sGuid.clear();
    setModificato(false);
}

void clsItemRss::CaricaDaRiga(const ItemTable& tabella, int riga) {
    Svuota();
    setSTitle(tabella.Valore(ItemTable::ColTitolo, riga));
    setSLink(tabella.Valore(ItemTable::ColLink, riga));
    setSDescription(tabella.Valore(ItemTable::ColDescrizione, riga));
    setSAuthor(tabella.Valore(ItemTable::ColAutore, riga));
    setSPubDate(tabella.Valore(ItemTable::ColData, riga));
    setSGuid(tabella.Valore(ItemTable::ColGuid, riga));
}
