#include "ui/elements/CampiElementi.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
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

void CampiElementi::Completa(QDialog& dialogo, QTabWidget* schede,
                             const std::function<void()>& salva) {
    auto* pulsanti = new QDialogButtonBox(&dialogo);
    auto* cmdSalva = pulsanti->addButton(QStringLiteral("Salva"), QDialogButtonBox::AcceptRole);
    cmdSalva->setObjectName(QStringLiteral("cmdSalva"));
    auto* cmdAnnulla = pulsanti->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    // Enter in a field saves nothing by itself; Esc is Annulla.
    cmdSalva->setAutoDefault(false);
    cmdAnnulla->setAutoDefault(false);
    QObject::connect(cmdSalva, &QPushButton::clicked, &dialogo, salva);
    QObject::connect(cmdAnnulla, &QPushButton::clicked, &dialogo, &QDialog::reject);
    auto* colonna = new QVBoxLayout(&dialogo);
    colonna->addWidget(schede);
    colonna->addWidget(pulsanti);
}
