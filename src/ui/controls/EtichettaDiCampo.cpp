// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/EtichettaDiCampo.h"

#include <QAbstractItemView>
#include <QLabel>

// Removes each "&" from the copied name, since there it would be no shortcut mark: "&Feed" becomes
// "Feed".
void EtichettaDiCampo::Collega(QLabel* etichetta, QWidget* campo) {
    etichetta->setBuddy(campo);
    if (qobject_cast<QAbstractItemView*>(campo) != nullptr) {
        QString nome = etichetta->text();
        campo->setAccessibleName(nome.remove(u'&'));
    }
}
