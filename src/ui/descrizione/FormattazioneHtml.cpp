// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/descrizione/FormattazioneHtml.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {
struct Etichette {
    QString nome;
    // Elements of the same meaning taken off as this one: strong for b, em for i.
    QString pari;
};

Etichette EtichetteDi(FormattazioneHtml::Stile stile) {
    switch (stile) {
    case FormattazioneHtml::Stile::Grassetto:
        return {QStringLiteral("b"), QStringLiteral("strong")};
    case FormattazioneHtml::Stile::Corsivo:
        return {QStringLiteral("i"), QStringLiteral("em")};
    case FormattazioneHtml::Stile::Paragrafo:
        break;
    }
    return {QStringLiteral("p"), QString()};
}

QString Apertura(const QString& nome) {
    return u'<' + nome + u'>';
}

QString Chiusura(const QString& nome) {
    return QStringLiteral("</") + nome + u'>';
}

ModificaSorgente Sostituzione(qsizetype da, qsizetype a, QString testo, qsizetype selDa,
                              qsizetype selA) {
    return {da, a - da, std::move(testo), selDa, selA};
}

// A change that puts testo in place of the selection and selects its part from dentro for
// lunga characters.
ModificaSorgente Racchiusa(qsizetype da, qsizetype a, const QString& testo, qsizetype dentro,
                           qsizetype lunga) {
    return Sostituzione(da, a, testo, da + dentro, da + dentro + lunga);
}
} // namespace

QString ModificaSorgente::Applicata(const QString& sorgente) const {
    QString risultato = sorgente;
    return risultato.replace(inizio, lunghezza, testo);
}

ModificaSorgente FormattazioneHtml::Formatta(const QString& sorgente, qsizetype da, qsizetype a,
                                             Stile stile) {
    const Etichette etichette = EtichetteDi(stile);
    const QString scelta = sorgente.mid(da, a - da);
    QStringList nomi{etichette.nome};
    if (!etichette.pari.isEmpty()) {
        nomi.append(etichette.pari);
    }
    for (const QString& nome : std::as_const(nomi)) {
        const QString apre = Apertura(nome);
        const QString chiude = Chiusura(nome);
        // The element just around the selection, or the selection is the element.
        if (QStringView(sorgente).first(da).endsWith(apre, Qt::CaseInsensitive) &&
            QStringView(sorgente).sliced(a).startsWith(chiude, Qt::CaseInsensitive)) {
            const qsizetype inizio = da - apre.size();
            return Sostituzione(inizio, a + chiude.size(), scelta, inizio, inizio + scelta.size());
        }
        if (scelta.size() >= apre.size() + chiude.size() &&
            scelta.startsWith(apre, Qt::CaseInsensitive) &&
            scelta.endsWith(chiude, Qt::CaseInsensitive)) {
            const QString dentro =
                scelta.mid(apre.size(), scelta.size() - apre.size() - chiude.size());
            return Racchiusa(da, a, dentro, 0, dentro.size());
        }
    }
    const QString apre = Apertura(etichette.nome);
    const QString chiude = Chiusura(etichette.nome);
    static const QRegularExpression rigaVuota(QStringLiteral("\\n[ \\t]*\\n"));
    if (stile == Stile::Paragrafo && scelta.contains(rigaVuota)) {
        QStringList paragrafi;
        for (const QString& parte : scelta.split(rigaVuota)) {
            if (!parte.trimmed().isEmpty()) {
                paragrafi.append(apre + parte.trimmed() + chiude);
            }
        }
        const QString testo = paragrafi.join(u'\n');
        return Racchiusa(da, a, testo, 0, testo.size());
    }
    return Racchiusa(da, a, apre + scelta + chiude, apre.size(), scelta.size());
}

ModificaSorgente FormattazioneHtml::Collegamento(const QString& sorgente, qsizetype da, qsizetype a,
                                                 const QString& indirizzo) {
    const QString scelta = sorgente.mid(da, a - da);
    const QString apre =
        QStringLiteral("<a href=\"") + Attributo(indirizzo) + QStringLiteral("\">");
    const QString testo = scelta.isEmpty() ? TestoHtml(indirizzo) : scelta;
    return Racchiusa(da, a, apre + testo + QStringLiteral("</a>"), apre.size(), testo.size());
}

ModificaSorgente FormattazioneHtml::Elenca(const QString& sorgente, qsizetype da, qsizetype a,
                                           Elenco elenco) {
    const QString nome = elenco == Elenco::Puntato ? QStringLiteral("ul") : QStringLiteral("ol");
    const QString scelta = sorgente.mid(da, a - da);
    static const QRegularExpression lista(
        QStringLiteral("^\\s*<(ul|ol)>\\s*((?:<li>.*?</li>\\s*)*)</\\1>\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression voce(QStringLiteral("<li>(.*?)</li>"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    QStringList righe;
    const QRegularExpressionMatch giaLista = lista.match(scelta);
    if (giaLista.hasMatch()) {
        for (auto trovata = voce.globalMatch(giaLista.captured(2)); trovata.hasNext();) {
            righe.append(trovata.next().captured(1));
        }
        if (giaLista.captured(1).compare(nome, Qt::CaseInsensitive) == 0) {
            const QString testo = righe.join(u'\n');
            return Racchiusa(da, a, testo, 0, testo.size());
        }
    } else {
        for (const QString& riga : scelta.split(u'\n')) {
            if (!riga.trimmed().isEmpty()) {
                righe.append(riga.trimmed());
            }
        }
    }
    const QString apre = Apertura(nome) + QStringLiteral("\n<li>");
    if (righe.isEmpty()) {
        // An empty entry to write in.
        return Racchiusa(da, a, apre + QStringLiteral("</li>\n") + Chiusura(nome), apre.size(), 0);
    }
    const QString testo = apre + righe.join(QStringLiteral("</li>\n<li>")) +
                          QStringLiteral("</li>\n") + Chiusura(nome);
    return Racchiusa(da, a, testo, 0, testo.size());
}

ModificaSorgente FormattazioneHtml::Immagine(qsizetype da, qsizetype a, const QString& indirizzo,
                                             const QString& alternativo) {
    const QString testo = QStringLiteral("<img src=\"") + Attributo(indirizzo) +
                          QStringLiteral("\" alt=\"") + Attributo(alternativo) +
                          QStringLiteral("\">");
    return Racchiusa(da, a, testo, testo.size(), 0);
}

QString FormattazioneHtml::Attributo(const QString& valore) {
    return TestoHtml(valore).replace(u'"', QLatin1String("&quot;"));
}

QString FormattazioneHtml::TestoHtml(const QString& testo) {
    return testo.toHtmlEscaped().replace(QLatin1String("&quot;"), QLatin1String("\""));
}
