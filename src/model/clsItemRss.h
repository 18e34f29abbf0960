// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class ItemTable;

// One item, as the writers fill it row by row from the item table.
class clsItemRss {
public:
    clsItemRss() { Svuota(); }

    const QString& sDescription() const { return m_sDescription; }
    void setSDescription(const QString& valore);
    const QString& sAuthor() const { return m_sAuthor; }
    void setSAuthor(const QString& valore);
    const QString& sPubDate() const { return m_sPubDate; }
    void setSPubDate(const QString& valore);
    const QString& sGuid() const { return m_sGuid; }
    void setSGuid(const QString& valore);
    bool Modificato() const { return m_modificato; }
    const QString& sTitle() const { return m_sTitle; }
    void setSTitle(const QString& valore);
    const QString& sLink() const { return m_sLink; }
    void setSLink(const QString& valore);

    void Svuota();
    // Svuota, then the six columns of the row in column order.
    void CaricaDaRiga(const ItemTable& tabella, int riga);

    bool operator==(const clsItemRss&) const = default;

private:
    void setModificato(bool valore) { m_modificato = valore; }
    void Scrivi(QString& campo, const QString& valore);

    QString m_sTitle;
    QString m_sLink;
    QString m_sDescription;
    QString m_sAuthor;
    QString m_sPubDate;
    QString m_sGuid;
    bool m_modificato = false;
};
