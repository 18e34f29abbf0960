// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/FrmVerifica.h"

#include "ui/IconaProgramma.h"
#include "ui/Twips.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The item table's row of a line of the list, -1 outside the items.
constexpr int RuoloRiga = Qt::UserRole;

QString Esito(const std::vector<VerificaFeed::Segnalazione>& segnalazioni) {
    if (segnalazioni.empty()) {
        return QStringLiteral("Nessun problema trovato.");
    }
    const auto errori = std::count_if(segnalazioni.cbegin(), segnalazioni.cend(),
                                      [](const VerificaFeed::Segnalazione& s) {
                                          return s.livello == VerificaFeed::Livello::Errore;
                                      });
    const auto avvisi = static_cast<qsizetype>(segnalazioni.size()) - errori;
    return QStringLiteral("Errori: %1, avvisi: %2. Un doppio clic o Invio su un item lo "
                          "seleziona nella griglia.")
        .arg(errori)
        .arg(avvisi);
}
} // namespace

FrmVerifica::FrmVerifica(const std::vector<VerificaFeed::Segnalazione>& segnalazioni,
                         QWidget* parent)
    : QDialog(parent), lblEsito(new QLabel(Esito(segnalazioni), this)),
      lstSegnalazioni(new QTreeWidget(this)),
      cmdChiudi(new QPushButton(QStringLiteral("Chiudi"), this)) {
    setObjectName(QStringLiteral("FrmVerifica"));
    lblEsito->setObjectName(QStringLiteral("lblEsito"));
    lstSegnalazioni->setObjectName(QStringLiteral("lstSegnalazioni"));
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));
    setWindowTitle(QStringLiteral("Verifica feed"));
    setWindowIcon(IconaProgramma::Icona());

    // The text above the list gives counts, not a caption: the list has a name of its own.
    lstSegnalazioni->setAccessibleName(QStringLiteral("Segnalazioni"));
    lstSegnalazioni->setAccessibleDescription(lblEsito->text());
    lstSegnalazioni->installEventFilter(this);
    lstSegnalazioni->setRootIsDecorated(false);
    lstSegnalazioni->setWordWrap(true);
    lstSegnalazioni->setHeaderLabels(
        {QStringLiteral("Livello"), QStringLiteral("Posizione"), QStringLiteral("Problema")});
    const QIcon errore = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon avviso = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (const VerificaFeed::Segnalazione& s : segnalazioni) {
        auto* voce =
            new QTreeWidgetItem(lstSegnalazioni, {s.TestoLivello(), s.TestoLuogo(), s.messaggio});
        voce->setIcon(0, s.livello == VerificaFeed::Livello::Errore ? errore : avviso);
        voce->setData(0, RuoloRiga, s.riga);
        voce->setToolTip(2, s.messaggio);
    }
    lstSegnalazioni->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    lstSegnalazioni->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    lstSegnalazioni->header()->setStretchLastSection(true);
    cmdChiudi->setDefault(true);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(cmdChiudi);
    auto* disposizione = new QVBoxLayout(this);
    disposizione->addWidget(lblEsito);
    disposizione->addWidget(lstSegnalazioni);
    disposizione->addLayout(pulsanti);
    resize(Twips::InPixel(11000), Twips::InPixel(5000));

    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::accept);
    connect(lstSegnalazioni, &QTreeWidget::itemDoubleClicked, this,
            &FrmVerifica::lstSegnalazioni_DoubleClick);
}

bool FrmVerifica::eventFilter(QObject* oggetto, QEvent* evento) {
    // Enter on a finding does what the double click does, and never presses Chiudi.
    if (oggetto == lstSegnalazioni && evento->type() == QEvent::KeyPress) {
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        const bool invio = tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter;
        if (invio && (tasto->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (QTreeWidgetItem* voce = lstSegnalazioni->currentItem()) {
                lstSegnalazioni_DoubleClick(voce);
            }
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

void FrmVerifica::lstSegnalazioni_DoubleClick(QTreeWidgetItem* voce) {
    const int riga = voce->data(0, RuoloRiga).toInt();
    if (riga < 0) {
        return;
    }
    emit ItemScelto(riga);
    accept();
}
