// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/AvvisoFileCambiato.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace {

// Read as an alert, as other programs' bars of this kind are, not as a toolbar.
QAccessibleInterface* Accessibile(const QString& classe, QObject* oggetto) {
    if (classe == QLatin1String("AvvisoFileCambiato") && oggetto != nullptr &&
        oggetto->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(oggetto), QAccessible::AlertMessage);
    }
    return nullptr;
}

} // namespace

AvvisoFileCambiato::AvvisoFileCambiato(QWidget* parent)
    : QToolBar(parent), m_testo(new QLabel(this)),
      m_ricarica(new QPushButton(QStringLiteral("&Ricarica"), this)),
      m_ignora(new QPushButton(QStringLiteral("&Ignora"), this)) {
    static const bool installata = [] {
        QAccessible::installFactory(Accessibile);
        return true;
    }();
    static_cast<void>(installata);

    setObjectName(QStringLiteral("AvvisoFileCambiato"));
    setMovable(false);
    setFloatable(false);
    setAutoFillBackground(true);
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::Window, tavolozza.color(QPalette::ToolTipBase));
    tavolozza.setColor(QPalette::WindowText, tavolozza.color(QPalette::ToolTipText));
    setPalette(tavolozza);

    m_testo->setObjectName(QStringLiteral("lblFileCambiato"));
    m_testo->setTextFormat(Qt::PlainText);
    m_testo->setContentsMargins(6, 0, 12, 0);
    m_testo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_ricarica->setObjectName(QStringLiteral("cmdRicarica"));
    m_ricarica->setToolTip(QStringLiteral("Legge di nuovo il file come è ora sul disco"));
    m_ignora->setObjectName(QStringLiteral("cmdIgnora"));
    m_ignora->setToolTip(QStringLiteral("Chiude l'avviso e lascia il documento com'è"));
    addWidget(m_testo);
    m_azioneRicarica = addWidget(m_ricarica);
    addWidget(m_ignora);

    connect(m_ricarica, &QPushButton::clicked, this, [this] {
        hide();
        emit RicaricaRichiesta();
    });
    connect(m_ignora, &QPushButton::clicked, this, &QWidget::hide);
    hide();
}

void AvvisoFileCambiato::MostraCambiato(const QString& percorso) {
    Mostra(QStringLiteral("Il file è stato modificato sul disco da un altro programma o da "
                          "un'altra finestra."),
           percorso, true);
}

void AvvisoFileCambiato::MostraMancante(const QString& percorso) {
    Mostra(QStringLiteral("Il file non esiste più sul disco: è stato eliminato o spostato da un "
                          "altro programma."),
           percorso, false);
}

bool AvvisoFileCambiato::RicaricaOfferta() const {
    return m_azioneRicarica->isVisible();
}

void AvvisoFileCambiato::Mostra(const QString& testo, const QString& percorso, bool ricaricabile) {
    const bool giaMostrato = !isHidden() && m_testo->text() == testo;
    m_testo->setText(testo);
    m_testo->setToolTip(percorso);
    setAccessibleName(testo);
    setAccessibleDescription(percorso);
    m_azioneRicarica->setVisible(ricaricabile);
    if (giaMostrato) {
        return;
    }
    show();
    QAccessibleEvent avviso(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&avviso);
}
