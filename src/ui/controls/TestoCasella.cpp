// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/TestoCasella.h"

#include <QPlainTextEdit>

QString TestoCasella::Leggi(const QPlainTextEdit& casella) {
    return DaCasella(Grezzo(casella));
}

QString TestoCasella::Grezzo(const QPlainTextEdit& casella) {
    // The plain text would turn non-breaking spaces into spaces; the raw one keeps them, with
    // its own block separators.
    QString testo = casella.document()->toRawText();
    testo.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    testo.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return testo;
}

QString TestoCasella::PerCasella(QString testo) {
    return testo.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

QString TestoCasella::DaCasella(QString testo) {
    return testo.replace(u'\n', QLatin1String("\r\n"));
}
