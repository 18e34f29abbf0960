// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/descrizione/FrmIndirizzo.h"

#include "ui/controls/OrtografiaTesto.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FrmIndirizzo::FrmIndirizzo(Tipo tipo, const QString& alternativo, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    const bool immagine = tipo == Tipo::Immagine;
    setObjectName(QStringLiteral("FrmIndirizzo"));
    setWindowTitle(immagine ? QStringLiteral("Immagine") : QStringLiteral("Collegamento"));
    auto* campi = new QFormLayout;
    txtIndirizzo = new QLineEdit(this);
    txtIndirizzo->setObjectName(QStringLiteral("txtIndirizzo"));
    txtIndirizzo->setMinimumWidth(360);
    txtIndirizzo->setPlaceholderText(QStringLiteral("https://"));
    // The labels are the fields' buddies: a screen reader names the fields by them.
    campi->addRow(immagine ? QStringLiteral("Indirizzo dell'immagine:")
                           : QStringLiteral("Indirizzo del collegamento:"),
                  txtIndirizzo);
    if (immagine) {
        txtAlternativo = new QLineEdit(alternativo, this);
        txtAlternativo->setObjectName(QStringLiteral("txtAlternativo"));
        OrtografiaTesto::Installa(txtAlternativo);
        campi->addRow(QStringLiteral("Testo alternativo:"), txtAlternativo);
    }
    auto* pulsanti = new QDialogButtonBox(this);
    cmdOK = pulsanti->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->setEnabled(false);
    QPushButton* cmdAnnulla =
        pulsanti->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    connect(pulsanti, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(txtIndirizzo, &QLineEdit::textChanged, cmdOK,
            [this] { cmdOK->setEnabled(!Indirizzo().isEmpty()); });
    campi->addRow(pulsanti);
    setLayout(campi);
}

QString FrmIndirizzo::Indirizzo() const {
    return txtIndirizzo->text().trimmed();
}

QString FrmIndirizzo::Alternativo() const {
    return txtAlternativo != nullptr ? txtAlternativo->text() : QString();
}
