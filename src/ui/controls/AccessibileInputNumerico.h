// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

class QZInputNumerico;

// What screen readers see of a QZInputNumerico: one spin box named by its label, with its
// value and range, the text of its field, and its two step buttons as children that can be
// pressed, as Qt's own spin boxes show themselves.
class AccessibileInputNumerico : public QAccessibleWidget,
                                 public QAccessibleValueInterface,
                                 public QAccessibleTextInterface {
public:
    explicit AccessibileInputNumerico(QZInputNumerico* controllo);

    // Makes Qt build this interface for every QZInputNumerico; once is enough.
    static void Registra();

    void* interface_cast(QAccessible::InterfaceType tipo) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text tipo) const override;
    int childCount() const override;
    QAccessibleInterface* child(int indice) const override;
    int indexOfChild(const QAccessibleInterface* figlio) const override;

    QStringList actionNames() const override;
    void doAction(const QString& azione) override;
    QStringList keyBindingsForAction(const QString& azione) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& valore) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    // The field's text, as the field's own interface gives it.
    void addSelection(int inizio, int fine) override;
    QString attributes(int posizione, int* inizio, int* fine) const override;
    int cursorPosition() const override;
    QRect characterRect(int posizione) const override;
    int selectionCount() const override;
    int offsetAtPoint(const QPoint& punto) const override;
    void selection(int indice, int* inizio, int* fine) const override;
    QString text(int inizio, int fine) const override;
    QString textBeforeOffset(int posizione, QAccessible::TextBoundaryType tipo, int* inizio,
                             int* fine) const override;
    QString textAfterOffset(int posizione, QAccessible::TextBoundaryType tipo, int* inizio,
                            int* fine) const override;
    QString textAtOffset(int posizione, QAccessible::TextBoundaryType tipo, int* inizio,
                         int* fine) const override;
    void removeSelection(int indice) override;
    void setCursorPosition(int posizione) override;
    void setSelection(int indice, int inizio, int fine) override;
    int characterCount() const override;
    void scrollToSubstring(int inizio, int fine) override;

private:
    QZInputNumerico* Controllo() const;
    QAccessibleInterface* Campo() const;
    QAccessibleTextInterface* TestoCampo() const;
    QList<QWidget*> Pulsanti() const;
};
