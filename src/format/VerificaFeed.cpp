// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/VerificaFeed.h"

#include "format/CategorieApple.h"
#include "format/DurataPodcast.h"
#include "format/ElementiCanale.h"
#include "format/ElementiItem.h"
#include "model/ClsUTC.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QStringBuilder>
#include <QUrl>

#include <algorithm>
#include <array>
#include <optional>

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

// A language tag: a known ISO 639 code, then optional subtags such as a country.
bool CodiceLingua(const QString& lingua) {
    static const QRegularExpression forma(QStringLiteral("^([A-Za-z]{2,3})(-[A-Za-z0-9]{1,8})*$"));
    const QRegularExpressionMatch trovato = forma.match(lingua.trimmed());
    return trovato.hasMatch() &&
           QLocale::codeToLanguage(trovato.captured(1).toLower()) != QLocale::AnyLanguage;
}

// White space as the pattern below takes it in ASCII: blank, tab, line feed, vertical tab,
// form feed, carriage return.
bool SpazioAscii(QChar c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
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
    const QUrl indirizzo(testo.trimmed(), QUrl::StrictMode);
    return indirizzo.isValid() && !indirizzo.host().isEmpty() &&
           (indirizzo.scheme() == QLatin1String("http") ||
            indirizzo.scheme() == QLatin1String("https"));
}

bool SoloCifre(const QString& testo) {
    const QString cifre = testo.trimmed();
    return !cifre.isEmpty() && std::all_of(cifre.cbegin(), cifre.cend(),
                                           [](QChar c) { return c >= u'0' && c <= u'9'; });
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
                           const ItemTable& items)
    : m_header(header), m_image(image), m_items(items) {}

std::vector<VerificaFeed::Segnalazione> VerificaFeed::Verifica(const ChannelHeader& header,
                                                               const clsImgRss& image,
                                                               const ItemTable& items) {
    VerificaFeed verifica(header, image, items);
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
    return std::move(verifica.m_segnalazioni);
}

bool VerificaFeed::ContieneErrori(const std::vector<Segnalazione>& segnalazioni) {
    return std::any_of(segnalazioni.cbegin(), segnalazioni.cend(),
                       [](const Segnalazione& s) { return s.livello == Livello::Errore; });
}

void VerificaFeed::VerificaCanale() {
    const std::pair<const QString&, QString> obbligatori[] = {
        {m_header.title, QStringLiteral("Il canale non ha un titolo (title).")},
        {m_header.link, QStringLiteral("Il canale non ha un collegamento (link).")},
        {m_header.description, QStringLiteral("Il canale non ha una descrizione (description).")},
    };
    for (const auto& [testo, messaggio] : obbligatori) {
        if (Vuoto(testo)) {
            Segnala(Livello::Errore, Luogo::Canale, -1, messaggio);
        }
    }
    if (!Vuoto(m_header.language) && !CodiceLingua(m_header.language)) {
        Segnala(Livello::Avviso, Luogo::Canale, -1,
                QStringLiteral("La lingua «%1» non è un codice di lingua (es. it, en-us).")
                    .arg(m_header.language.trimmed()));
    }
    VerificaData(m_header.lastBuildDate, QStringLiteral("lastBuildDate"), Luogo::Canale, -1);
    VerificaEmail(m_header.webMaster, QStringLiteral("webMaster"), Luogo::Canale, -1);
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
    bool podcast = false;
    for (int riga = 0; riga < m_items.Conteggio() && !podcast; ++riga) {
        podcast = !ElementiItem::AllegatiDi(m_items.RigaAt(riga).conservati).empty();
    }
    if (!podcast) {
        return;
    }
    const ElementiCanale canale(m_header.conservati);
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
            Segnala(Livello::Errore, Luogo::Canale, -1, messaggio);
        }
    }
    const QString categoria = canale.Valore(ElementiCanale::CategoriaPodcast);
    const QString sottocategoria = canale.Valore(ElementiCanale::SottocategoriaPodcast);
    if (!Vuoto(categoria) && !CategorieApple::Accettata(categoria, sottocategoria)) {
        Segnala(Livello::Avviso, Luogo::Canale, -1,
                QStringLiteral("La categoria «%1» non è nell'elenco di Apple Podcasts.")
                    .arg(sottocategoria.isEmpty() ? categoria : categoria + u'/' + sottocategoria));
    }
    static const QStringList esplicito = {QStringLiteral("true"), QStringLiteral("false"),
                                          QStringLiteral("yes"), QStringLiteral("no"),
                                          QStringLiteral("clean")};
    const QString valore = canale.Valore(ElementiCanale::EsplicitoPodcast).trimmed();
    if (!valore.isEmpty() && !esplicito.contains(valore.toLower())) {
        Segnala(
            Livello::Avviso, Luogo::Canale, -1,
            QStringLiteral("Il valore «%1» di itunes:explicit non è true o false.").arg(valore));
    }
    if (Vuoto(canale.Valore(ElementiCanale::IndirizzoFeed))) {
        Segnala(Livello::Avviso, Luogo::Canale, -1,
                QStringLiteral("Il feed non dice il proprio indirizzo (atom:link rel=\"self\"), "
                               "che i validatori chiedono."));
    }
}

void VerificaFeed::VerificaAllegati(int riga) {
    const NodoConservato& conservati = m_items.RigaAt(riga).conservati;
    for (const Allegato& allegato : ElementiItem::AllegatiDi(conservati)) {
        const QString nome = allegato.url.trimmed();
        if (!IndirizzoWebAssoluto(allegato.url)) {
            Segnala(Livello::Errore, Luogo::Item, riga,
                    QStringLiteral("L'allegato «%1» non ha un indirizzo assoluto http o https "
                                   "(enclosure url).")
                        .arg(nome));
        }
        if (!SoloCifre(allegato.lunghezza)) {
            Segnala(Livello::Errore, Luogo::Item, riga,
                    QStringLiteral("L'allegato «%1» non ha la lunghezza in byte (enclosure "
                                   "length).")
                        .arg(nome));
        }
        if (Vuoto(allegato.tipo)) {
            Segnala(
                Livello::Errore, Luogo::Item, riga,
                QStringLiteral("L'allegato «%1» non ha il tipo MIME (enclosure type).").arg(nome));
        }
    }
    const QString durata = ElementiItem::DurataDi(conservati);
    if (!Vuoto(durata) && !DurataPodcast::Secondi(durata)) {
        Segnala(Livello::Avviso, Luogo::Item, riga,
                QStringLiteral("La durata «%1» (itunes:duration) non è nella forma hh:mm:ss.")
                    .arg(durata.trimmed()));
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
