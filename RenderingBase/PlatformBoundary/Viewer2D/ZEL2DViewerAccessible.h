#pragma once
// What assistive technology sees of a 2D viewer's widget: the drawn control that listens
// on the viewer (ZEL2DKeyboardTarget), with its role, name, value and range, and its
// states (checked from the control; focused, focusable, disabled, invisible from Qt). A
// viewer without such a control is a plain graphic.
//
// Its actions are the control's keys: "Press" on a push button and "Toggle" on a check
// button are Space, "Increase" and "Decrease" on a slider Right and Left, on a dial Up and
// Down; each goes to the control as that key press would (the same notifications), and
// is offered only while the control takes input.
//
// Qt makes one interface per widget (Install registers the factory, once) and drops it
// when the widget is destroyed; the interface reads the viewer through the widget, which
// forgets its viewer when the viewer goes, so it never reads a control that is gone.
#include "ZELViewer2D_export.h"

#include "ZEL2DKeyEvent.h"

#include <QAccessibleWidget>

class ZEL2DKeyboardTarget;
class ZEL2DViewerView;

class ZELVIEWER2D_EXPORT ZEL2DViewerAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit ZEL2DViewerAccessible(ZEL2DViewerView* view);

    // Registers the factory of these interfaces with Qt (once; later calls do nothing).
    static void Install();
    // Hands a change to assistive technology (Qt drops it while none is active).
    static void Announce(QAccessibleEvent& event);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    QStringList keyBindingsForAction(const QString& name) const override;
    void doAction(const QString& name) override;

    QVariant currentValue() const override;
    // Values are the control's to set, through its own keys: refused here.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    ZEL2DKeyboardTarget* Target() const;
    // The key that the action `name` stands for, Other for none.
    ZEL2DKeyEvent::Key KeyOf(const QString& name) const;
};
