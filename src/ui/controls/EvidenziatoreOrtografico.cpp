// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/EvidenziatoreOrtografico.h"

#include "platform/ControlloOrtografico.h"
#include "ui/controls/OrtografiaTesto.h"

#include <QTextCharFormat>

QList<std::pair<qsizetype, QString>> EvidenziatoreOrtografico::Parole(const QString& testo) {
    // A tag, an entity, or a word with its inner apostrophes ("dell'acqua", "po'").
    static const QRegularExpression parti(
        QStringLiteral("<[^>]*>?|&#?\\w+;|[\\p{L}\\p{M}]+(?:['\\x{2019}][\\p{L}\\p{M}]+)*"));
    QList<std::pair<qsizetype, QString>> parole;
    for (auto trovata = parti.globalMatch(testo); trovata.hasNext();) {
        const QRegularExpressionMatch parte = trovata.next();
        const QString parola = parte.captured();
        if (!parola.startsWith(u'<') && !parola.startsWith(u'&')) {
            parole.append({parte.capturedStart(), parola});
        }
    }
    return parole;
}

void EvidenziatoreOrtografico::highlightBlock(const QString& testo) {
    QTextCharFormat errata;
    errata.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    errata.setUnderlineColor(Qt::red);
    const ControlloOrtografico& controllo = OrtografiaTesto::Controllo();
    for (const auto& [inizio, parola] : Parole(testo)) {
        if (!controllo.Corretta(parola)) {
            setFormat(static_cast<int>(inizio), static_cast<int>(parola.size()), errata);
        }
    }
}
