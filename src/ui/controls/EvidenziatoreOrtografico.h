// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRegularExpression>
#include <QSyntaxHighlighter>

// Underlines, in a wavy red line, each word of a text that the program's dictionary does not
// know; what lies inside HTML tags and entities is left alone.
class EvidenziatoreOrtografico : public QSyntaxHighlighter {
    Q_OBJECT

public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

    // The words of a text to check, with their starts, outside tags and entities.
    static QList<std::pair<qsizetype, QString>> Parole(const QString& testo);

protected:
    void highlightBlock(const QString& testo) override;
};
