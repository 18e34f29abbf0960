// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/DescrizioneAllegato.h"

#include "format/DurataPodcast.h"

namespace {

// A size with one decimal as Italian writes it, a comma before the decimal and a dot between
// thousands, the digits as QLocale rounds them: QLocale's own formatting takes several times
// longer, and a page holds one for each enclosure.
QString UnDecimale(double valore) {
    QString testo = QString::number(valore, 'f', 1);
    testo[testo.size() - 2] = u',';
    for (qsizetype migliaia = testo.size() - 5; migliaia > 0; migliaia -= 3) {
        testo.insert(migliaia, u'.');
    }
    return testo;
}

} // namespace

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
    double valore = static_cast<double>(byte) / 1024;
    for (const char* unita : {"KB", "MB", "GB"}) {
        if (valore < 1024 || qstrcmp(unita, "GB") == 0) {
            return UnDecimale(valore) + u' ' + QLatin1String(unita);
        }
        valore /= 1024;
    }
    return {};
}

QString DescrizioneAllegato::Dettagli(const Allegato& allegato) {
    const QString tipo = allegato.tipo.trimmed();
    const QString dimensione = Dimensione(allegato.lunghezza);
    if (tipo.isEmpty() || dimensione.isEmpty()) {
        return tipo.isEmpty() ? dimensione : tipo;
    }
    return tipo + QLatin1String(", ") + dimensione;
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
