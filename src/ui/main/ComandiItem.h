// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ItemTable.h"

#include <QObject>
#include <QUndoStack>
#include <functional>

class BaseAllegati;
class FrmEditFeed;
class Griglia;
class clsItemRss;
class QAction;
class QWidget;

// The item commands of the main window over its grid and its item table: add, edit and delete
// through the item dialog, moving an item dragged in the grid, and rebuilding the grid.
// The window owns the grid and the table; it calls these from its buttons and menus and sets
// its modified flag on DocumentoModificato. Add, edit, delete and move go into a history that
// Annulla and Ripeti walk.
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

    // Ties Annulla and Ripeti to the history: enabled while there is a step to walk. Their
    // keys leave a focused text field its own undo, which Qt gives it before any shortcut.
    void CollegaCronologia(QAction* annulla, QAction* ripeti);
    // The document's kept XML of the channel, whose namespaces the items' new elements may add
    // to, and the base address of enclosures; without them the item dialog edits the items'
    // other elements alone.
    void ImpostaDocumento(NodoConservato* conservatiCanale, BaseAllegati* base);
    // A change of a row's kept XML (none when chiave is -1) and of the channel's, as the
    // dialogs of the other elements make it, recorded in the history like the item commands.
    void ModificaConservati(qint32 chiave, const NodoConservato& riga,
                            const NodoConservato& canale);
    NodoConservato ConservatiCanale() const;

    // A new, opened or saved document starts with an empty history.
    void AzzeraCronologia();
    const QUndoStack& Cronologia() const { return m_cronologia; }
    // Shows the notice of a command that needs a selected item.
    void AvvisoSelezione();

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
    static void ScriviRiga(ItemTable::Riga& riga, const clsItemRss& item);
    // Runs a change of the table and records it in the history with its undoing; a change that
    // fails is not recorded.
    void Registra(const std::function<void()>& esegui, const std::function<void()>& annulla);
    // After a change of the table: the grid rebuilt with rigaGriglia selected, and the document
    // modified. stessaVista keeps the rows in sight that were.
    void Mostra(int rigaGriglia, bool stessaVista = false);
    // The item dialog's other elements: from the row before it runs, the channel's kept XML
    // with what they need after it.
    void PreparaElementi(FrmEditFeed& dialogo, const NodoConservato& conservati);
    NodoConservato CanaleDopo(const FrmEditFeed& dialogo);
    void ScriviCanale(const NodoConservato& canale);

    Griglia* m_griglia;
    ItemTable& m_tabella;
    QWidget* m_finestra;
    QUndoStack m_cronologia;
    NodoConservato* m_canale = nullptr;
    BaseAllegati* m_base = nullptr;
};
