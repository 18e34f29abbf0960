// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/DocumentoRss.h"
#include "model/ItemTable.h"
#include "model/RicercaItem.h"

#include <QList>
#include <QObject>
#include <vector>

class BaseAllegati;
class FrmEditFeed;
class Griglia;
class clsItemRss;
class QWidget;

// The item commands of the main window over its grid and the document: add, edit and delete
// through the item dialog, moving an item dragged in the grid, and rebuilding the grid. Each
// change is a command on the document; the grid follows the document's changes, undone and
// redone ones too, with the row they concern selected.
class ComandiItem : public QObject {
    Q_OBJECT

public:
    ComandiItem(Griglia* griglia, DocumentoRss& documento, QWidget* finestra);

    // Rebuilds the grid from the table; bVuota shows the header and filler rows only.
    void CaricaGriglia(bool bVuota);
    // Sets up the columns of the grid.
    void PreparaGriglia();
    // Moves the item of row da of the table to row a, the others keeping their order.
    void SpostaItem(qint32 da, qint32 a);

    // Row of the table of the grid's current row; -1 when no item is selected.
    qint32 ChiaveSelezionata() const;
    // Rows of the table of the selected grid rows, ascending; without any, the current one.
    std::vector<int> ChiaviSelezionate() const;
    // The grid row that shows an item; for an item the search hides, the row of the last one
    // shown before it, or row 1.
    int RigaDiItem(int indice) const;

    // Shows only the items the search finds; an empty one shows all.
    void ImpostaRicerca(const QString& ricerca);
    const RicercaItem& Ricerca() const { return m_ricerca; }

    // The base address of enclosures; without it the item dialog offers none.
    void ImpostaBaseAllegati(BaseAllegati* base);
    // A change of a row's kept XML (none when chiave is -1) and of the channel's, as the
    // dialogs of the other elements make it: one command.
    void ModificaConservati(qint32 chiave, const NodoConservato& riga,
                            const NodoConservato& canale);
    // The channel's kept XML, whose namespaces the items' new elements may add to.
    NodoConservato ConservatiCanale() const;

    // Shows the notice of a command that needs a selected item.
    void AvvisoSelezione();
    // What the window says while the table is full, in its status bar.
    static QString SuggerimentoPieno();

public slots:
    void cmdAggiungi_Click();
    void cmdModifica_Click();
    void cmdCancella_Click();
    void mnAggiorna_Click();

private:
    void Griglia_ItemTrascinato(qint32 da, qint32 a);
    void Documento_ItemsCambiati(DocumentoRss::CambioItem cambio, int riga, int verso);
    void Documento_ItemsRiordinati(const QList<int>& righe);
    // The grid's rows from the table and the search as it stands.
    void Riempi();
    // The dialog's title, description, link, pubDate and author into a row; the guid stays.
    static void ScriviRiga(ItemTable::Riga& riga, const clsItemRss& item);
    // After a change of the items: the grid rebuilt with the row of that item selected.
    // stessaVista keeps the rows in sight that were.
    void Mostra(int indice, bool stessaVista = false);
    // The item dialog's other elements: from the row before it runs, the channel's kept XML
    // with what they need after it.
    void PreparaElementi(FrmEditFeed& dialogo, const NodoConservato& conservati);
    NodoConservato CanaleDopo(const FrmEditFeed& dialogo);
    void ScriviCanale(const NodoConservato& canale);

    Griglia* m_griglia;
    DocumentoRss& m_documento;
    QWidget* m_finestra;
    BaseAllegati* m_base = nullptr;
    RicercaItem m_ricerca;
};
