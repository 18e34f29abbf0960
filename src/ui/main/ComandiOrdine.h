// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <vector>

class ComandiItem;
class DocumentoRss;
class Griglia;

// The commands that change the order of the items from the keyboard and the menu: moving the
// selected items one row up or down among those shown, or to a position; duplicating an item;
// sorting them all by date or by title. Each is one step of the document's history.
class ComandiOrdine : public QObject {
    Q_OBJECT

public:
    ComandiOrdine(Griglia& griglia, ComandiItem& comandi, DocumentoRss& documento,
                  QObject* parent = nullptr);

public slots:
    void mnSpostaSu_Click();
    void mnSpostaGiu_Click();
    void mnSpostaInPosizione_Click();
    void mnDuplicaFeed_Click();
    void mnOrdinaData_Click();
    void mnOrdinaTitolo_Click();

private:
    // The selected items, or the notice that none is and nothing.
    std::vector<int> Selezionati();
    // The item of the row shown before the first selected one (verso -1) or after the last
    // (verso 1); -1 when there is none.
    int Vicino(int verso) const;

    Griglia& m_griglia;
    ComandiItem& m_comandi;
    DocumentoRss& m_documento;
};
