// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/elements/CampiElementi.h"

#include "ui/elements/SceltaValori.h"
#include "ui/elements/TabellaTag.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

QLineEdit* CampiElementi::Riga(QWidget* parent, const char* nome) {
    auto* campo = new QLineEdit(parent);
    campo->setObjectName(QLatin1String(nome));
    return campo;
}

QComboBox* CampiElementi::Scelta(QWidget* parent, const char* nome, const QStringList& valori) {
    auto* scelta = new QComboBox(parent);
    scelta->setObjectName(QLatin1String(nome));
    scelta->setEditable(true);
    scelta->setInsertPolicy(QComboBox::NoInsert);
    scelta->addItems(valori);
    return scelta;
}

SceltaValori* CampiElementi::SiNo(QWidget* parent, const char* nome, const char* si,
                                  const char* no) {
    return new SceltaValori(parent, nome, {{"Sì", si}, {"No", no}});
}

QWidget* CampiElementi::Persone(QWidget* parent, TabellaTag*& tabella, const QString& nota) {
    auto* scheda = new QWidget(parent);
    tabella = new TabellaTag(QStringLiteral("Persone (podcast:person):"),
                             {QStringLiteral("Nome"), QStringLiteral("Ruolo"),
                              QStringLiteral("Gruppo"), QStringLiteral("Immagine (indirizzo)"),
                              QStringLiteral("Pagina (indirizzo)")},
                             "grdPersone", "Persona", scheda);
    auto* lblNota = new QLabel(nota + QStringLiteral(" Ruolo e gruppo vengono dalla tassonomia "
                                                     "dei podcast (per esempio host, guest, "
                                                     "producer; cast, writing, audio post-"
                                                     "production): vuoti valgono host e cast."),
                               scheda);
    lblNota->setWordWrap(true);
    auto* colonna = new QVBoxLayout(scheda);
    colonna->addWidget(tabella);
    colonna->addWidget(lblNota);
    return scheda;
}

void CampiElementi::Completa(QDialog& dialogo, QTabWidget* schede,
                             const std::function<void()>& salva) {
    auto* cmdSalva = new QPushButton(QStringLiteral("Salva"), &dialogo);
    cmdSalva->setObjectName(QStringLiteral("cmdSalva"));
    auto* cmdAnnulla = new QPushButton(QStringLiteral("Annulla"), &dialogo);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    // Enter in a field is Salva, on a button with the focus that button; Esc is Annulla
    // (QDialog's reject).
    cmdSalva->setDefault(true);
    QObject::connect(cmdSalva, &QPushButton::clicked, &dialogo, salva);
    QObject::connect(cmdAnnulla, &QPushButton::clicked, &dialogo, &QDialog::reject);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(cmdSalva);
    pulsanti->addWidget(cmdAnnulla);
    auto* colonna = new QVBoxLayout(&dialogo);
    colonna->addWidget(schede);
    colonna->addLayout(pulsanti);
}
