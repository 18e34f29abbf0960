// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/EvidenziatoreOrtografico.h"

#include "platform/ControlloOrtografico.h"
#include "ui/controls/OrtografiaTesto.h"

#include <QTextCharFormat>

namespace {
bool Separa(QChar carattere) {
    return carattere.isSpace() || carattere == u'<' || carattere == u'>' || carattere == u'"' ||
           carattere == u'(' || carattere == u')';
}

// An e-mail or web address written out: its parts are no words to check.
bool Indirizzo(QStringView pezzo) {
    return pezzo.contains(u'@') || pezzo.contains(QLatin1String("://")) ||
           pezzo.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
}
} // namespace

QList<std::pair<qsizetype, QString>> EvidenziatoreOrtografico::Parole(const QString& testo) {
    // A tag, an entity, or a word with its inner apostrophes ("dell'acqua", "po'").
    static const QRegularExpression parti(
        QStringLiteral("<[^>]*>?|&#?\\w+;|[\\p{L}\\p{M}]+(?:['\\x{2019}][\\p{L}\\p{M}]+)*"));
    QList<std::pair<qsizetype, QString>> parole;
    // The run of text between separators the last word lay in, each looked at once.
    qsizetype fine = 0;
    bool indirizzo = false;
    for (auto trovata = parti.globalMatch(testo); trovata.hasNext();) {
        const QRegularExpressionMatch parte = trovata.next();
        const QString parola = parte.captured();
        if (parola.startsWith(u'<') || parola.startsWith(u'&')) {
            continue;
        }
        const qsizetype inizio = parte.capturedStart();
        if (inizio >= fine) {
            qsizetype da = inizio;
            while (da > fine && !Separa(testo.at(da - 1))) {
                --da;
            }
            fine = inizio;
            while (fine < testo.size() && !Separa(testo.at(fine))) {
                ++fine;
            }
            indirizzo = Indirizzo(QStringView(testo).sliced(da, fine - da));
        }
        if (!indirizzo) {
            parole.append({inizio, parola});
        }
    }
    return parole;
}

void EvidenziatoreOrtografico::highlightBlock(const QString& testo) {
    const ControlloOrtografico* controllo = OrtografiaTesto::Controllo();
    if (controllo == nullptr) {
        return;
    }
    QTextCharFormat errata;
    errata.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    errata.setUnderlineColor(Qt::red);
    for (const auto& [inizio, parola] : Parole(testo)) {
        if (!controllo->Corretta(parola)) {
            setFormat(static_cast<int>(inizio), static_cast<int>(parola.size()), errata);
        }
    }
}
