// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/elements/ListaFrammenti.h"

#include "platform/Dialoghi.h"
#include "ui/controls/EtichettaDiCampo.h"
#include "ui/controls/TestoCasella.h"
#include "util/QzErrore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// A fragment's first line, as the list shows it.
QString Riassunto(const QString& frammento) {
    QString riga = frammento.section(u'\n', 0, 0).simplified();
    constexpr qsizetype Massimo = 90;
    if (riga.size() > Massimo) {
        riga = riga.first(Massimo) + QStringLiteral("...");
    }
    return riga;
}

} // namespace

ListaFrammenti::ListaFrammenti(XmlConservato& xml, Elenco elenco, std::function<void()> prima,
                               std::function<void()> dopo, XmlConservato::Controllo controllo,
                               QWidget* parent)
    : QWidget(parent), m_xml(xml), m_elenco(std::move(elenco)), m_prima(std::move(prima)),
      m_dopo(std::move(dopo)), m_controllo(std::move(controllo)) {
    setObjectName(QStringLiteral("ListaFrammenti"));
    lstAltri = new QListWidget(this);
    lstAltri->setObjectName(QStringLiteral("lstAltri"));
    txtFrammento = new QPlainTextEdit(this);
    txtFrammento->setObjectName(QStringLiteral("txtFrammento"));
    txtFrammento->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fisso = txtFrammento->font();
    fisso.setFamily(QStringLiteral("monospace"));
    fisso.setStyleHint(QFont::Monospace);
    txtFrammento->setFont(fisso);
    cmdApplica = new QPushButton(QStringLiteral("Applica"), this);
    cmdApplica->setObjectName(QStringLiteral("cmdApplicaFrammento"));
    cmdNuovo = new QPushButton(QStringLiteral("Nuovo"), this);
    cmdNuovo->setObjectName(QStringLiteral("cmdNuovoFrammento"));
    cmdRimuovi = new QPushButton(QStringLiteral("Rimuovi"), this);
    cmdRimuovi->setObjectName(QStringLiteral("cmdRimuoviFrammento"));
    cmdNuovo->setAccessibleName(QStringLiteral("Nuovo elemento"));
    cmdApplica->setAccessibleName(QStringLiteral("Applica l'elemento"));
    cmdRimuovi->setAccessibleName(QStringLiteral("Rimuovi l'elemento"));

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(cmdNuovo);
    pulsanti->addStretch();
    pulsanti->addWidget(cmdApplica);
    pulsanti->addWidget(cmdRimuovi);
    auto* lblAltri =
        new QLabel(QStringLiteral("Elementi conservati senza un campo proprio:"), this);
    EtichettaDiCampo::Collega(lblAltri, lstAltri);
    auto* lblFrammento = new QLabel(QStringLiteral("XML dell'elemento scelto:"), this);
    lblFrammento->setBuddy(txtFrammento);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(lblAltri);
    colonna->addWidget(lstAltri, 2);
    colonna->addWidget(lblFrammento);
    colonna->addWidget(txtFrammento, 3);
    colonna->addLayout(pulsanti);

    connect(lstAltri, &QListWidget::currentRowChanged, this, &ListaFrammenti::MostraScelto);
    connect(cmdApplica, &QPushButton::clicked, this, &ListaFrammenti::cmdApplica_Click);
    connect(cmdNuovo, &QPushButton::clicked, this, &ListaFrammenti::cmdNuovo_Click);
    connect(cmdRimuovi, &QPushButton::clicked, this, &ListaFrammenti::cmdRimuovi_Click);
    Aggiorna();
}

void ListaFrammenti::Aggiorna() {
    const int scelta = lstAltri->currentRow();
    m_nodi = m_elenco();
    const QSignalBlocker blocco(lstAltri);
    lstAltri->clear();
    for (XmlConservato::Nodo nodo : m_nodi) {
        lstAltri->addItem(Riassunto(m_xml.Frammento(nodo)));
    }
    if (!m_nodi.empty()) {
        lstAltri->setCurrentRow(std::clamp(scelta, 0, static_cast<int>(m_nodi.size()) - 1));
    }
    MostraScelto();
}

void ListaFrammenti::MostraScelto() {
    const int riga = lstAltri->currentRow();
    const bool scelto = riga >= 0 && riga < static_cast<int>(m_nodi.size());
    txtFrammento->setPlainText(scelto ? m_xml.Frammento(m_nodi.at(static_cast<std::size_t>(riga)))
                                      : QString());
    cmdRimuovi->setEnabled(scelto);
}

void ListaFrammenti::cmdApplica_Click() {
    const int riga = lstAltri->currentRow();
    const bool scelto = riga >= 0 && riga < static_cast<int>(m_nodi.size());
    m_prima();
    try {
        m_xml.SostituisciFrammento(scelto ? m_nodi.at(static_cast<std::size_t>(riga)) : nullptr,
                                   TestoCasella::Grezzo(*txtFrammento), m_controllo);
    } catch (const QzErrore& errore) {
        Dialoghi::Corrente().MessaggioDettagliato(errore.Descrizione(), PulsantiMessaggio::Ok,
                                                  IconaMessaggio::Esclamazione,
                                                  QStringLiteral("Attenzione"), errore.Motivo());
        return;
    }
    m_dopo();
    Aggiorna();
    if (!scelto && !m_nodi.empty()) {
        lstAltri->setCurrentRow(static_cast<int>(m_nodi.size()) - 1);
    }
}

void ListaFrammenti::cmdNuovo_Click() {
    lstAltri->setCurrentRow(-1);
    lstAltri->clearSelection();
    txtFrammento->setPlainText(QString());
    cmdRimuovi->setEnabled(false);
    txtFrammento->setFocus();
}

void ListaFrammenti::cmdRimuovi_Click() {
    const int riga = lstAltri->currentRow();
    if (riga < 0 || riga >= static_cast<int>(m_nodi.size())) {
        return;
    }
    m_prima();
    m_xml.Rimuovi(m_nodi.at(static_cast<std::size_t>(riga)));
    m_dopo();
    Aggiorna();
}
