#pragma once

#include <QObject>

class Griglia;
class clsItemRss;
class ItemTable;
class QWidget;

// The item commands of the main window over its grid and its item table: add, edit and delete
// through the item dialog, moving an item dragged in the grid, and rebuilding the grid.
// The window owns the grid and the table; it calls these from its buttons and menus and sets
// its modified flag on DocumentoModificato.
class ComandiItem : public QObject {
    Q_OBJECT

public:
    ComandiItem(Griglia* griglia, ItemTable& tabella, QWidget* finestra);

    // Rebuilds the grid from the table; bVuota shows the header and filler rows only.
    void CaricaGriglia(bool bVuota);
    // Sets up the columns of the grid.
    void PreparaGriglia();
    // Moves the item of row da of the table to row a, the others keeping their order.
    void SpostaItem(qint32 da, qint32 a);

    // Row of the table of the grid's current row; -1 when no item is selected.
    qint32 ChiaveSelezionata() const;

public slots:
    void cmdAggiungi_Click();
    void cmdModifica_Click();
    void cmdCancella_Click();
    void mnAggiorna_Click();

signals:
    // A command changed the item table.
    void DocumentoModificato();

private:
    void Griglia_ItemTrascinato(qint32 da, qint32 a);
    // The dialog's title, description, link, pubDate and author into a row; the guid stays.
    void ScriviRiga(int riga, const clsItemRss& item);
    // Shows the notice of a command that needs a selected item.
    void AvvisoSelezione();

    Griglia* m_griglia;
    ItemTable& m_tabella;
    QWidget* m_finestra;
};
