// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// Asks for the address of a link, or of a picture with its alternative text.
class FrmIndirizzo : public QDialog {
    Q_OBJECT

public:
    enum class Tipo { Collegamento, Immagine };

    // alternativo: the text a picture starts with (the selection it replaces).
    FrmIndirizzo(Tipo tipo, const QString& alternativo, QWidget* parent = nullptr);

    QString Indirizzo() const;
    QString Alternativo() const;

private:
    QLineEdit* txtIndirizzo = nullptr;
    QLineEdit* txtAlternativo = nullptr;
    QPushButton* cmdOK = nullptr;
};
