// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class BaseAllegati;
class ComandiItem;
class ItemTable;
class QWidget;

// The commands of the other elements: "Altri elementi..." on the item selected in the grid
// and "Altri elementi del feed..." on the channel. Their changes go into the item commands'
// history.
class ComandiElementi : public QObject {
    Q_OBJECT

public:
    ComandiElementi(ComandiItem& comandi, const ItemTable& tabella, BaseAllegati& base,
                    QWidget* finestra);

public slots:
    void mnAltriElementi_Click();
    void mnAltriElementiFeed_Click();

private:
    ComandiItem& m_comandi;
    const ItemTable& m_tabella;
    BaseAllegati& m_base;
    QWidget* m_finestra;
};
