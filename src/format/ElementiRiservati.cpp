// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/ElementiRiservati.h"

#include "format/SpaziPodcast.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <array>
#include <span>

namespace {

using Nome = XmlConservato::Nome;

// An element and, after "è gestito dal programma: ", where it is edited instead.
struct Riservato {
    Nome nome;
    const char* campo;
};

constexpr Nome Semplice(const char* locale) {
    return {nullptr, locale, nullptr};
}

const std::array<Riservato, 26> DellItem = {{
    {Semplice("title"), "si modifica con il campo Titolo della finestra Edit"},
    {Semplice("link"), "si modifica con il campo Url articolo della finestra Edit"},
    {Semplice("description"), "si modifica con il campo Descrizione della finestra Edit"},
    {Semplice("author"), "si modifica con il campo Autore della finestra Edit"},
    {Semplice("pubDate"), "si modifica con il campo Data della finestra Edit"},
    {Semplice("guid"), "è l'identificativo che il programma assegna a ogni notizia"},
    {SpaziPodcast::Enclosure, "si modifica con la scheda Allegato"},
    {SpaziPodcast::Category, "si modifica con le Categorie della scheda Categorie e fonte"},
    {Semplice("comments"), "si modifica con il campo Commenti della scheda Categorie e fonte"},
    {Semplice("source"), "si modifica con i campi Fonte della scheda Categorie e fonte"},
    {SpaziPodcast::ContentEncoded, "si modifica con la scheda Contenuto completo"},
    {SpaziPodcast::InItunes("duration"), "si modifica con il campo Durata della scheda Podcast"},
    {SpaziPodcast::InItunes("explicit"), "si modifica con il campo Esplicito della scheda Podcast"},
    {SpaziPodcast::InItunes("episode"),
     "si modifica con il campo Episodio n° della scheda Podcast"},
    {SpaziPodcast::InItunes("season"), "si modifica con il campo Stagione n° della scheda Podcast"},
    {SpaziPodcast::InItunes("episodeType"),
     "si modifica con il campo Tipo di episodio della scheda Podcast"},
    {SpaziPodcast::InItunes("image"), "si modifica con il campo Immagine della scheda Podcast"},
    {SpaziPodcast::InItunes("summary"), "si modifica con il campo Sommario della scheda Podcast"},
    {SpaziPodcast::InItunes("title"), "si modifica con il campo Titolo per Apple della scheda "
                                      "Podcast"},
    {SpaziPodcast::InItunes("block"),
     "si modifica con il campo Nascosto in Apple Podcasts della scheda Podcast"},
    {SpaziPodcast::InPodcast("transcript"),
     "si modifica con le Trascrizioni della scheda Podcasting 2.0"},
    {SpaziPodcast::InPodcast("chapters"),
     "si modifica con i campi Capitoli della scheda Podcasting 2.0"},
    {SpaziPodcast::InPodcast("season"),
     "si modifica con i campi della stagione della scheda Podcasting 2.0"},
    {SpaziPodcast::InPodcast("episode"),
     "si modifica con i campi dell'episodio della scheda Podcasting 2.0"},
    {SpaziPodcast::InPodcast("person"), "si modifica con la scheda Persone"},
    {Semplice("channel"), "la notizia sta già nel canale del feed"},
}};

const std::array<Riservato, 31> DelCanale = {{
    {Semplice("title"), "si modifica con il campo Titolo della finestra principale"},
    {Semplice("link"), "si modifica con il campo Link Home della finestra principale"},
    {Semplice("description"), "si modifica con il campo Descrizione della finestra principale"},
    {Semplice("language"), "si modifica con il campo Linguaggio della finestra principale"},
    {Semplice("copyright"), "si modifica con il campo Copyright della finestra principale"},
    {Semplice("lastBuildDate"), "si modifica con il campo Data della finestra principale"},
    {Semplice("webMaster"), "si modifica con il campo WebMaster della finestra principale"},
    {Semplice("image"), "si modifica con i campi dell'immagine della finestra principale"},
    {Semplice("item"), "si aggiunge con il comando Aggiungi Feed"},
    {Semplice("channel"), "il feed ha un solo canale, che il programma scrive"},
    {SpaziPodcast::Category, "si modifica con le Categorie della scheda Canale"},
    {Semplice("ttl"), "si modifica con il campo Durata in cache della scheda Canale"},
    {Semplice("managingEditor"), "si modifica con il campo Responsabile della scheda Canale"},
    {Semplice("docs"), "si modifica con il campo Documentazione della scheda Canale"},
    {Semplice("generator"), "si modifica con il campo Generatore della scheda Canale"},
    {SpaziPodcast::InItunes("author"), "si modifica con il campo Autore della scheda Podcast"},
    {SpaziPodcast::InItunes("owner"), "si modifica con i campi Proprietario della scheda Podcast"},
    {SpaziPodcast::InItunes("image"), "si modifica con il campo Immagine della scheda Podcast"},
    {SpaziPodcast::InItunes("category"),
     "si modifica con i campi Categoria e Sottocategoria della scheda Podcast"},
    {SpaziPodcast::InItunes("explicit"), "si modifica con il campo Esplicito della scheda Podcast"},
    {SpaziPodcast::InItunes("type"), "si modifica con il campo Tipo della scheda Podcast"},
    {SpaziPodcast::InItunes("title"), "si modifica con il campo Titolo per Apple della scheda "
                                      "Podcast"},
    {SpaziPodcast::InItunes("block"),
     "si modifica con il campo Nascosto in Apple Podcasts della scheda Podcast"},
    {SpaziPodcast::InItunes("complete"), "si modifica con il campo Concluso della scheda Podcast"},
    {SpaziPodcast::InItunes("new-feed-url"),
     "si modifica con il campo Nuovo indirizzo del feed della scheda Podcast"},
    {SpaziPodcast::InPodcast("guid"), "si modifica con il campo GUID della scheda Podcasting 2.0"},
    {SpaziPodcast::InPodcast("locked"),
     "si modifica con i campi Bloccato ed E-mail del proprietario della scheda Podcasting 2.0"},
    {SpaziPodcast::InPodcast("medium"), "si modifica con il campo Mezzo della scheda Podcasting "
                                        "2.0"},
    {SpaziPodcast::InPodcast("funding"), "si modifica con il Sostegno della scheda Podcasting 2.0"},
    {SpaziPodcast::InPodcast("person"), "si modifica con la scheda Persone"},
    // Only the feed's own address is a field; other atom:link elements are the file's.
    {SpaziPodcast::AtomLink, "si modifica con il campo Indirizzo del feed della scheda Canale"},
}};

bool StessoNome(XmlConservato::Nodo a, XmlConservato::Nodo b) {
    return a->Locale() == b->Locale() && a->spazio == b->spazio;
}

// The reader takes an element for one of the feed's own by its name as written: without a
// prefix, also where a default namespace is declared.
bool Proprio(XmlConservato::Nodo nodo, const Nome& nome) {
    if (nome.spazio != nullptr) {
        return XmlConservato::E(nodo, nome);
    }
    return nodo != nullptr && nodo->EElemento() && nodo->nome == nome.locale;
}

// An rss element anywhere below the node: the reader counts every one, and a feed has one.
bool ContieneRss(XmlConservato::Nodo nodo) {
    for (NodoConservato& figlio : nodo->figli) {
        if (Proprio(&figlio, Semplice("rss")) || ContieneRss(&figlio)) {
            return true;
        }
    }
    return false;
}

} // namespace

