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
    return QLocale(QLocale::Italian, QLocale::Italy)
        .formattedDataSize(byte, 1, QLocale::DataSizeTraditionalFormat);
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

QString DescrizioneAllegato::Segno(const QString& conservati) {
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
