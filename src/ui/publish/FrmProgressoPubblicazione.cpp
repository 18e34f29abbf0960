// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/publish/FrmProgressoPubblicazione.h"

#include <QFileInfo>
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
    barAvanzamento->setAccessibleName(QStringLiteral("Avanzamento del file"));
    barAvanzamento->setRange(0, ScalaBarra);
    barAvanzamento->setValue(0);
    lblTotale = new QLabel(this);
    lblTotale->setObjectName(QStringLiteral("lblTotale"));
    barTotale = new QProgressBar(this);
    barTotale->setObjectName(QStringLiteral("barTotale"));
    barTotale->setAccessibleName(QStringLiteral("Avanzamento totale"));
    barTotale->setRange(0, ScalaBarra);
    barTotale->setValue(0);
    lblTotale->hide();
    barTotale->hide();
    cmdAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    colonna->addWidget(lblFile);
    colonna->addWidget(barAvanzamento);
    colonna->addWidget(lblByte);
    colonna->addWidget(barTotale);
    colonna->addWidget(lblTotale);
    colonna->addWidget(cmdAnnulla, 0, Qt::AlignRight);
    setMinimumWidth(420);
    connect(cmdAnnulla, &QPushButton::clicked, this, &FrmProgressoPubblicazione::reject);
}

void FrmProgressoPubblicazione::ImpostaFile(const std::vector<FileDaPubblicare>& file) {
    m_file.clear();
    m_corrente = 0;
    for (const FileDaPubblicare& uno : file) {
        m_file.emplace_back(uno.remoto, QFileInfo(uno.locale).size());
    }
    lblTotale->setVisible(m_file.size() > 1);
    barTotale->setVisible(m_file.size() > 1);
}

void FrmProgressoPubblicazione::Aggiorna(const QString& nome, qint64 inviati, qint64 totale) {
    // A request that uploads nothing (a rename, a listing) leaves what was shown.
    if (!cmdAnnulla->isEnabled() || totale <= 0) {
        return;
    }
    const QLocale locale = QLocale::system();
    const auto Frazione = [](qint64 parte, qint64 tutto) {
        return tutto > 0 ? static_cast<int>(parte * ScalaBarra / tutto) : 0;
    };
    lblByte->setText(
        QStringLiteral("%1 di %2 byte").arg(locale.toString(inviati), locale.toString(totale)));
    barAvanzamento->setValue(Frazione(inviati, totale));
    // Files go up in order: the one named is this one or one after it.
    for (size_t indice = m_corrente; indice < m_file.size(); ++indice) {
        if (m_file.at(indice).first == nome) {
            m_corrente = indice;
            break;
        }
    }
    if (m_file.size() <= 1) {
        lblFile->setText(QStringLiteral("Invio di ") + nome + QStringLiteral("..."));
        return;
    }
    lblFile->setText(QStringLiteral("Invio di %1 (file %2 di %3)...")
                         .arg(nome)
                         .arg(m_corrente + 1)
                         .arg(m_file.size()));
    qint64 fatti = 0;
    qint64 tutti = 0;
    for (size_t indice = 0; indice < m_file.size(); ++indice) {
        tutti += m_file.at(indice).second;
        if (indice < m_corrente) {
            fatti += m_file.at(indice).second;
        }
    }
    fatti += inviati;
    lblTotale->setText(QStringLiteral("Totale: %1 di %2 byte")
                           .arg(locale.toString(fatti), locale.toString(tutti)));
    barTotale->setValue(Frazione(fatti, tutti));
}

void FrmProgressoPubblicazione::SoloAttesa(const QString& titolo) {
    setWindowTitle(titolo);
    barAvanzamento->hide();
    lblByte->hide();
    barTotale->hide();
    lblTotale->hide();
}

void FrmProgressoPubblicazione::reject() {
    if (!cmdAnnulla->isEnabled()) {
        return;
    }
    cmdAnnulla->setEnabled(false);
    lblFile->setText(QStringLiteral("Annullamento in corso..."));
    emit Annullato();
}
