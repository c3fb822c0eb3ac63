#pragma once
// What assistive technology sees of a 2D viewer's widget: the drawn control that listens
// on the viewer (ZEL2DKeyboardTarget), with its role, name, value and range, and its
// states (checked from the control; focused, focusable, disabled, invisible from Qt). A
// viewer without such a control is a plain graphic.
//
// Qt makes one interface per widget (Install registers the factory, once) and drops it
// when the widget is destroyed; the interface reads the viewer through the widget, which
// forgets its viewer when the viewer goes, so it never reads a control that is gone.
#include "ZELViewer2D_export.h"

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

    QVariant currentValue() const override;
    // Values are the control's to set, through its own keys: refused here.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    ZEL2DKeyboardTarget* Target() const;
};
