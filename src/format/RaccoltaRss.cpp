// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/RaccoltaRss.h"

#include "format/LettoreXml.h"
#include "format/NodoLetto.h"

#include <cstddef>

namespace {

// The part an open element plays in the paths the reader looks for.
enum class Ruolo { Altro, Rss, Canale };

template <std::size_t N> int Indice(const std::array<const char*, N>& nomi, const NodoLetto& nodo) {
    for (std::size_t i = 0; i < N; ++i) {
        if (nodo.EElemento(nomi.at(i))) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

RaccoltaRss::RaccoltaRss(const QString& percorso) {
    LettoreXml lettore(percorso);
    std::vector<Ruolo> aperti;
    while (lettore.ProssimoNodo()) {
        const auto profondita = static_cast<std::size_t>(lettore.Profondita());
        aperti.resize(profondita);
        const Ruolo padre = profondita > 0 ? aperti.back() : Ruolo::Altro;
        if (lettore.ECommento()) {
            if (padre == Ruolo::Canale) {
                m_conservati.Aggiungi(lettore.Espandi());
            }
            continue;
        }
        Ruolo ruolo = Ruolo::Altro;
        if (lettore.NomeE("rss")) {
            if (++m_rss == 1) {
                m_conservati.CopiaApertura(lettore.Apertura(), "version");
            }
            ruolo = Ruolo::Rss;
        } else if (padre == Ruolo::Rss && lettore.NomeE("channel")) {
            if (++m_canali == 1) {
                m_aperturaCanale.CopiaApertura(lettore.Apertura(), nullptr);
            }
            ruolo = Ruolo::Canale;
        } else if (padre == Ruolo::Canale) {
            LeggiFiglioCanale(lettore);
        }
        aperti.push_back(ruolo);
    }
}

const std::optional<QString>& RaccoltaRss::TestoCanale(int indice) const {
    return m_canale.at(static_cast<std::size_t>(indice));
}

const std::optional<QString>& RaccoltaRss::TestoImmagine(CampiRss::CampoImmagine campo) const {
    return m_immagine.at(static_cast<std::size_t>(campo));
}

void RaccoltaRss::LeggiFiglioCanale(LettoreXml& lettore) {
    if (lettore.NomeE("item")) {
        if (++m_numeroItem <= ItemTable::MassimoItem) {
            m_item.push_back(LeggiItem(lettore.Espandi()));
        }
    } else if (lettore.NomeE("image")) {
        if (++m_immagini == 1) {
            LeggiImmagine(lettore.Espandi());
        }
    } else {
        for (std::size_t i = 0; i < m_canale.size(); ++i) {
            if (lettore.NomeE(CampiRss::NomiCanale.at(i))) {
                if (!m_canale.at(i)) {
                    m_canale.at(i) = lettore.Espandi().Testo();
                }
                return;
            }
        }
        m_conservati.Aggiungi(lettore.Espandi());
    }
}

void RaccoltaRss::LeggiImmagine(const NodoLetto& immagine) {
    for (NodoLetto figlio = immagine.PrimoFiglio(); figlio.Valido(); figlio = figlio.Successivo()) {
        const int indice = Indice(CampiRss::NomiImmagine, figlio);
        if (indice < 0) {
            m_conservatiImmagine.Aggiungi(figlio);
        } else if (!m_immagine.at(static_cast<std::size_t>(indice))) {
            m_immagine.at(static_cast<std::size_t>(indice)) = figlio.Testo();
        }
    }
}

ItemTable::Riga RaccoltaRss::LeggiItem(const NodoLetto& item) const {
    ItemTable::Riga riga;
    ConservatiXml conservati("item");
    conservati.CopiaApertura(item, nullptr);
    for (NodoLetto figlio = item.PrimoFiglio(); figlio.Valido(); figlio = figlio.Successivo()) {
        const int colonna = Indice(CampiRss::NomiItem, figlio);
        if (colonna < 0) {
            conservati.Aggiungi(figlio);
        } else if (colonna == ItemTable::ColDescrizione) {
            riga.campi.at(ItemTable::ColDescrizione) = figlio.TestoDescrizione();
        } else {
            riga.campi.at(static_cast<std::size_t>(colonna)) = figlio.Testo();
            if (colonna == ItemTable::ColGuid) {
                riga.guidLetto = riga.campi.at(ItemTable::ColGuid);
                riga.permaLinkLetto = figlio.Attributo("isPermaLink");
            }
        }
    }
    riga.conservati = conservati.Testo();
    return riga;
}
