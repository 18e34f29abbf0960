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
#include <QUrl>

#include <algorithm>
#include <optional>

namespace {

// RSS 2.0 limits of the channel image, in pixels.
constexpr int LarghezzaMassima = 144;
constexpr int AltezzaMassima = 400;

bool Vuoto(const QString& testo) {
    return testo.trimmed().isEmpty();
}

// RFC 822 day names are case-insensitive, as its literal strings are.
bool StessoGiorno(const QString& scritto, const QString& atteso) {
    return scritto.trimmed().compare(atteso, Qt::CaseInsensitive) == 0;
}

// The day name that the date of a readable RFC 822 text calls for: the date as the text
// writes it, in its own zone, not the local date it stands for.
QString GiornoAtteso(const ClsUTC& utc, const QString& data) {
    return QLocale::c().dayName(utc.DataScritta(data).dayOfWeek(), QLocale::ShortFormat);
}

// A language tag: a known ISO 639 code, then optional subtags such as a country.
bool CodiceLingua(const QString& lingua) {
    static const QRegularExpression forma(QStringLiteral("^([A-Za-z]{2,3})(-[A-Za-z0-9]{1,8})*$"));
    const QRegularExpressionMatch trovato = forma.match(lingua.trimmed());
    return trovato.hasMatch() &&
           QLocale::codeToLanguage(trovato.captured(1).toLower()) != QLocale::AnyLanguage;
}

// An e-mail address, optionally followed by a name in parentheses, as RSS writes them.
bool IndirizzoEmail(const QString& testo) {
    static const QRegularExpression forma(
        QStringLiteral("^[^\\s@()<>]+@[^\\s@()<>.]+(\\.[^\\s@()<>.]+)+(\\s+\\([^()]*\\))?$"));
    return forma.match(testo.trimmed()).hasMatch();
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
    QString testo = QStringLiteral("item ") + QString::number(riga + 1);
    if (!Vuoto(titolo)) {
        testo += QStringLiteral(" «") + titolo.trimmed() + QStringLiteral("»");
    }
    return testo;
}

QString VerificaFeed::Segnalazione::Riga() const {
    return TestoLivello() + QStringLiteral(" - ") + TestoLuogo() + QStringLiteral(": ") + messaggio;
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
    VerificaData(m_items.Valore(ItemTable::ColData, riga), QStringLiteral("pubDate"), Luogo::Item,
                 riga);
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
    std::optional<ElementiCanale> letto;
    try {
        letto.emplace(m_header.conservati);
    } catch (const QzErrore&) {
        // Only the reader makes the kept text; one that does not read fails the save instead.
        return;
    }
    const ElementiCanale& canale = *letto;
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
    const QString& conservati = m_items.RigaAt(riga).conservati;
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
    const ClsUTC utc;
    // A blank text reads as the zero date, which no feed means.
    bool leggibile = !Vuoto(data);
    if (leggibile) {
        try {
            utc.ToDate(data);
        } catch (const QzErrore&) {
            leggibile = false;
        }
    }
    if (!leggibile) {
        Segnala(Livello::Errore, luogo, riga,
                QStringLiteral("La data %1 «%2» non è leggibile: il formato è quello di "
                               "Sat, 11 Jun 2005 15:00:00 +0100.")
                    .arg(nome, data));
        return;
    }
    const QString atteso = GiornoAtteso(utc, data);
    if (!StessoGiorno(data.left(data.indexOf(u',')), atteso)) {
        Segnala(Livello::Avviso, luogo, riga,
                QStringLiteral("Nella data %1 «%2» il giorno della settimana è errato: "
                               "dovrebbe essere %3.")
                    .arg(nome, data, atteso));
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
