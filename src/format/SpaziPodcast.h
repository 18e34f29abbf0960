// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "format/XmlConservato.h"

// The namespaces of the elements podcasts and feed validators use, with their usual prefixes,
// and the names of those elements.
struct SpaziPodcast {
    static constexpr const char* Itunes = "http://www.itunes.com/dtds/podcast-1.0.dtd";
    static constexpr const char* Contenuto = "http://purl.org/rss/1.0/modules/content/";
    static constexpr const char* Atom = "http://www.w3.org/2005/Atom";
    static constexpr const char* Podcast = "https://podcastindex.org/namespace/1.0";
    // The address the podcast namespace had first, which feeds still declare and readers take
    // for the same namespace.
    static constexpr const char* PodcastPrima =
        "https://github.com/Podcastindex-org/podcast-namespace/blob/main/docs/1.0.md";

    // The other address of the same namespace, or nullptr.
    static const char* Sinonimo(const char* spazio) {
        return spazio != nullptr && qstrcmp(spazio, Podcast) == 0 ? PodcastPrima : nullptr;
    }

    static constexpr XmlConservato::Nome Enclosure{nullptr, "enclosure", nullptr};
    static constexpr XmlConservato::Nome Category{nullptr, "category", nullptr};
    static constexpr XmlConservato::Nome ContentEncoded{Contenuto, "encoded", "content"};
    static constexpr XmlConservato::Nome AtomLink{Atom, "link", "atom"};

    static constexpr XmlConservato::Nome InItunes(const char* locale) {
        return {Itunes, locale, "itunes"};
    }
    static constexpr XmlConservato::Nome InPodcast(const char* locale) {
        return {Podcast, locale, "podcast"};
    }
};
