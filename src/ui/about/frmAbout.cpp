// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about/frmAbout.h"

#include "platform/Dialoghi.h"
#include "platform/StrumentoInfoSistema.h"
#include "platform/qzUtilita.h"
#include "ui/IconaProgramma.h"
#include "ui/about/EtichettaCollegamento.h"
#include "util/IdentitaProgramma.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int LatoIcona = 64;
}

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent), picIcon(new QLabel(this)), lblTitle(new QLabel(this)),
      lblVersion(new QLabel(this)), lblProdotto(new QLabel(QStringLiteral("Prodotto da:"), this)),
      lblAutore(new QLabel(this)),
      lblSito(new EtichettaCollegamento(IdentitaProgramma::SitoWeb(), this)),
      Image1(new QFrame(this)), cmdOK(new QPushButton(QStringLiteral("OK"), this)),
      cmdSysInfo(new QPushButton(QStringLiteral("&System Info..."), this)) {
    setObjectName(QStringLiteral("frmAbout"));
    picIcon->setObjectName(QStringLiteral("picIcon"));
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblProdotto->setObjectName(QStringLiteral("lblProdotto"));
    lblAutore->setObjectName(QStringLiteral("lblAutore"));
    lblSito->setObjectName(QStringLiteral("lblSito"));
    Image1->setObjectName(QStringLiteral("Image1"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));

    setWindowIcon(IconaProgramma::Icona());
    picIcon->setPixmap(IconaProgramma::Icona().pixmap(LatoIcona, LatoIcona));
    QFont grande = lblTitle->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 2);
    lblTitle->setFont(grande);
    QFont grassetto = lblProdotto->font();
    grassetto.setBold(true);
    lblProdotto->setFont(grassetto);
    Image1->setFrameShape(QFrame::HLine);
    Image1->setFrameShadow(QFrame::Sunken);
    // OK is the default and the cancel button alike: Enter and Esc both close the box.
    cmdOK->setDefault(true);

    auto* testi = new QGridLayout;
    testi->addWidget(lblTitle, 0, 0, 1, 2);
    testi->addWidget(lblVersion, 1, 0, 1, 2);
    testi->addWidget(lblProdotto, 2, 0);
    testi->addWidget(lblAutore, 2, 1);
    testi->addWidget(lblSito, 3, 0, 1, 2);
    testi->setColumnStretch(1, 1);

    auto* intestazione = new QHBoxLayout;
    intestazione->addWidget(picIcon, 0, Qt::AlignTop);
    intestazione->addSpacing(12);
    intestazione->addLayout(testi, 1);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(cmdOK);
    pulsanti->addWidget(cmdSysInfo);

    auto* pagina = new QVBoxLayout(this);
    pagina->addLayout(intestazione);
    pagina->addSpacing(8);
    pagina->addWidget(Image1);
    pagina->addLayout(pulsanti);
    pagina->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
    connect(lblSito, &EtichettaCollegamento::Cliccato, this, &frmAbout::lblSito_Click);

    Form_Load();
}

void frmAbout::Form_Load() {
    setWindowTitle(QStringLiteral("Informazioni su ") + IdentitaProgramma::Titolo());
    lblVersion->setText(QStringLiteral("Versione ") + IdentitaProgramma::Versione() +
                        QStringLiteral("       Anno: 2005"));
    lblTitle->setText(IdentitaProgramma::Titolo());
    lblProdotto->setText(QStringLiteral("Autore:"));
    lblAutore->setText(IdentitaProgramma::NotaLegale());
}

void frmAbout::cmdOK_Click() {
    accept();
}

void frmAbout::cmdSysInfo_Click() {
    StartSysInfo();
}

void frmAbout::lblSito_Click() {
    qzUtilita().EseguiEx(lblSito->text(), false);
}

void frmAbout::StartSysInfo() {
    if (!StrumentoInfoSistema::Avvia()) {
        Dialoghi::Corrente().Messaggio(
            QStringLiteral("Le informazioni sul sistema non sono attualmente disponibili."),
            PulsantiMessaggio::Ok, IconaMessaggio::Critico, QStringLiteral("Errore"));
    }
}
