// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/OrtografiaRiga.h"

#include "platform/ControlloOrtografico.h"
#include "ui/controls/EvidenziatoreOrtografico.h"
#include "ui/controls/OrtografiaTesto.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTextCharFormat>
#include <QTimer>

// Underlines misspelt words in a one-line field by sending it an input method event that carries
// formats but no text. A burst of text changes leads to one check, run from the event loop. The
// event filter watches real compositions, which suspend the checks, and replaces the context menu
// with one that also takes spelling entries.
OrtografiaRiga::OrtografiaRiga(QLineEdit* campo) : QObject(campo), m_campo(campo) {
    campo->installEventFilter(this);
    // After the change is complete: the field is still inside its own edit when it signals.
    connect(campo, &QLineEdit::textChanged, this, [this] {
        if (!m_attesa) {
            m_attesa = true;
            QTimer::singleShot(0, this, [this] {
                m_attesa = false;
                Riguarda();
            });
        }
    });
    Riguarda();
}

void OrtografiaRiga::Riguarda() {
    // During a composition, an event with no preedit text would wipe out what the user is
    // composing.
    if (m_componendo || m_campo->isReadOnly() || m_campo->echoMode() != QLineEdit::Normal) {
        return;
    }
    const ControlloOrtografico* controllo = OrtografiaTesto::Controllo();
    // A field with nothing to underline or to clear is left alone.
    if (controllo == nullptr && !m_sottolineata) {
        return;
    }
    const auto parole = EvidenziatoreOrtografico::Parole(m_campo->text());
    if (parole.isEmpty() && !m_sottolineata) {
        return;
    }
    QTextCharFormat errata;
    errata.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    errata.setUnderlineColor(Qt::red);
    // The starts count from the cursor, as for a composition.
    const int cursore = m_campo->cursorPosition();
    QList<QInputMethodEvent::Attribute> formati;
    // In "il gatttto" with the cursor at 10, the second word starts at 3, so its format starts at
    // -7 with length 7. Without a dictionary the list stays empty, and sending it clears the old
    // lines.
    for (const auto& [inizio, parola] : parole) {
        if (controllo != nullptr && !controllo->Corretta(parola)) {
            formati.append(QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat,
                                                        static_cast<int>(inizio) - cursore,
                                                        static_cast<int>(parola.size()), errata));
        }
    }
    if (formati.isEmpty() && !m_sottolineata) {
        return;
    }
    m_sottolineata = !formati.isEmpty();
    QInputMethodEvent formato(QString(), formati);
    // Tells eventFilter that this event is no composition by the user. sendEvent returns after
    // delivery, so both the flag and the local event last long enough.
    const QScopedValueRollback inviando(m_inviando, true);
    QCoreApplication::sendEvent(m_campo, &formato);
}

bool OrtografiaRiga::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto != m_campo) {
        return QObject::eventFilter(oggetto, evento);
    }
    if (evento->type() == QEvent::InputMethod && !m_inviando) {
        const bool prima = m_componendo;
        m_componendo = !static_cast<QInputMethodEvent*>(evento)->preeditString().isEmpty();
        // Only the step from some preedit text to none ends a composition. The check is put off
        // because the filter runs before the field has taken in the final text.
        if (prima && !m_componendo) {
            QTimer::singleShot(0, this, &OrtografiaRiga::Riguarda);
        }
    } else if (evento->type() == QEvent::ContextMenu) {
        const auto* richiesta = static_cast<QContextMenuEvent*>(evento);
        MostraMenu(richiesta->pos(), richiesta->globalPos());
        // Stops the event here, or the field would open its own menu as well.
        return true;
    }
    return QObject::eventFilter(oggetto, evento);
}

void OrtografiaRiga::MostraMenu(const QPoint& posizione, const QPoint& globale) {
    std::unique_ptr<QMenu> menu(m_campo->createStandardContextMenu());
    int inizio = 0;
    const QString parola =
        OrtografiaTesto::ParolaIn(m_campo->text(), m_campo->cursorPositionAt(posizione), &inizio);
    // The callback does nothing if the field is gone, as the QPointer is then null.
    QPointer<QLineEdit> campo(m_campo);
    OrtografiaTesto::AggiungiVoci(*menu, parola, [campo, inizio, parola](const QString& con) {
        if (campo) {
            // Through the field's own editing, so that its undo takes the change back.
            campo->setSelection(inizio, static_cast<int>(parola.size()));
            campo->insert(con);
        }
    });
    // Blocks until the menu closes, so the unique_ptr frees it only afterwards.
    menu->exec(globale);
}
