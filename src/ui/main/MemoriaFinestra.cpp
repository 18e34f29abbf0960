// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/MemoriaFinestra.h"

#include "platform/ChiaviImpostazioni.h"
#include "platform/ImpostazioniUtente.h"
#include "ui/Twips.h"
#include "util/QzErrore.h"

#include <QEvent>
#include <QMainWindow>

#include <algorithm>

namespace {
constexpr int Margine = 100; // twips

// The room the client area's controls take, counted from its top-left corner.
QSize SpazioControlli(const QWidget& cliente) {
    QRect tutto;
    for (const QWidget* controllo : cliente.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The frame and the grid follow the window; what they hold is placed by their left edge
        // and the buttons beside them.
        if (controllo->isHidden() || controllo->objectName() == QLatin1String("fraDati") ||
            controllo->objectName() == QLatin1String("Griglia")) {
            continue;
        }
        // A panel that follows the grid's height needs the room of what it holds.
        const QRect dentro = controllo->childrenRect();
        tutto =
            tutto.united(dentro.isEmpty() ? controllo->geometry()
                                          : QRect(controllo->pos(),
                                                  QSize(controllo->width(), dentro.bottom() + 1)));
    }
    const int margine = Twips::InPixel(Margine);
    return QSize(tutto.right() + 1 + margine, tutto.bottom() + 1 + margine);
}
} // namespace

MemoriaFinestra::MemoriaFinestra(QMainWindow& finestra) : QObject(&finestra), m_finestra(finestra) {
    if (QWidget* cliente = m_finestra.centralWidget()) {
        cliente->setMinimumSize(SpazioControlli(*cliente));
    }
    Ripristina();
    m_finestra.installEventFilter(this);
}

void MemoriaFinestra::Ripristina() {
    using namespace ChiaviImpostazioni;
    const QByteArray geometria = QByteArray::fromBase64(
        ImpostazioniUtente::LeggiImpostazione(SezioneFinestra(), ChiaveGeometria()).toLatin1());
    if (!geometria.isEmpty()) {
        m_finestra.restoreGeometry(geometria);
    }
    const QByteArray stato = QByteArray::fromBase64(
        ImpostazioniUtente::LeggiImpostazione(SezioneFinestra(), ChiaveStato()).toLatin1());
    if (!stato.isEmpty()) {
        m_finestra.restoreState(stato);
    }
}

void MemoriaFinestra::Salva() const {
    using namespace ChiaviImpostazioni;
    try {
        ImpostazioniUtente::SalvaImpostazione(
            SezioneFinestra(), ChiaveGeometria(),
            QString::fromLatin1(m_finestra.saveGeometry().toBase64()));
        ImpostazioniUtente::SalvaImpostazione(
            SezioneFinestra(), ChiaveStato(),
            QString::fromLatin1(m_finestra.saveState().toBase64()));
    } catch (const QzErrore&) {
        // A store that cannot be written loses only the window's place: ignored.
    }
}

bool MemoriaFinestra::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == &m_finestra && evento->type() == QEvent::Hide) {
        Salva();
    }
    return QObject::eventFilter(oggetto, evento);
}
