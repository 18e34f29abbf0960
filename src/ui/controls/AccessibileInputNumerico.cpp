// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/AccessibileInputNumerico.h"

#include "ui/controls/PulsantiScorrimento.h"
#include "ui/controls/QZInputNumerico.h"
#include "util/QzErrore.h"

#include <QLineEdit>
#include <QToolButton>

namespace {
// Gives assistive tools one accessible object for a control made of a line edit and step buttons.
// Qt calls the factory with a class name and gets a new interface for a match, or null so that it
// can try elsewhere. The interface keeps no copy of value or text: value, range and steps go to
// the control, text calls go to the inner field's own interface, and children come from the button
// list. Registra has to run before Qt first asks about such a control, or a base class's interface
// answers for it.
QAccessibleInterface* Fabbrica(const QString& classe, QObject* oggetto) {
    if (classe == QLatin1String("QZInputNumerico")) {
        return new AccessibileInputNumerico(static_cast<QZInputNumerico*>(oggetto));
    }
    return nullptr;
}
} // namespace

AccessibileInputNumerico::AccessibileInputNumerico(QZInputNumerico* controllo)
    : QAccessibleWidget(controllo, QAccessible::SpinBox) {}

void AccessibileInputNumerico::Registra() {
    // A function's static is initialised once, so later calls install nothing more; the lambda
    // returns a value just to give the static something to hold.
    static const bool registrata = [] {
        QAccessible::installFactory(Fabbrica);
        return true;
    }();
    Q_UNUSED(registrata);
}

// The cast holds because the constructor accepts nothing but a QZInputNumerico.
QZInputNumerico* AccessibileInputNumerico::Controllo() const {
    return static_cast<QZInputNumerico*>(widget());
}

// Asked for anew at each call. Qt owns the interface it returns, so it must not be deleted here.
QAccessibleInterface* AccessibileInputNumerico::Campo() const {
    return QAccessible::queryAccessibleInterface(Controllo()->txtnumero);
}

// Needs the field to be a widget whose interface offers text, as Qt's line edit does.
QAccessibleTextInterface* AccessibileInputNumerico::TestoCampo() const {
    return Campo()->textInterface();
}

// The position in this list is the child index. childCount, child and indexOfChild all use it, so
// they agree with one another.
QList<QWidget*> AccessibileInputNumerico::Pulsanti() const {
    QList<QWidget*> pulsanti;
    for (QToolButton* pulsante : Controllo()->UPNum->findChildren<QToolButton*>()) {
        pulsanti.append(pulsante);
    }
    return pulsanti;
}

// With several base classes, each cast moves the pointer to the right base part; a plain this,
// returned as void*, would be read as the wrong type. Other interfaces, such as the one for
// actions, come from the base class.
void* AccessibileInputNumerico::interface_cast(QAccessible::InterfaceType tipo) {
    switch (tipo) {
    case QAccessible::ValueInterface:
        return static_cast<QAccessibleValueInterface*>(this);
    case QAccessible::TextInterface:
        return static_cast<QAccessibleTextInterface*>(this);
    default:
        return QAccessibleWidget::interface_cast(tipo);
    }
}

QAccessible::State AccessibileInputNumerico::state() const {
    QAccessible::State stato = QAccessibleWidget::state();
    // Read at each query, so a change of lock shows at once; editable is always the opposite of
    // readOnly.
    stato.readOnly = Controllo()->Locked();
    stato.editable = !stato.readOnly;
    return stato;
}

// Only the value is answered here; the name and the other texts come from the base class, which
// can take the name from a label's buddy.
QString AccessibileInputNumerico::text(QAccessible::Text tipo) const {
    if (tipo == QAccessible::Value) {
        return Controllo()->Text();
    }
    return QAccessibleWidget::text(tipo);
}

int AccessibileInputNumerico::childCount() const {
    return static_cast<int>(Pulsanti().size());
}

QAccessibleInterface* AccessibileInputNumerico::child(int indice) const {
    const QList<QWidget*> pulsanti = Pulsanti();
    if (indice < 0 || indice >= pulsanti.size()) {
        return nullptr;
    }
    return QAccessible::queryAccessibleInterface(pulsanti.at(indice));
}

int AccessibileInputNumerico::indexOfChild(const QAccessibleInterface* figlio) const {
    if (figlio == nullptr) {
        return -1;
    }
    // An object that is no widget casts to null, which is not in the list, so it gives -1 just as
    // a stranger widget does.
    return static_cast<int>(Pulsanti().indexOf(qobject_cast<QWidget*>(figlio->object())));
}

QStringList AccessibileInputNumerico::actionNames() const {
    return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
}

