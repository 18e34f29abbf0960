// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

class DocumentoXml;
class ItemTable;
class NodoXml;
class ScritturaXml;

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
    // Svuota, then the six columns of the row in column order and the guid as read.
    void CaricaDaRiga(const ItemTable& tabella, int riga);
    // The "item" element of the RSS file, built with the document's nodes and not yet attached.
    NodoXml getNodoItem(DocumentoXml& documento) const;
    // The same element written straight, the bytes its nodes give.
    void ScriviItem(ScritturaXml& xml) const;
    // Only its children, written straight.
    void ScriviFigli(ScritturaXml& xml) const;

private:
    // The item's children in their order, each as (name, text, in CDATA, isPermaLink value or
    // nullptr): what both ways of writing it write.
    template <typename Figlio> void PerOgniFiglio(const Figlio& figlio) const;
    void setModificato(bool valore) { m_modificato = valore; }
    void Scrivi(QString& campo, const QString& valore);

    QString m_sTitle;
    QString m_sLink;
    QString m_sDescription;
    QString m_sAuthor;
    QString m_sPubDate;
    QString m_sGuid;
    bool m_modificato = false;
    // See ItemTable::Riga::guidLetto.
    std::optional<QString> m_guidLetto;
    std::optional<QString> m_permaLinkLetto;
};
