// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/VerificaFeed.h"

#include "format/CampiRss.h"
#include "format/CategorieApple.h"
#include "format/DurataPodcast.h"
#include "format/ElementiCanale.h"
#include "format/ElementiItem.h"
#include "format/SpaziPodcast.h"
#include "model/ClsUTC.h"
#include "platform/FormatoImmagine.h"
#include "util/IndirizzoWeb.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QStringBuilder>

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace {

// RSS 2.0 limits of the channel image, in pixels.
constexpr int LarghezzaMassima = 144;
constexpr int AltezzaMassima = 400;

bool Vuoto(QStringView testo) {
    return testo.trimmed().isEmpty();
}

// RFC 822 day names are case-insensitive, as its literal strings are.
bool StessoGiorno(QStringView scritto, QLatin1String atteso) {
    return scritto.trimmed().compare(atteso, Qt::CaseInsensitive) == 0;
}

// The short day names of the C locale, from Monday = 1 as QDate counts them; none for an
// invalid date.
QLatin1String NomeGiorno(int giorno) {
    static const std::array<QLatin1String, 7> nomi = {
        QLatin1String("Mon"), QLatin1String("Tue"), QLatin1String("Wed"), QLatin1String("Thu"),
        QLatin1String("Fri"), QLatin1String("Sat"), QLatin1String("Sun")};
    return giorno >= 1 && giorno <= 7 ? nomi.at(static_cast<std::size_t>(giorno - 1))
                                      : QLatin1String();
}

// White space as the pattern below takes it in ASCII: blank, tab, line feed, vertical tab,
// form feed, carriage return.
bool SpazioAscii(QChar c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool Cifra(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool Lettera(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool Alfanumerico(QChar c) {
    return Lettera(c) || Cifra(c);
}

// How many characters from da on pass the test. The forms below are read by hand this way:
// a pattern is compiled in every process that runs a check.
template <typename Prova> qsizetype Serie(QStringView testo, qsizetype da, Prova prova) {
    qsizetype fine = da;
    while (fine < testo.size() && prova(testo.at(fine))) {
        ++fine;
    }
    return fine - da;
}

// A language tag: a known ISO 639 code of two or three letters, then optional subtags such as
// a country, each of one to eight letters and digits after a hyphen.
bool CodiceLingua(const QString& testo) {
    const QStringView tag = QStringView(testo).trimmed();
    const qsizetype lingua = Serie(tag, 0, Lettera);
    if (lingua < 2 || lingua > 3) {
        return false;
    }
    for (qsizetype i = lingua; i < tag.size();) {
        const qsizetype parte = tag.at(i) == u'-' ? Serie(tag, i + 1, Alfanumerico) : 0;
        if (parte < 1 || parte > 8) {
            return false;
        }
        i += 1 + parte;
    }
    return QLocale::codeToLanguage(tag.first(lingua).toString().toLower()) != QLocale::AnyLanguage;
}

bool FuoriDaIndirizzo(QChar c) {
    return SpazioAscii(c) || c == u'@' || c == u'(' || c == u')' || c == u'<' || c == u'>';
}

// The pattern of IndirizzoEmail read by hand on a text of ASCII characters alone, as nearly
// every feed writes them: nothing for other texts.
std::optional<bool> IndirizzoEmailAscii(QStringView testo) {
    if (!std::all_of(testo.begin(), testo.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        return std::nullopt;
    }
    const qsizetype fine = testo.size();
    qsizetype i = 0;
    while (i < fine && !FuoriDaIndirizzo(testo.at(i))) {
        ++i;
    }
    if (i == 0 || i == fine || testo.at(i) != u'@') {
        return false;
    }
    // The domain: two names at least, joined by single dots.
    int nomi = 0;
    do {
        const qsizetype inizio = ++i;
        while (i < fine && !FuoriDaIndirizzo(testo.at(i)) && testo.at(i) != u'.') {
            ++i;
        }
        if (i == inizio) {
            return false;
        }
        ++nomi;
    } while (i < fine && testo.at(i) == u'.');
    if (nomi < 2) {
        return false;
    }
    if (i == fine) {
        return true;
    }
    // Then only white space and a name in parentheses.
    if (!SpazioAscii(testo.at(i))) {
        return false;
    }
    while (i < fine && SpazioAscii(testo.at(i))) {
        ++i;
    }
    if (i >= fine - 1 || testo.at(i) != u'(' || testo.at(fine - 1) != u')') {
        return false;
    }
    const QStringView nome = testo.sliced(i + 1, fine - i - 2);
    return !nome.contains(u'(') && !nome.contains(u')');
}

// An e-mail address, optionally followed by a name in parentheses, as RSS writes them.
bool IndirizzoEmail(const QString& testo) {
    const QStringView ritagliato = QStringView(testo).trimmed();
    if (const std::optional<bool> ascii = IndirizzoEmailAscii(ritagliato)) {
        return *ascii;
    }
    static const QRegularExpression forma(
        QStringLiteral("^[^\\s@()<>]+@[^\\s@()<>.]+(\\.[^\\s@()<>.]+)+(\\s+\\([^()]*\\))?$"));
    return forma.match(ritagliato.toString()).hasMatch();
}

bool IndirizzoWebAssoluto(const QString& testo) {
    return IndirizzoWeb::Assoluto(testo.trimmed());
}

bool SoloCifre(const QString& testo) {
    const QStringView cifre = QStringView(testo).trimmed();
    return !cifre.isEmpty() && Serie(cifre, 0, Cifra) == cifre.size();
}

bool InteroPositivo(const QString& testo) {
    return SoloCifre(testo) && testo.trimmed().toULongLong() > 0;
}

// A number with an optional fraction, as podcast:episode writes it ("100.5").
bool Decimale(const QString& testo) {
    const QStringView numero = QStringView(testo).trimmed();
    const qsizetype intere = Serie(numero, 0, Cifra);
    if (intere == 0 || intere == numero.size()) {
        return intere > 0;
    }
    const qsizetype decimali = numero.size() - intere - 1;
    return numero.at(intere) == u'.' && decimali > 0 &&
           Serie(numero, intere + 1, Cifra) == decimali;
}

// A name of a MIME type from da on, as RFC 6838 writes it: a letter or a digit, then those and
// its signs; how long it is.
qsizetype NomeMime(QStringView testo, qsizetype da) {
    if (da >= testo.size() || !Alfanumerico(testo.at(da))) {
        return 0;
    }
    return 1 + Serie(testo, da + 1, [](QChar c) {
               return Alfanumerico(c) || QStringView(u"!#$&^_.+-").contains(c);
           });
}

// type/subtype, then optional parameters: blanks, a semicolon and the rest of the line.
bool TipoMime(const QString& testo) {
    const QStringView tipo = QStringView(testo).trimmed();
    const qsizetype barra = NomeMime(tipo, 0);
    if (barra == 0 || barra == tipo.size() || tipo.at(barra) != u'/') {
        return false;
    }
    const qsizetype sottotipo = NomeMime(tipo, barra + 1);
    const qsizetype fine = barra + 1 + sottotipo;
    if (sottotipo == 0 || fine == tipo.size()) {
        return sottotipo > 0;
    }
    const qsizetype parametri = fine + Serie(tipo, fine, SpazioAscii);
    return parametri < tipo.size() && tipo.at(parametri) == u';' &&
           !tipo.sliced(parametri).contains(u'\n');
}

enum class Spazio : unsigned char { Rss, Itunes, Podcast };

// The namespace of the Podcasting 2.0 tags, under both names its definition gives it.
bool SpazioPodcast(QByteArrayView spazio) {
    return spazio == QByteArrayView(SpaziPodcast::Podcast) ||
           spazio == QByteArrayView(SpaziPodcast::PodcastPrima);
}

// An element that its parent holds once at most.
struct Unico {
    Spazio spazio;
    const char* locale;
};

// The header fields first, in their order.
constexpr std::array<Unico, 31> UniciCanale = {{
    {Spazio::Rss, "title"},
    {Spazio::Rss, "link"},
    {Spazio::Rss, "description"},
    {Spazio::Rss, "language"},
    {Spazio::Rss, "copyright"},
    {Spazio::Rss, "lastBuildDate"},
    {Spazio::Rss, "webMaster"},
    {Spazio::Rss, "pubDate"},
    {Spazio::Rss, "managingEditor"},
    {Spazio::Rss, "generator"},
    {Spazio::Rss, "docs"},
    {Spazio::Rss, "cloud"},
    {Spazio::Rss, "ttl"},
    {Spazio::Rss, "rating"},
    {Spazio::Rss, "textInput"},
    {Spazio::Rss, "skipHours"},
    {Spazio::Rss, "skipDays"},
    {Spazio::Itunes, "author"},
    {Spazio::Itunes, "block"},
    {Spazio::Itunes, "complete"},
    {Spazio::Itunes, "explicit"},
    {Spazio::Itunes, "image"},
    {Spazio::Itunes, "new-feed-url"},
    {Spazio::Itunes, "owner"},
    {Spazio::Itunes, "summary"},
    {Spazio::Itunes, "title"},
    {Spazio::Itunes, "type"},
    {Spazio::Podcast, "guid"},
    {Spazio::Podcast, "locked"},
    {Spazio::Podcast, "medium"},
    {Spazio::Podcast, "updateFrequency"},
}};

// The columns of the item table first, in their order.
constexpr std::array<Unico, 20> UniciItem = {{
    {Spazio::Rss, "title"},       {Spazio::Rss, "link"},       {Spazio::Rss, "description"},
    {Spazio::Rss, "author"},      {Spazio::Rss, "pubDate"},    {Spazio::Rss, "guid"},
    {Spazio::Rss, "comments"},    {Spazio::Rss, "source"},     {Spazio::Itunes, "block"},
    {Spazio::Itunes, "duration"}, {Spazio::Itunes, "episode"}, {Spazio::Itunes, "episodeType"},
    {Spazio::Itunes, "explicit"}, {Spazio::Itunes, "image"},   {Spazio::Itunes, "season"},
    {Spazio::Itunes, "summary"},  {Spazio::Itunes, "title"},   {Spazio::Podcast, "chapters"},
    {Spazio::Podcast, "episode"}, {Spazio::Podcast, "season"},
}};

template <std::size_t N>
constexpr std::size_t Indice(const std::array<Unico, N>& unici, Spazio spazio,
                             std::string_view locale) {
    for (std::size_t i = 0; i < N; ++i) {
        if (unici.at(i).spazio == spazio && locale == unici.at(i).locale) {
            return i;
        }
    }
    return N;
}

constexpr std::size_t DurataItem = Indice(UniciItem, Spazio::Itunes, "duration");
constexpr std::size_t EpisodioItem = Indice(UniciItem, Spazio::Itunes, "episode");
constexpr std::size_t StagioneItem = Indice(UniciItem, Spazio::Itunes, "season");
constexpr std::size_t EsplicitoItem = Indice(UniciItem, Spazio::Itunes, "explicit");
constexpr std::size_t TipoEpisodioItem = Indice(UniciItem, Spazio::Itunes, "episodeType");
static_assert(std::max({DurataItem, EpisodioItem, StagioneItem, EsplicitoItem, TipoEpisodioItem}) <
              UniciItem.size());

// A Podcasting 2.0 tag with the attributes its definition requires, and whether its text is
// required too.
struct RegolaPodcast {
    const char* locale;
    std::array<const char*, 3> attributi;
    bool testo;
};

constexpr std::array<RegolaPodcast, 16> RegolePodcast = {{
    {"alternateEnclosure", {"type"}, false},
    {"chapters", {"url", "type"}, false},
    {"episode", {}, true},
    {"funding", {"url"}, false},
    {"guid", {}, true},
    {"image", {"href"}, false},
    {"locked", {}, true},
    {"medium", {}, true},
    {"person", {}, true},
    {"season", {}, true},
    {"soundbite", {"startTime", "duration"}, false},
    {"source", {"uri"}, false},
    {"trailer", {"url", "pubdate"}, true},
    {"transcript", {"url", "type"}, false},
    {"value", {"type", "method"}, false},
    {"valueRecipient", {"type", "address", "split"}, false},
}};

QString NomeScritto(const Unico& unico) {
    const QString locale = QString::fromLatin1(unico.locale);
    switch (unico.spazio) {
    case Spazio::Itunes:
        return u"itunes:" % locale;
    case Spazio::Podcast:
        return u"podcast:" % locale;
    case Spazio::Rss:
        break;
    }
    return locale;
}

} // namespace

QString VerificaFeed::Segnalazione::TestoLivello() const {
    return livello == Livello::Errore ? QStringLiteral("errore") : QStringLiteral("avviso");
}

QString VerificaFeed::Segnalazione::TestoLuogo() const {
    switch (luogo) {
    case Luogo::Canale:
        return QStringLiteral("canale");
    case Luogo::Immagine:
        return QStringLiteral("immagine");
    case Luogo::Item:
        break;
    }
    const QString numero = QString::number(riga + 1);
    const QStringView nome = QStringView(titolo).trimmed();
    if (nome.isEmpty()) {
        return u"item " % numero;
    }
    return u"item " % numero % u" «" % nome % u"»";
}

QString VerificaFeed::Segnalazione::Riga() const {
    // Built in one piece: a feed with a finding on every item has tens of thousands.
    return TestoLivello() % u" - " % TestoLuogo() % u": " % messaggio;
}

VerificaFeed::VerificaFeed(const ChannelHeader& header, const clsImgRss& image,
                           const ItemTable& items, const Contesto& contesto)
    : m_header(header), m_image(image), m_items(items), m_contesto(contesto),
      m_spazioRss(header.conservati.spazio) {
    const auto itunes = [](const auto& dichiarazioni) {
        return std::any_of(dichiarazioni.cbegin(), dichiarazioni.cend(), [](const auto& d) {
            return d.spazio == QByteArrayView(SpaziPodcast::Itunes);
        });
    };
    m_itunes =
        itunes(header.conservati.dichiarazioni) || itunes(header.aperturaCanale.dichiarazioni);
}

std::vector<VerificaFeed::Segnalazione> VerificaFeed::Verifica(const ChannelHeader& header,
                                                               const clsImgRss& image,
                                                               const ItemTable& items,
                                                               const Contesto& contesto) {
    VerificaFeed verifica(header, image, items, contesto);
    verifica.VerificaCanale();
    verifica.VerificaPodcast();
    verifica.VerificaImmagine();
    QHash<QString, int> guid;
    guid.reserve(items.Conteggio());
    for (int riga = 0; riga < items.Conteggio(); ++riga) {
        verifica.VerificaItem(riga);
        const QString& questo = items.Valore(ItemTable::ColGuid, riga);
        if (Vuoto(questo)) {
            continue;
        }
        const auto primo = guid.constFind(questo);
        if (primo == guid.cend()) {
            guid.insert(questo, riga);
        } else {
            verifica.Segnala(Livello::Errore, Luogo::Item, riga,
                             QStringLiteral("Il guid «%1» è già usato dall'item %2: i lettori "
                                            "mostrerebbero uno solo dei due.")
                                 .arg(questo)
                                 .arg(primo.value() + 1));
        }
    }
    if (verifica.m_altriEsplicitiAntichi > 0) {
        verifica.m_segnalazioni.at(static_cast<std::size_t>(verifica.m_primoEsplicitoAntico))
            .messaggio +=
            QStringLiteral(" Così anche in altri %1 item.").arg(verifica.m_altriEsplicitiAntichi);
    }
    return std::move(verifica.m_segnalazioni);
}

std::vector<VerificaFeed::Segnalazione> VerificaFeed::Verifica(const ChannelHeader& header,
                                                               const clsImgRss& image,
                                                               const ItemTable& items) {
    return Verifica(header, image, items, Contesto{});
}

bool VerificaFeed::ContieneErrori(const std::vector<Segnalazione>& segnalazioni) {
    return std::any_of(segnalazioni.cbegin(), segnalazioni.cend(),
                       [](const Segnalazione& s) { return s.livello == Livello::Errore; });
}

void VerificaFeed::VerificaTesto(int campo, const QString& testo, const QString& mancante,
                                 const QString& vuoto) {
    if (!Vuoto(testo)) {
        return;
    }
    // As the W3C validator has it: a missing element breaks the format, an empty one does not.
    if (m_contesto.assenti.at(static_cast<std::size_t>(campo))) {
        Segnala(Livello::Errore, Luogo::Canale, -1, mancante);
    } else {
        Segnala(Livello::Avviso, Luogo::Canale, -1, vuoto);
    }
}

void VerificaFeed::VerificaCanale() {
    VerificaTesto(0, m_header.title, QStringLiteral("Il canale non ha un titolo (title)."),
                  QStringLiteral("Il titolo del canale (title) è vuoto."));
    if (Vuoto(m_header.link)) {
        Segnala(Livello::Errore, Luogo::Canale, -1,
                QStringLiteral("Il canale non ha un collegamento (link)."));
    } else if (!IndirizzoWebAssoluto(m_header.link)) {
        Segnala(Livello::Errore, Luogo::Canale, -1,
                QStringLiteral("Il collegamento del canale «%1» non è un indirizzo assoluto http o "
                               "https (link).")
                    .arg(m_header.link.trimmed()));
    }
    VerificaTesto(2, m_header.description,
                  QStringLiteral("Il canale non ha una descrizione (description)."),
                  QStringLiteral("La descrizione del canale (description) è vuota."));
    if (!Vuoto(m_header.language) && !CodiceLingua(m_header.language)) {
        Segnala(Livello::Avviso, Luogo::Canale, -1,
                QStringLiteral("La lingua «%1» non è un codice di lingua (es. it, en-us).")
                    .arg(m_header.language.trimmed()));
    }
    VerificaData(m_header.lastBuildDate, QStringLiteral("lastBuildDate"), Luogo::Canale, -1);
    VerificaEmail(m_header.webMaster, QStringLiteral("webMaster"), Luogo::Canale, -1);
    const XmlConservato::Nome pubDate{m_spazioRss.isEmpty() ? nullptr : m_spazioRss.constData(),
                                      "pubDate", nullptr};
    if (const NodoConservato* data = XmlConservato::Primo(m_header.conservati, pubDate)) {
        VerificaData(XmlConservato::TestoDi(data), QStringLiteral("pubDate"), Luogo::Canale, -1);
    }
    VerificaEmail(XmlConservato::TestoDi(XmlConservato::Primo(
                      m_header.conservati, {pubDate.spazio, "managingEditor", nullptr})),
                  QStringLiteral("managingEditor"), Luogo::Canale, -1);
    const QString ttl = XmlConservato::TestoDi(
        XmlConservato::Primo(m_header.conservati, {pubDate.spazio, "ttl", nullptr}));
    if (!ttl.isEmpty() && !SoloCifre(ttl)) {
        Segnala(Livello::Errore, Luogo::Canale, -1,
                QStringLiteral("Il valore «%1» di ttl non è un numero intero di minuti.")
                    .arg(ttl.trimmed()));
    }
    VerificaEsplicito(XmlConservato::TestoDi(XmlConservato::Primo(
                          m_header.conservati, SpaziPodcast::InItunes("explicit"))),
                      Luogo::Canale, -1);
    VerificaScelta(XmlConservato::Primo(m_header.conservati, SpaziPodcast::InItunes("type")),
                   QStringLiteral("itunes:type"), {"episodic", "serial"}, Luogo::Canale, -1);
    VerificaElementi(Raccogli(m_header.conservati, Luogo::Canale), Luogo::Canale, -1);
}

void VerificaFeed::VerificaImmagine() {
    if (!m_image.Modificato()) {
        return;
    }
    const std::pair<const QString&, QString> obbligatori[] = {
        {m_image.sUrl(), QStringLiteral("L'immagine non ha un indirizzo (url).")},
        {m_image.sTitle(), QStringLiteral("L'immagine non ha un titolo (title).")},
        {m_image.sLink(), QStringLiteral("L'immagine non ha un collegamento (link).")},
    };
    for (const auto& [testo, messaggio] : obbligatori) {
        if (Vuoto(testo)) {
            Segnala(Livello::Errore, Luogo::Immagine, -1, messaggio);
        }
    }
    if (m_image.nWidth() > LarghezzaMassima) {
        Segnala(Livello::Errore, Luogo::Immagine, -1,
                QStringLiteral("L'immagine è larga %1 pixel: al massimo %2.")
                    .arg(m_image.nWidth())
                    .arg(LarghezzaMassima));
    }
    if (m_image.nHeight() > AltezzaMassima) {
        Segnala(Livello::Errore, Luogo::Immagine, -1,
                QStringLiteral("L'immagine è alta %1 pixel: al massimo %2.")
                    .arg(m_image.nHeight())
                    .arg(AltezzaMassima));
    }
}

void VerificaFeed::VerificaItem(int riga) {
    if (Vuoto(m_items.Valore(ItemTable::ColTitolo, riga)) &&
        Vuoto(m_items.Valore(ItemTable::ColDescrizione, riga))) {
        Segnala(Livello::Errore, Luogo::Item, riga,
                QStringLiteral("L'item non ha né un titolo (title) né una descrizione "
                               "(description)."));
    }
    const QString& link = m_items.Valore(ItemTable::ColLink, riga);
    if (!Vuoto(link) && !IndirizzoWebAssoluto(link)) {
        Segnala(Livello::Errore, Luogo::Item, riga,
                QStringLiteral("Il collegamento «%1» non è un indirizzo assoluto http o https "
                               "(link).")
                    .arg(link.trimmed()));
    }
    VerificaEmail(m_items.Valore(ItemTable::ColAutore, riga), QStringLiteral("author"), Luogo::Item,
                  riga);
    // An item may have no date at all; the channel always has one.
    const QString& data = m_items.Valore(ItemTable::ColData, riga);
    if (!data.isEmpty()) {
        VerificaData(data, QStringLiteral("pubDate"), Luogo::Item, riga);
    }
    VerificaAllegati(riga);
}

void VerificaFeed::VerificaPodcast() {
    const ElementiCanale canale(m_header.conservati);
    const QString copertina = canale.Valore(ElementiCanale::ImmaginePodcast);
    const Livello livello = m_itunes ? Livello::Errore : Livello::Avviso;
    bool podcast = false;
    for (int riga = 0; riga < m_items.Conteggio() && !podcast; ++riga) {
        podcast = XmlConservato::Primo(m_items.RigaAt(riga).conservati, SpaziPodcast::Enclosure) !=
                  nullptr;
    }
    if (!podcast) {
        if (!Vuoto(copertina)) {
            VerificaCopertina(copertina, livello);
        }
        return;
    }
    const std::pair<ElementiCanale::Campo, QString> richiesti[] = {
        {ElementiCanale::ImmaginePodcast,
         QStringLiteral("Il podcast non ha un'immagine (itunes:image), che le directory dei "
                        "podcast richiedono.")},
        {ElementiCanale::CategoriaPodcast,
         QStringLiteral("Il podcast non ha una categoria (itunes:category), che le directory "
                        "dei podcast richiedono.")},
        {ElementiCanale::EsplicitoPodcast,
         QStringLiteral("Il podcast non dice se ha contenuti espliciti (itunes:explicit), come "
                        "le directory dei podcast richiedono.")},
    };
    for (const auto& [campo, messaggio] : richiesti) {
        if (Vuoto(canale.Valore(campo))) {
            Segnala(livello, Luogo::Canale, -1, messaggio);
        }
    }
    const QString categoria = canale.Valore(ElementiCanale::CategoriaPodcast);
    const QString sottocategoria = canale.Valore(ElementiCanale::SottocategoriaPodcast);
    if (!Vuoto(categoria) && !CategorieApple::Accettata(categoria, sottocategoria)) {
        Segnala(Livello::Avviso, Luogo::Canale, -1,
                QStringLiteral("La categoria «%1» non è nell'elenco di Apple Podcasts.")
                    .arg(sottocategoria.isEmpty() ? categoria : categoria + u'/' + sottocategoria));
    }
    if (Vuoto(canale.Valore(ElementiCanale::IndirizzoFeed))) {
        Segnala(Livello::Avviso, Luogo::Canale, -1,
                QStringLiteral("Il feed non dice il proprio indirizzo (atom:link rel=\"self\"), "
                               "che i validatori chiedono."));
    }
    // Without Apple's picture, directories take the channel's.
    VerificaCopertina(Vuoto(copertina) ? m_image.sUrl() : copertina, livello);
}

void VerificaFeed::VerificaCopertina(const QString& indirizzo, Livello livello) {
    if (Vuoto(indirizzo) || !m_contesto.fileImmagine) {
        return;
    }
    const QString file = m_contesto.fileImmagine(indirizzo.trimmed());
    const std::optional<FormatoImmagine> formato =
        file.isEmpty() ? std::nullopt : FormatoImmagine::Leggi(file);
    if (!formato) {
        return;
    }
    const QString nome = indirizzo.trimmed();
    if (formato->tipo == FormatoImmagine::Tipo::Altro) {
        Segnala(livello, Luogo::Canale, -1,
                QStringLiteral("La copertina «%1» non è un'immagine JPEG o PNG, come le "
                               "directory dei podcast la vogliono.")
                    .arg(nome));
        return;
    }
    const bool quadrata = formato->larghezza == formato->altezza;
    if (!quadrata || formato->larghezza < 1400 || formato->larghezza > 3000) {
        Segnala(livello, Luogo::Canale, -1,
                QStringLiteral("La copertina «%1» misura %2×%3 pixel: le directory dei podcast "
                               "la vogliono quadrata, da 1400×1400 a 3000×3000 pixel.")
                    .arg(nome)
                    .arg(formato->larghezza)
                    .arg(formato->altezza));
    }
}

void VerificaFeed::VerificaAllegati(int riga) {
    // One walk over the item's elements finds the enclosures, the single ones and their repeats.
    const Elementi elementi = Raccogli(m_items.RigaAt(riga).conservati, Luogo::Item);
    for (const NodoConservato* nodo : elementi.allegati) {
        const Allegato allegato = ElementiItem::AllegatoDi(*nodo);
        const QString nome = allegato.url.trimmed();
        if (!IndirizzoWebAssoluto(allegato.url)) {
            Segnala(Livello::Errore, Luogo::Item, riga,
                    QStringLiteral("L'allegato «%1» non ha un indirizzo assoluto http o https "
                                   "(enclosure url).")
                        .arg(nome));
        }
        if (Vuoto(allegato.lunghezza)) {
            Segnala(Livello::Errore, Luogo::Item, riga,
                    QStringLiteral("L'allegato «%1» non ha la lunghezza in byte (enclosure "
                                   "length).")
                        .arg(nome));
        } else if (!SoloCifre(allegato.lunghezza)) {
            Segnala(Livello::Errore, Luogo::Item, riga,
                    QStringLiteral("La lunghezza «%1» dell'allegato «%2» non è un numero intero "
                                   "di byte (enclosure length).")
                        .arg(allegato.lunghezza.trimmed(), nome));
        }
        if (Vuoto(allegato.tipo)) {
            Segnala(
                Livello::Errore, Luogo::Item, riga,
                QStringLiteral("L'allegato «%1» non ha il tipo MIME (enclosure type).").arg(nome));
        } else if (!TipoMime(allegato.tipo)) {
            Segnala(Livello::Errore, Luogo::Item, riga,
                    QStringLiteral("Il tipo «%1» dell'allegato «%2» non è un tipo MIME (es. "
                                   "audio/mpeg).")
                        .arg(allegato.tipo.trimmed(), nome));
        }
    }
    if (elementi.allegati.size() > 1) {
        Segnala(Livello::Avviso, Luogo::Item, riga,
                QStringLiteral("L'item ha %1 allegati (enclosure): molti lettori e le directory "
                               "dei podcast usano solo il primo.")
                    .arg(elementi.allegati.size()));
    }
    VerificaElementi(elementi, Luogo::Item, riga);
    const Primi& primi = elementi.primi;
    const QString durata = XmlConservato::TestoDi(primi.at(DurataItem));
    if (!Vuoto(durata) && !DurataPodcast::Secondi(durata)) {
        Segnala(Livello::Avviso, Luogo::Item, riga,
                QStringLiteral("La durata «%1» (itunes:duration) non è nella forma hh:mm:ss.")
                    .arg(durata.trimmed()));
    }
    const std::pair<std::size_t, QString> numeri[] = {
        {EpisodioItem, QStringLiteral("Il numero di episodio «%1» (itunes:episode) non è un numero "
                                      "intero positivo.")},
        {StagioneItem, QStringLiteral("Il numero di stagione «%1» (itunes:season) non è un numero "
                                      "intero positivo.")},
    };
    for (const auto& [indice, messaggio] : numeri) {
        const NodoConservato* nodo = primi.at(indice);
        const QString valore = XmlConservato::TestoDi(nodo);
        if (nodo != nullptr && !InteroPositivo(valore)) {
            Segnala(Livello::Errore, Luogo::Item, riga, messaggio.arg(valore.trimmed()));
        }
    }
    VerificaEsplicito(XmlConservato::TestoDi(primi.at(EsplicitoItem)), Luogo::Item, riga);
    VerificaScelta(primi.at(TipoEpisodioItem), QStringLiteral("itunes:episodeType"),
                   {"full", "trailer", "bonus"}, Luogo::Item, riga);
}

void VerificaFeed::VerificaScelta(const NodoConservato* nodo, const QString& nome,
                                  std::initializer_list<const char*> valori, Luogo luogo,
                                  int riga) {
    const QString valore = XmlConservato::TestoDi(nodo).trimmed();
    if (nodo == nullptr || std::any_of(valori.begin(), valori.end(), [&valore](const char* v) {
            return valore.compare(QLatin1String(v), Qt::CaseInsensitive) == 0;
        })) {
        return;
    }
    QStringList ammessi;
    for (const char* v : valori) {
        ammessi << QString::fromLatin1(v);
    }
    const QString ultimo = ammessi.takeLast();
    // Apple's directory refuses another word; a feed of another kind only carries it.
    Segnala(m_itunes ? Livello::Errore : Livello::Avviso, luogo, riga,
            QStringLiteral("Il valore «%1» di %2 non è %3 o %4.")
                .arg(valore, nome, ammessi.join(QLatin1String(", ")), ultimo));
}

void VerificaFeed::VerificaEsplicito(const QString& valore, Luogo luogo, int riga) {
    const QString parola = valore.trimmed().toLower();
    if (parola.isEmpty() || parola == QLatin1String("true") || parola == QLatin1String("false")) {
        return;
    }
    // The words of Apple's earlier documentation, which its directory still reads.
    static const QStringList antiche = {QStringLiteral("yes"), QStringLiteral("no"),
                                        QStringLiteral("clean"), QStringLiteral("explicit")};
    if (antiche.contains(parola)) {
        // Said once, on the first item that writes it: a whole feed usually does.
        if (luogo == Luogo::Item && m_primoEsplicitoAntico >= 0) {
            ++m_altriEsplicitiAntichi;
            return;
        }
        if (luogo == Luogo::Item) {
            m_primoEsplicitoAntico = static_cast<qsizetype>(m_segnalazioni.size());
        }
        Segnala(Livello::Avviso, luogo, riga,
                QStringLiteral("Il valore «%1» di itunes:explicit è una forma superata: Apple "
                               "Podcasts chiede true o false.")
                    .arg(valore.trimmed()));
        return;
    }
    Segnala(Livello::Errore, luogo, riga,
            QStringLiteral("Il valore «%1» di itunes:explicit non è true o false.")
                .arg(valore.trimmed()));
}

VerificaFeed::Elementi VerificaFeed::Raccogli(const NodoConservato& conservati, Luogo luogo) const {
    const std::span<const Unico> unici = luogo == Luogo::Item ? std::span<const Unico>(UniciItem)
                                                              : std::span<const Unico>(UniciCanale);
    static_assert(std::tuple_size_v<Primi> >= std::max(UniciCanale.size(), UniciItem.size()));
    Elementi elementi;
    for (const NodoConservato& figlio : conservati.figli) {
        if (!figlio.EElemento()) {
            continue;
        }
        if (luogo == Luogo::Item && XmlConservato::E(&figlio, SpaziPodcast::Enclosure)) {
            elementi.allegati.push_back(&figlio);
        }
        Spazio spazio = Spazio::Rss;
        if (figlio.spazio == QByteArrayView(SpaziPodcast::Itunes)) {
            spazio = Spazio::Itunes;
        } else if (SpazioPodcast(figlio.spazio)) {
            spazio = Spazio::Podcast;
            elementi.podcast.push_back(&figlio);
        } else if (figlio.spazio != m_spazioRss) {
            continue;
        }
        // The feed's own elements by their name as written, as the reader takes them.
        const QByteArrayView nome =
            spazio == Spazio::Rss ? QByteArrayView(figlio.nome) : figlio.Locale();
        for (std::size_t i = 0; i < unici.size(); ++i) {
            if (unici[i].spazio == spazio && nome == QByteArrayView(unici[i].locale)) {
                if (elementi.conti.at(i)++ == 0) {
                    elementi.primi.at(i) = &figlio;
                }
                break;
            }
        }
    }
    return elementi;
}

void VerificaFeed::VerificaElementi(const Elementi& elementi, Luogo luogo, int riga) {
    const bool item = luogo == Luogo::Item;
    const std::span<const Unico> unici =
        item ? std::span<const Unico>(UniciItem) : std::span<const Unico>(UniciCanale);
    // A field holds the first of its name (the last one in an item); when it was plain text,
    // the file's element is not among the kept ones.
    const auto tenuto = [&](int campo) {
        if (item) {
            const auto& campi = m_items.RigaAt(riga).campiConservati;
            return std::any_of(campi.cbegin(), campi.cend(),
                               [campo](const auto& c) { return c.colonna == campo && c.elemento; });
        }
        return std::any_of(m_header.campiConservati.cbegin(), m_header.campiConservati.cend(),
                           [campo](const auto& c) { return c.indice == campo; });
    };
    const int campi = item ? ItemTable::NumeroColonne : CampiRss::NumeroCanale;
    for (std::size_t i = 0; i < unici.size(); ++i) {
        int volte = elementi.conti.at(i);
        if (volte > 0 && static_cast<int>(i) < campi && !tenuto(static_cast<int>(i))) {
            ++volte;
        }
        if (volte > 1) {
            Segnala(Livello::Errore, luogo, riga,
                    QStringLiteral("L'elemento %1 compare %2 volte: ne è ammesso uno solo.")
                        .arg(NomeScritto(unici[i]))
                        .arg(volte));
        }
    }
    // Taken from the last, and their own podcast tags after each.
    QVarLengthArray<const NodoConservato*, 4> podcast = elementi.podcast;
    while (!podcast.empty()) {
        const NodoConservato* nodo = podcast.back();
        podcast.pop_back();
        for (const NodoConservato& figlio : nodo->figli) {
            if (figlio.EElemento() && SpazioPodcast(figlio.spazio)) {
                podcast.push_back(&figlio);
            }
        }
        const QByteArrayView locale = nodo->Locale();
        const auto regola =
            std::find_if(RegolePodcast.cbegin(), RegolePodcast.cend(),
                         [&](const RegolaPodcast& r) { return locale == r.locale; });
        if (regola == RegolePodcast.cend()) {
            continue;
        }
        const QString nome = u"podcast:" % QString::fromLatin1(regola->locale);
        for (const char* attributo : regola->attributi) {
            if (attributo != nullptr && Vuoto(XmlConservato::Attributo(nodo, attributo))) {
                Segnala(Livello::Errore, luogo, riga,
                        QStringLiteral("Il tag %1 non ha l'attributo %2, che è obbligatorio.")
                            .arg(nome, QString::fromLatin1(attributo)));
            }
        }
        const QString testo = nodo->TestoTutto().trimmed();
        if (regola->testo && testo.isEmpty()) {
            Segnala(Livello::Errore, luogo, riga,
                    QStringLiteral("Il tag %1 è vuoto: il suo testo è obbligatorio.").arg(nome));
            continue;
        }
        QString atteso;
        if (locale == "locked" && testo != QLatin1String("yes") && testo != QLatin1String("no")) {
            atteso = QStringLiteral("yes o no");
        } else if (locale == "season" && !SoloCifre(testo)) {
            atteso = QStringLiteral("un numero intero");
        } else if (locale == "episode" && !Decimale(testo)) {
            atteso = QStringLiteral("un numero");
        }
        if (!atteso.isEmpty()) {
            Segnala(Livello::Errore, luogo, riga,
                    QStringLiteral("Il valore «%1» di %2 non è %3.").arg(testo, nome, atteso));
        }
    }
}

void VerificaFeed::VerificaData(const QString& data, const QString& nome, Luogo luogo, int riga) {
    // A blank text reads as the zero date, which no feed means.
    const std::optional<QDate> scritta = Vuoto(data) ? std::nullopt : ClsUTC().DataLeggibile(data);
    if (!scritta) {
        Segnala(Livello::Errore, luogo, riga,
                QStringLiteral("La data %1 «%2» non è leggibile: il formato è quello di "
                               "Sat, 11 Jun 2005 15:00:00 +0100.")
                    .arg(nome, data));
        return;
    }
    // The day that the date calls for as the text writes it, in its own zone, not the local
    // date it stands for.
    const QLatin1String atteso = NomeGiorno(scritta->dayOfWeek());
    const qsizetype virgola = data.indexOf(u',');
    if (virgola >= 0 && !StessoGiorno(QStringView(data).left(virgola), atteso)) {
        Segnala(Livello::Avviso, luogo, riga,
                QStringLiteral("Nella data %1 «%2» il giorno della settimana è errato: "
                               "dovrebbe essere %3.")
                    .arg(nome, data, QString(atteso)));
    }
}

void VerificaFeed::VerificaEmail(const QString& indirizzo, const QString& nome, Luogo luogo,
                                 int riga) {
    if (!Vuoto(indirizzo) && !IndirizzoEmail(indirizzo)) {
        Segnala(Livello::Avviso, luogo, riga,
                QStringLiteral("Il campo %1 «%2» non è un indirizzo e-mail (es. nome@dominio.it "
                               "(Nome)).")
                    .arg(nome, indirizzo.trimmed()));
    }
}

void VerificaFeed::Segnala(Livello livello, Luogo luogo, int riga, const QString& messaggio) {
    const QString titolo =
        luogo == Luogo::Item ? m_items.Valore(ItemTable::ColTitolo, riga) : QString();
    m_segnalazioni.push_back({livello, luogo, riga, titolo, messaggio});
}