// Takes the same names that actionNames offers: increase is one step up, decrease one step down,
// and the rest goes to the base class.
void AccessibileInputNumerico::doAction(const QString& azione) {
    if (azione == increaseAction()) {
        Controllo()->Passo(1);
    } else if (azione == decreaseAction()) {
        Controllo()->Passo(-1);
    } else {
        QAccessibleWidget::doAction(azione);
    }
}

// Only tells the user which keys to press; it binds none.
QStringList AccessibileInputNumerico::keyBindingsForAction(const QString& azione) const {
    if (azione == increaseAction()) {
        return {QStringLiteral("Up")};
    }
    if (azione == decreaseAction()) {
        return {QStringLiteral("Down")};
    }
    return QAccessibleWidget::keyBindingsForAction(azione);
}

QVariant AccessibileInputNumerico::currentValue() const {
    return Controllo()->Valore();
}

// A variant that is no number converts to 0, and 0 is then the value the control is asked to take.
// The catch keeps a refusal from travelling up into Qt's code as an exception.
void AccessibileInputNumerico::setCurrentValue(const QVariant& valore) {
    try {
        Controllo()->ImpostaValore(valore.toDouble());
    } catch (const QzErrore&) {
        // A value out of range is refused, as the control's writer refuses it.
    }
}

QVariant AccessibileInputNumerico::maximumValue() const {
    return Controllo()->Massimo();
}

QVariant AccessibileInputNumerico::minimumValue() const {
    return Controllo()->Minimo();
}

QVariant AccessibileInputNumerico::minimumStepSize() const {
    return Controllo()->Incremento();
}

// From here on the calls go straight to the field. Offsets need no shift, because the control's
// text is the field's text.
void AccessibileInputNumerico::addSelection(int inizio, int fine) {
    TestoCampo()->addSelection(inizio, fine);
}

QString AccessibileInputNumerico::attributes(int posizione, int* inizio, int* fine) const {
    return TestoCampo()->attributes(posizione, inizio, fine);
}

int AccessibileInputNumerico::cursorPosition() const {
    return TestoCampo()->cursorPosition();
}

// Accessibility rectangles and points are in screen coordinates, so nothing is translated between
// field and control.
QRect AccessibileInputNumerico::characterRect(int posizione) const {
    return TestoCampo()->characterRect(posizione);
}

// A line edit has one selection at most, so this is 0 or 1 and the only useful index is 0.
int AccessibileInputNumerico::selectionCount() const {
    return TestoCampo()->selectionCount();
}

int AccessibileInputNumerico::offsetAtPoint(const QPoint& punto) const {
    return TestoCampo()->offsetAtPoint(punto);
}

void AccessibileInputNumerico::selection(int indice, int* inizio, int* fine) const {
    TestoCampo()->selection(indice, inizio, fine);
}

// The end is exclusive: for "125", text(0, 2) gives "12".
QString AccessibileInputNumerico::text(int inizio, int fine) const {
    return TestoCampo()->text(inizio, fine);
}

// inizio and fine are results, the bounds of the piece returned. With "125", offset 1 and
// character boundaries, the piece before is "1", the one at the offset "2" and the one after "5".
QString AccessibileInputNumerico::textBeforeOffset(int posizione,
                                                   QAccessible::TextBoundaryType tipo, int* inizio,
                                                   int* fine) const {
    return TestoCampo()->textBeforeOffset(posizione, tipo, inizio, fine);
}

QString AccessibileInputNumerico::textAfterOffset(int posizione, QAccessible::TextBoundaryType tipo,
                                                  int* inizio, int* fine) const {
    return TestoCampo()->textAfterOffset(posizione, tipo, inizio, fine);
}

QString AccessibileInputNumerico::textAtOffset(int posizione, QAccessible::TextBoundaryType tipo,
                                               int* inizio, int* fine) const {
    return TestoCampo()->textAtOffset(posizione, tipo, inizio, fine);
}

void AccessibileInputNumerico::removeSelection(int indice) {
    TestoCampo()->removeSelection(indice);
}

void AccessibileInputNumerico::setCursorPosition(int posizione) {
    TestoCampo()->setCursorPosition(posizione);
}

void AccessibileInputNumerico::setSelection(int indice, int inizio, int fine) {
    TestoCampo()->setSelection(indice, inizio, fine);
}

// Also the last valid cursor position: 3 for "125", just after the 5.
int AccessibileInputNumerico::characterCount() const {
    return TestoCampo()->characterCount();
}

void AccessibileInputNumerico::scrollToSubstring(int inizio, int fine) {
    TestoCampo()->scrollToSubstring(inizio, fine);
}
