// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/DescrizioneAllegato.h"

#include "format/DurataPodcast.h"

#include <QLocale>
#include <QStringList>

QString DescrizioneAllegato::Dimensione(const QString& lunghezza) {
    bool numero = false;
    const qint64 byte = lunghezza.trimmed().toLongLong(&numero);
    if (!numero || byte < 0) {
        return {};
    }
    // Written here rather than by QLocale, whose unit names follow the translation loaded: the
    // page would then differ between the window and the command line.
    if (byte < 1024) {
        return QString::number(byte) + QStringLiteral(" byte");
    }
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    double valore = static_cast<double>(byte) / 1024;
    for (const char* unita : {"KB", "MB", "GB"}) {
        if (valore < 1024 || qstrcmp(unita, "GB") == 0) {
            return italiano.toString(valore, 'f', 1) + u' ' + QLatin1String(unita);
        }
        valore /= 1024;
    }
    return {};
}

QString DescrizioneAllegato::Dettagli(const Allegato& allegato) {
    QStringList dettagli;
    if (!allegato.tipo.trimmed().isEmpty()) {
        dettagli << allegato.tipo.trimmed();
    }
    const QString dimensione = Dimensione(allegato.lunghezza);
    if (!dimensione.isEmpty()) {
        dettagli << dimensione;
    }
    return dettagli.join(QStringLiteral(", "));
}

QString DescrizioneAllegato::Testo(const Allegato& allegato) {
    const QString dettagli = Dettagli(allegato);
    QString testo = allegato.url.trimmed();
    if (!dettagli.isEmpty()) {
        testo += QStringLiteral(" (") + dettagli + u')';
    }
    return testo;
}

QString DescrizioneAllegato::Segno(const NodoConservato& conservati) {
    const std::vector<Allegato> allegati = ElementiItem::AllegatiDi(conservati);
    if (allegati.empty()) {
        return {};
    }
    QString genere = allegati.front().tipo.trimmed().section(u'/', 0, 0).toLower();
    if (genere.isEmpty()) {
        genere = QStringLiteral("allegato");
    }
    const std::optional<qint64> durata = DurataPodcast::Secondi(ElementiItem::DurataDi(conservati));
    if (durata) {
        genere += u' ' + DurataPodcast::Breve(*durata);
    }
    return u'[' + genere + u']';
}
