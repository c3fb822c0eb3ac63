#pragma once
// What assistive technology sees of a radio button's widget: a radio button, checked or
// not, named after its text, with the action "Toggle" that a click takes. Qt reads a radio
// button that leaves its group to the program (not auto-exclusive, as ZELDlgRadioButton's)
// as a check box; this interface says what it is.
//
// Qt makes one interface per widget (Install registers the factory, once) and drops it
// when the widget is destroyed.
#include "ZELDialog_export.h"

#include <QAccessibleWidget>

class QRadioButton;

class ZELDIALOG_EXPORT ZELDlgRadioButtonAccessible : public QAccessibleWidget
{
public:
    explicit ZELDlgRadioButtonAccessible(QRadioButton* radio);

    // Registers the factory of these interfaces with Qt (once; later calls do nothing).
    static void Install();

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& name) override;

private:
    QRadioButton* Radio() const;
};
