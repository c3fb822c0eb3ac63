#pragma once
// What assistive technology sees of a spinner's widget: one spin box, as Qt shows its own,
// named after the spinner (its accessible name, its title, a label whose buddy it is, else
// the title or the tip of the composite that holds it), with its value and range (in the
// spinner's base unit), the text of its field (with the unit, as the user reads it), and
// the actions "Increase" and "Decrease" that the arrows take when pressed. The field itself
// is no object of its own (Qt's rule for a spin box's field), so the name, the text and the
// focus are all the spin box's. The arrows are drawn by the widget, not buttons of their
// own, so these actions are where a screen reader finds them; an action is listed only while
// its arrow takes presses (the spinner sensitive, the arrow's own sensitivity on).
//
// Qt makes one interface per widget (Install registers the factory, once) and drops it
// when the widget is destroyed; the interface reaches the spinner through the widget,
// which forgets its spinner when the spinner goes.
#include "ZELDialog_export.h"

#include <QAccessibleWidget>

class ZELDlgSpinner;
class ZELDlgSpinnerView;

class ZELDIALOG_EXPORT ZELDlgSpinnerAccessible : public QAccessibleWidget,
                                                 public QAccessibleValueInterface,
                                                 public QAccessibleTextInterface
{
public:
    explicit ZELDlgSpinnerAccessible(ZELDlgSpinnerView* view);

    // Registers the factory of these interfaces with Qt (once; later calls do nothing).
    static void Install();
    // The field of `view` took (`in`) or lost the focus: told as the spin box's.
    static void AnnounceFocus(ZELDlgSpinnerView* view, bool in);

    QAccessible::Role role() const override { return QAccessible::SpinBox; }
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void* interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    // Values are typed or stepped by the user: refused here (the actions step).
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    // The field's text, read only.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override;
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    QStringList actionNames() const override;
    QString localizedActionDescription(const QString& name) const override;
    QStringList keyBindingsForAction(const QString& name) const override;
    void doAction(const QString& name) override;

private:
    ZELDlgSpinner* Spinner() const;
    QString FieldText() const;
    // +1 for "Increase", -1 for "Decrease", 0 for any other name.
    static int DirectionOf(const QString& name);
    bool Takes(int direction) const;
};
