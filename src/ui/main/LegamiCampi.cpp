// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/LegamiCampi.h"

#include <QScopedValueRollback>

LegamiCampi::LegamiCampi(DocumentoRss& documento) : QObject(&documento), m_documento(documento) {
    connect(&m_documento, &DocumentoRss::CampoCambiato, this,
            [this](DocumentoRss::Campo campo) { Mostra(campo, false); });
    connect(&m_documento, &DocumentoRss::IntestazioneCambiata, this,
            [this] { MostraTutti(false); });
    // A new or opened document is shown afresh: no field keeps what was typed before.
    connect(&m_documento, &DocumentoRss::Caricato, this, [this] { MostraTutti(true); });
}

void LegamiCampi::Lega(DocumentoRss::Campo campo, Leggi leggi, Scrivi scrivi) {
    m_legami.at(static_cast<size_t>(campo)) = {std::move(leggi), std::move(scrivi)};
}

void LegamiCampi::Invia(DocumentoRss::Campo campo) {
    const Legame& legame = m_legami.at(static_cast<size_t>(campo));
    if (!m_mostrando && legame.leggi) {
        m_documento.ModificaCampo(campo, legame.leggi());
    }
}

void LegamiCampi::Mostra(DocumentoRss::Campo campo, bool sempre) {
    const Legame& legame = m_legami.at(static_cast<size_t>(campo));
    if (!legame.leggi) {
        return;
    }
    const QVariant valore = m_documento.Valore(campo);
    // A field already showing the value keeps its cursor and its own undo.
    if (sempre || legame.leggi() != valore) {
        const QScopedValueRollback mostrando(m_mostrando, true);
        legame.scrivi(valore);
    }
}

void LegamiCampi::MostraTutti(bool sempre) {
    for (int i = 0; i < DocumentoRss::NumeroCampi; ++i) {
        Mostra(static_cast<DocumentoRss::Campo>(i), sempre);
    }
}
