/*
 * Gives accessibility clients such as screen readers an interface to radio buttons whose
 * auto-exclusivity is off. Install registers a factory with QAccessible, which calls it when an
 * interface is needed; that interface reads state and text from the live widget and turns toggle
 * and press actions into clicks.
 */
#include "ZELDlgRadioButtonAccessible.h"

#include <QRadioButton>

namespace {
QAccessibleInterface* MakeInterface(const QString& className, QObject* object)
{
    auto* radio = qobject_cast<QRadioButton*>(object);
    // Null leaves the object to Qt's other factories, so ordinary auto-exclusive radio buttons
    // keep their standard interface.
    if (radio && className == QLatin1String("QRadioButton") && !radio->autoExclusive())
        return new ZELDlgRadioButtonAccessible(radio);
    return nullptr;
}
} // namespace

ZELDlgRadioButtonAccessible::ZELDlgRadioButtonAccessible(QRadioButton* radio)
    : QAccessibleWidget(radio, QAccessible::RadioButton)
{
}

void ZELDlgRadioButtonAccessible::Install()
{
    // The static's initialiser runs once, so the factory is registered once however many buttons
    // are made.
    static const bool installed = [] {
        QAccessible::installFactory(&MakeInterface);
        return true;
    }();
    (void)installed;
}

QRadioButton* ZELDlgRadioButtonAccessible::Radio() const
{
    return static_cast<QRadioButton*>(widget());
}

QAccessible::State ZELDlgRadioButtonAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = Radio()->isChecked();
    return s;
}

QString ZELDlgRadioButtonAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        // The text as shown: a mnemonic's marker is not read.
        QString name = Radio()->text();
        // A double ampersand is parked as \x01 while single markers are removed, then becomes one
        // ampersand: "&Cut && Paste" reads "Cut & Paste".
        name.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&'));
        name.replace(QLatin1Char('\x01'), QLatin1Char('&'));
        if (!name.isEmpty())
            return name;
    }
    return QAccessibleWidget::text(t);
}

QStringList ZELDlgRadioButtonAccessible::actionNames() const
{
    QStringList names;
    if (widget()->isEnabled())
        names << toggleAction();
    return names + QAccessibleWidget::actionNames();
}

void ZELDlgRadioButtonAccessible::doAction(const QString& name)
{
    if (name == toggleAction() || name == pressAction()) {
        // As a click: the button's own click path (the modify notification, the siblings).
        if (widget()->isEnabled())
            Radio()->click();
        return;
    }
    QAccessibleWidget::doAction(name);
}