QString ElementiRiservati::Motivo(Luogo luogo, XmlConservato::Nodo nuovo,
                                  XmlConservato::Nodo vecchio) {
    if (Proprio(nuovo, Semplice("rss")) || ContieneRss(nuovo)) {
        return QStringLiteral("il feed ha un solo elemento rss, che il programma scrive");
    }
    if (vecchio != nullptr && StessoNome(nuovo, vecchio)) {
        return QString();
    }
    const std::span<const Riservato> riservati =
        luogo == Luogo::Item ? std::span<const Riservato>(DellItem) : DelCanale;
    for (const Riservato& riservato : riservati) {
        if (!Proprio(nuovo, riservato.nome)) {
            continue;
        }
        if (XmlConservato::E(nuovo, SpaziPodcast::AtomLink) &&
            XmlConservato::Attributo(nuovo, "rel") != QLatin1String("self")) {
            continue;
        }
        return QString::fromUtf8(riservato.campo);
    }
    return QString();
}

void ElementiRiservati::Controlla(Luogo luogo, XmlConservato::Nodo nuovo,
                                  XmlConservato::Nodo vecchio) {
    const QString campo = Motivo(luogo, nuovo, vecchio);
    if (campo.isEmpty()) {
        return;
    }
    const QString nome = QString::fromUtf8(nuovo->nome);
    throw QzErrore(TabellaErrori::ValoreProprietaNonValido,
                   QStringLiteral("L'elemento «%1» è gestito dal programma: %2.").arg(nome, campo));
}
