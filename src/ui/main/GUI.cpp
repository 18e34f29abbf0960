// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/GUI.h"

#include "ui/Twips.h"
#include "ui/main/Griglia.h"
#include "ui/main/ModelloGriglia.h"

#include <QHeaderView>
#include <cmath>

namespace {
constexpr double AltezzaRiga = 900;     // twips
constexpr float MargineLarghezza = 300; // twips, room for the vertical scroll bar

void ApplicaImpostazioni(Griglia& griglia) {
    griglia.setSelectionBehavior(QAbstractItemView::SelectRows);
    // Shift and Ctrl choose several rows, which deletion and moves act on together.
    griglia.setSelectionMode(QAbstractItemView::ExtendedSelection);
    griglia.setShowGrid(true);
    // Grey lines, and the style's own focus rectangle, which keyboard users follow; set once, as
    // a new style sheet repolishes the grid.
    const QString foglio = QStringLiteral("QTableView { gridline-color: rgb(128, 128, 128); }");
    if (griglia.styleSheet() != foglio) {
        griglia.setStyleSheet(foglio);
    }
    griglia.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    griglia.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    griglia.setWordWrap(true);

    QHeaderView* intestazione = griglia.horizontalHeader();
    intestazione->show();
    intestazione->setSectionResizeMode(QHeaderView::Fixed);
    intestazione->setSectionsClickable(false);
    intestazione->setSectionsMovable(false);
    intestazione->setHighlightSections(false);
    intestazione->setStretchLastSection(false);

    QHeaderView* righe = griglia.verticalHeader();
    righe->hide();
    righe->setSectionResizeMode(QHeaderView::Fixed);
    righe->setMinimumSectionSize(Twips::InPixel(AltezzaRiga));
    righe->setDefaultSectionSize(Twips::InPixel(AltezzaRiga));
}

int LarghezzaPixel(float twips) {
    return Twips::InPixel(std::nearbyint(twips));
}
} // namespace

void GUI::ImpostaGriglia(Griglia& griglia, qint16 n, const QStringList& intestazioni,
                         float primaLarghezza) {
    ApplicaImpostazioni(griglia);
    // Removing the rows and setting the columns is one model reset: header only, no rows.
    griglia.Modello().Imposta(n, intestazioni);

    // Column 0 is given its width, or shares the room equally with the others when it is -1.
    const bool primaFissa = primaLarghezza != -1.0f;
    const int prima = primaFissa ? 1 : 0;
    if (primaFissa && n > 0) {
        griglia.setColumnWidth(0, LarghezzaPixel(primaLarghezza));
    }
    // The room is divided by one column fewer than it sizes: the last one, the key, is meant
    // to lie beyond the right edge.
    const int condivise = n - prima - 1;
    const float larghezza = static_cast<float>(Twips::DaPixel(griglia.width()));
    const float spazio = larghezza - (primaFissa ? primaLarghezza : 0.0f) - MargineLarghezza;
    if (condivise > 0) {
        const float ciascuna = spazio / static_cast<float>(condivise);
        for (int colonna = prima; colonna < n; ++colonna) {
            griglia.setColumnWidth(colonna, LarghezzaPixel(ciascuna));
        }
    }
}

void GUI::RiempiRigheVuote(Griglia& griglia) {
    const int mancanti = RigheMinime - griglia.Righe();
    if (mancanti <= 0) {
        return;
    }
    const int ultima = griglia.Colonne() - 1;
    griglia.Modello().AggiungiRighe(mancanti, [ultima](int, int colonna) {
        return colonna == ultima ? QStringLiteral("-1") : QStringLiteral(" ");
    });
}

void GUI::SelezionaRiga(Griglia& griglia, qint16 riga) {
    if (riga < 1 || riga >= griglia.Righe()) {
        return;
    }
    const bool visibile = griglia.RigaVisibile(riga);
    griglia.ImpostaRigaCorrente(riga);
    if (!visibile) {
        griglia.ImpostaPrimaRigaVisibile(riga);
    }
}
