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

} // namespace

void GeneratoreFeed::Scrivi(const QString& percorso, int n) {
    QRandomGenerator caso(20050611u + static_cast<quint32>(n));
    QByteArray xml;
    xml.reserve(n * 700 + 1024);
    xml += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\">\n  <channel>\n";
    xml += "    <title>Notizie di prova</title>\n    <link>https://esempio.it/</link>\n";
    xml += "    <description>Un feed generato per le misure, con " + QByteArray::number(n) +
           " notizie.</description>\n    <language>it</language>\n";
    xml += "    <copyright>Redazione di prova</copyright>\n";
    xml += "    <lastBuildDate>Sat, 11 Jun 2005 15:00:00 +0000</lastBuildDate>\n";
    xml += "    <webMaster>webmaster@esempio.it</webMaster>\n";
    xml += "    <image>\n      <title>Logo</title>\n      <url>https://esempio.it/logo.gif</url>\n"
           "      <link>https://esempio.it/</link>\n      <width>88</width>\n"
           "      <height>31</height>\n    </image>\n";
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
        xml += "      <guid>https://esempio.it/articoli/" + numero + ".html</guid>\n    </item>\n";
    }
    xml += "  </channel>\n</rss>\n";
    QFile file(percorso);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(xml) != xml.size()) {
        qFatal("Impossibile scrivere %s", qPrintable(percorso));
    }
}

QString GeneratoreFeed::File(const QString& cartella, int n) {
    QDir().mkpath(cartella);
    const QString percorso = cartella + QStringLiteral("/feed-%1.xml").arg(n);
    if (!QFileInfo::exists(percorso)) {
        Scrivi(percorso, n);
    }
    return percorso;
}
