// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPixmap>

class QWidget;

// The optional background picture of a window, "sfondo.bmp" or else "sfondo.jpg" in the
// program's folder, drawn at its own size at the top-left corner of the client area.
class SfondoFinestra : public QObject {
    Q_OBJECT

public:
    // Gives the window its picture; without one, or with one that does not load, nothing.
    static void ImpostaSfondo(QWidget* form);
    // The same with the pictures looked for in another folder.
    static void ImpostaSfondo(QWidget* form, const QString& cartella);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    SfondoFinestra(QWidget* area, QPixmap immagine);

    QPixmap m_immagine;
};
