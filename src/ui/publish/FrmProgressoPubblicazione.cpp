// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/publish/FrmProgressoPubblicazione.h"

#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int ScalaBarra = 1000;
}

FrmProgressoPubblicazione::FrmProgressoPubblicazione(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmProgressoPubblicazione"));
    setWindowTitle(QStringLiteral("Pubblicazione in corso"));
    setWindowModality(Qt::WindowModal);
    auto* colonna = new QVBoxLayout(this);
    lblFile = new QLabel(QStringLiteral("Connessione al server..."), this);
    lblFile->setObjectName(QStringLiteral("lblFile"));
    lblByte = new QLabel(this);
    lblByte->setObjectName(QStringLiteral("lblByte"));
    barAvanzamento = new QProgressBar(this);
    barAvanzamento->setObjectName(QStringLiteral("barAvanzamento"));
    barAvanzamento->setRange(0, ScalaBarra);
    barAvanzamento->setValue(0);
    cmdAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    colonna->addWidget(lblFile);
    colonna->addWidget(barAvanzamento);
    colonna->addWidget(lblByte);
    colonna->addWidget(cmdAnnulla, 0, Qt::AlignRight);
    setMinimumWidth(420);
    connect(cmdAnnulla, &QPushButton::clicked, this, &FrmProgressoPubblicazione::reject);
}

void FrmProgressoPubblicazione::Aggiorna(const QString& nome, qint64 inviati, qint64 totale) {
    // A request that uploads nothing (a rename, a listing) leaves what was shown.
    if (!cmdAnnulla->isEnabled() || totale <= 0) {
        return;
    }
    const QLocale locale = QLocale::system();
    lblFile->setText(QStringLiteral("Invio di ") + nome + QStringLiteral("..."));
    lblByte->setText(
        QStringLiteral("%1 di %2 byte").arg(locale.toString(inviati), locale.toString(totale)));
    barAvanzamento->setValue(totale > 0 ? static_cast<int>(inviati * ScalaBarra / totale) : 0);
}

void FrmProgressoPubblicazione::SoloAttesa(const QString& titolo) {
    setWindowTitle(titolo);
    barAvanzamento->hide();
    lblByte->hide();
}

void FrmProgressoPubblicazione::reject() {
    if (!cmdAnnulla->isEnabled()) {
        return;
    }
    cmdAnnulla->setEnabled(false);
    lblFile->setText(QStringLiteral("Annullamento in corso..."));
    emit Annullato();
}
