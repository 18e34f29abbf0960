// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "format/SpaziPodcast.h"
#include "format/XmlConservato.h"

#include <array>
#include <span>

// An element whose values are its text and some of its attributes, as its fields show them,
// and the podcast tags edited that way.
struct FormaTag {
    static constexpr int MassimoParti = 5;
    // Where a value lives in the element: its text.
    static constexpr const char* Testo = nullptr;

    XmlConservato::Nome nome;
    // The attribute of each value, or Testo.
    std::array<const char*, MassimoParti> parti;
    int numero;

    std::span<const char* const> Parti() const {
        return std::span(parti).first(static_cast<std::size_t>(numero));
    }
};

struct TagPodcast {
    static constexpr FormaTag Guid{SpaziPodcast::InPodcast("guid"), {FormaTag::Testo}, 1};
    static constexpr FormaTag Bloccato{
        SpaziPodcast::InPodcast("locked"), {FormaTag::Testo, "owner"}, 2};
    static constexpr FormaTag Finanziamento{
        SpaziPodcast::InPodcast("funding"), {"url", FormaTag::Testo}, 2};
    static constexpr FormaTag Persona{
        SpaziPodcast::InPodcast("person"), {FormaTag::Testo, "role", "group", "img", "href"}, 5};
    static constexpr FormaTag Medium{SpaziPodcast::InPodcast("medium"), {FormaTag::Testo}, 1};
    static constexpr FormaTag Trascrizione{
        SpaziPodcast::InPodcast("transcript"), {"url", "type", "language", "rel"}, 4};
    static constexpr FormaTag Capitoli{SpaziPodcast::InPodcast("chapters"), {"url", "type"}, 2};
    static constexpr FormaTag Stagione{
        SpaziPodcast::InPodcast("season"), {FormaTag::Testo, "name"}, 2};
    static constexpr FormaTag Episodio{
        SpaziPodcast::InPodcast("episode"), {FormaTag::Testo, "display"}, 2};
    static constexpr FormaTag Titolo{SpaziPodcast::InItunes("title"), {FormaTag::Testo}, 1};
    static constexpr FormaTag Blocco{SpaziPodcast::InItunes("block"), {FormaTag::Testo}, 1};
    static constexpr FormaTag Completo{SpaziPodcast::InItunes("complete"), {FormaTag::Testo}, 1};
    static constexpr FormaTag NuovoIndirizzo{
        SpaziPodcast::InItunes("new-feed-url"), {FormaTag::Testo}, 1};

    // The type a chapters file has unless the field says otherwise.
    static constexpr const char* TipoCapitoli = "application/json+chapters";

    // The tags of the channel and of an item with a field for their first element, and those
    // whose every element is a row of a table.
    static constexpr std::array<FormaTag, 7> UniciCanale = {Guid,   Bloccato, Medium,        Titolo,
                                                            Blocco, Completo, NuovoIndirizzo};
    static constexpr std::array<FormaTag, 2> MultipliCanale = {Finanziamento, Persona};
    static constexpr std::array<FormaTag, 5> UniciItem = {Capitoli, Stagione, Episodio, Titolo,
                                                          Blocco};
    static constexpr std::array<FormaTag, 2> MultipliItem = {Trascrizione, Persona};
};
