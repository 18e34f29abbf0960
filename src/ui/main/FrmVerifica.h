// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "format/VerificaFeed.h"

#include <QDialog>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The findings of the feed check, one line each with its level, place and message. A
// double-click or Enter on a finding of an item asks for that item and closes the list.
class FrmVerifica : public QDialog {
    Q_OBJECT

public:
    FrmVerifica(const std::vector<VerificaFeed::Segnalazione>& segnalazioni,
                QWidget* parent = nullptr);

signals:
    // Row of the item table of the finding chosen.
    void ItemScelto(int riga);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void lstSegnalazioni_DoubleClick(QTreeWidgetItem* voce);

    QLabel* lblEsito;
    QTreeWidget* lstSegnalazioni;
    QPushButton* cmdChiudi;
};
