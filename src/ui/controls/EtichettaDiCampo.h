// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLabel;
class QWidget;

// Ties a label to the field it captions: the label's buddy, which also gives the field its name
// for a screen reader. Item views (lists, tables) take no name from a buddy, only from their
// accessible name, which gets the label's text too.
class EtichettaDiCampo {
public:
    static void Collega(QLabel* etichetta, QWidget* campo);
};
