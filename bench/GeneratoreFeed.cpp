// SPDX-License-Identifier: GPL-3.0-or-later
#include "GeneratoreFeed.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

const char* const kParole[] = {"mercato",  "governo", "città",    "ricerca",    "università",
                               "progetto", "squadra", "festival", "energia",    "trasporti",
                               "cultura",  "scuola",  "salute",   "tecnologia", "ambiente",
                               "economia", "lavoro",  "sport",    "musica",     "cinema",
                               "libri",    "viaggi",  "cucina",   "scienza"};
const char* const kGiorni[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMesi[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

QByteArray Parola(QRandomGenerator& caso) {
    return QByteArray(kParole[caso.bounded(int(std::size(kParole)))]);
}

QByteArray Frase(QRandomGenerator& caso, int parole) {
    QByteArray frase;
    for (int i = 0; i < parole; ++i) {
        if (i > 0) {
            frase += ' ';
        }
        frase += Parola(caso);
    }
    return frase;
}

QByteArray DataRfc822(const QDateTime& istante) {
    const QDate d = istante.date();
    const QTime t = istante.time();
    return QByteArray(kGiorni[d.dayOfWeek() % 7]) + ", " +
           QByteArray::number(d.day()).rightJustified(2, '0') + ' ' + kMesi[d.month() - 1] + ' ' +
           QByteArray::number(d.year()) + ' ' + t.toString(QStringLiteral("HH:mm:ss")).toLatin1() +
           " +0000";
}

QByteArray Durata(int secondi) {
    return QByteArray::number(secondi / 3600) + ':' +
           QByteArray::number(secondi / 60 % 60).rightJustified(2, '0') + ':' +
           QByteArray::number(secondi % 60).rightJustified(2, '0');
}

// An episode's own elements after its guid: the audio file, the tags podcast directories read,
// the same file for media readers and the show notes.
QByteArray Episodio(QRandomGenerator& caso, const QByteArray& numero) {
    const QByteArray file = "https://media.esempio.it/episodi/" + numero + ".mp3";
    const int secondi = caso.bounded(600, 5400);
    const QByteArray byte = QByteArray::number(secondi * 16000 + caso.bounded(100000));
    QByteArray xml;
    xml += "      <enclosure url=\"" + file + "\" length=\"" + byte + "\" type=\"audio/mpeg\"/>\n";
    xml += "      <itunes:title>" + Frase(caso, 5) + "</itunes:title>\n";
    xml += "      <itunes:author>Redazione di prova</itunes:author>\n";
    xml += "      <itunes:subtitle>" + Frase(caso, 8) + "</itunes:subtitle>\n";
    xml += "      <itunes:summary>" + Frase(caso, 30) + "</itunes:summary>\n";
    xml += "      <itunes:duration>" + Durata(secondi) + "</itunes:duration>\n";
    xml += "      <itunes:explicit>false</itunes:explicit>\n";
    xml += "      <itunes:episode>" + numero + "</itunes:episode>\n";
    xml += "      <itunes:episodeType>full</itunes:episodeType>\n";
    xml += "      <media:content url=\"" + file + "\" fileSize=\"" + byte +
           "\" type=\"audio/mpeg\" medium=\"audio\" duration=\"" + QByteArray::number(secondi) +
           "\"/>\n";
    xml += "      <content:encoded><![CDATA[<p>" + Frase(caso, 25) + ".</p>\n<ul><li>" +
           Frase(caso, 6) + "</li><li>" + Frase(caso, 6) + "</li><li>" + Frase(caso, 6) +
           "</li></ul>\n<p>" + Frase(caso, 20) + " <a href=\"https://esempio.it/episodi/" + numero +
           "\">note complete</a>.</p>]]></content:encoded>\n";
    return xml;
}

} // namespace

void GeneratoreFeed::Scrivi(const QString& percorso, int n, Forma forma) {
    const bool podcast = forma == Forma::Podcast;
    QRandomGenerator caso((podcast ? 20050628u : 20050611u) + static_cast<quint32>(n));
    QByteArray xml;
    xml.reserve(n * (podcast ? 2000 : 700) + 2048);
    xml += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"";
    if (podcast) {
        xml += " xmlns:itunes=\"http://www.itunes.com/dtds/podcast-1.0.dtd\"\n"
               "     xmlns:content=\"http://purl.org/rss/1.0/modules/content/\"\n"
               "     xmlns:media=\"http://search.yahoo.com/mrss/\"\n"
               "     xmlns:atom=\"http://www.w3.org/2005/Atom\"";
    }
    xml += ">\n  <channel>\n";
    xml += "    <title>Notizie di prova</title>\n    <link>https://esempio.it/</link>\n";
    xml += "    <description>Un feed generato per le misure, con " + QByteArray::number(n) +
           (podcast ? " episodi" : " notizie") + ".</description>\n    <language>it</language>\n";
    xml += "    <copyright>Redazione di prova</copyright>\n";
    xml += "    <lastBuildDate>Sat, 11 Jun 2005 15:00:00 +0000</lastBuildDate>\n";
    xml += "    <webMaster>webmaster@esempio.it</webMaster>\n";
    xml += "    <image>\n      <title>Logo</title>\n      <url>https://esempio.it/logo.gif</url>\n"
           "      <link>https://esempio.it/</link>\n      <width>88</width>\n"
           "      <height>31</height>\n    </image>\n";
    if (podcast) {
        xml += "    <atom:link href=\"https://esempio.it/podcast.xml\" rel=\"self\" "
               "type=\"application/rss+xml\"/>\n"
               "    <itunes:author>Redazione di prova</itunes:author>\n"
               "    <itunes:owner>\n      <itunes:name>Redazione di prova</itunes:name>\n"
               "      <itunes:email>podcast@esempio.it</itunes:email>\n    </itunes:owner>\n"
               "    <itunes:image href=\"https://esempio.it/copertina.jpg\"/>\n"
               "    <itunes:category text=\"Society &amp; Culture\"/>\n"
               "    <itunes:explicit>false</itunes:explicit>\n"
               "    <itunes:type>episodic</itunes:type>\n";
    }
    QDateTime istante(QDate(2005, 6, 11), QTime(15, 0), Qt::UTC);
    for (int i = 0; i < n; ++i) {
        istante = istante.addSecs(-caso.bounded(60, 7200));
        const QByteArray numero = QByteArray::number(i + 1);
        xml += "    <item>\n      <title>" + Frase(caso, 5) + " n. " + numero + "</title>\n";
        xml += "      <link>https://esempio.it/articoli/" + numero + ".html</link>\n";
        xml += "      <description><![CDATA[<p>" + Frase(caso, 12) + " <b>" + Frase(caso, 3) +
               "</b> " + Frase(caso, 14) + ".</p><p><a href=\"https://esempio.it/articoli/" +
               numero + ".html\">Leggi tutto</a> &amp; " + Frase(caso, 8) +
               "</p>]]></description>\n";
        xml += "      <author>redazione" + QByteArray::number(caso.bounded(20)) +
               "@esempio.it</author>\n";
        xml += "      <pubDate>" + DataRfc822(istante) + "</pubDate>\n";
        xml += "      <guid>https://esempio.it/articoli/" + numero + ".html</guid>\n";
        if (podcast) {
            xml += Episodio(caso, numero);
        }
        xml += "    </item>\n";
    }
    xml += "  </channel>\n</rss>\n";
    QFile file(percorso);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(xml) != xml.size()) {
        qFatal("Impossibile scrivere %s", qPrintable(percorso));
    }
}

QString GeneratoreFeed::File(const QString& cartella, int n, Forma forma) {
    QDir().mkpath(cartella);
    const QString percorso = cartella + (forma == Forma::Podcast ? QStringLiteral("/podcast-%1.xml")
                                                                 : QStringLiteral("/feed-%1.xml"))
                                            .arg(n);
    if (!QFileInfo::exists(percorso)) {
        Scrivi(percorso, n, forma);
    }
    return percorso;
}
