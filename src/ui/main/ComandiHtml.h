// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class ComandiItem;
class FrmMain;
class qzUtilita;

// The window's two HTML commands. Both only read the document: the export writes the feed as
// the window shows it into a page the user chooses, the preview writes the selected item into a
// temporary page and opens it.
class ComandiHtml {
public:
    ComandiHtml(FrmMain& finestra, const ComandiItem& comandi, qzUtilita& utilita);

    void mnsalvahtm_Click() { EsportaHTML(); }
    void mnvisualhtml_Click() { VisualizzaItem(); }

    // True when the page was written.
    bool EsportaHTML();
    void VisualizzaItem();

private:
    FrmMain& m_finestra;
    const ComandiItem& m_comandi;
    qzUtilita& m_utilita;
};
