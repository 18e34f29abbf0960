// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QPlainTextEdit;

// The text of a text box as the document keeps it, with CR LF line breaks, and back: the box
// works with LF alone. Non-breaking spaces stay what they are.
class TestoCasella {
public:
    static QString Leggi(const QPlainTextEdit& casella);
    // The box's text as it holds it, lines ending in LF.
    static QString Grezzo(const QPlainTextEdit& casella);
    // The box's own form of a text: what Leggi reads back from it once shown.
    static QString PerCasella(QString testo);
    static QString DaCasella(QString testo);
};
