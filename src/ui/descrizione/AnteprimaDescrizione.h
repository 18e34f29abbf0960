// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextBrowser>

// The rendered look of a description's HTML. It reads nothing from outside (no picture or
// style sheet, remote or local: a description comes from anywhere) and follows no link.
class AnteprimaDescrizione : public QTextBrowser {
    Q_OBJECT

public:
    explicit AnteprimaDescrizione(QWidget* parent = nullptr);

    // Shows html, keeping the place the reader had scrolled to.
    void Mostra(const QString& html);
};
