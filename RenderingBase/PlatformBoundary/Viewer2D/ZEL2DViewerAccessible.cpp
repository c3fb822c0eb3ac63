#include "ZEL2DViewerAccessible.h"
#include "ZEL2DKeyboardTarget.h"
#include "ZEL2DViewer.h"
#include "ZEL2DViewerAccessibleTestSupport.h"
#include "ZEL2DViewerView.h"
#include "ZELDlgUserActionScope.h"

namespace {
ZEL2DAnnouncementObserver observer = nullptr;

QAccessibleInterface* MakeInterface(const QString&, QObject* object)
{
    if (auto* view = dynamic_cast<ZEL2DViewerView*>(object))
        return new ZEL2DViewerAccessible(view);
    return nullptr;
}

ZEL2DAccessibleDescription DescriptionOf(const ZEL2DKeyboardTarget* target)
{
    return target ? target->Describe() : ZEL2DAccessibleDescription();
}
} // namespace

ZEL2DViewerAccessible::ZEL2DViewerAccessible(ZEL2DViewerView* view) : QAccessibleWidget(view, QAccessible::Graphic)
{
}

void ZEL2DViewerAccessible::Install()
{
    static const bool installed = [] {
        QAccessible::installFactory(&MakeInterface);
        return true;
    }();
    (void)installed;
}

void ZEL2DObserveAnnouncements(ZEL2DAnnouncementObserver observe)
{
    observer = observe;
}

void ZEL2DViewerAccessible::Announce(QAccessibleEvent& event)
{
    if (observer)
        observer(event);
    QAccessible::updateAccessibility(&event);
}

ZEL2DKeyboardTarget* ZEL2DViewerAccessible::Target() const
{
    auto* view = dynamic_cast<ZEL2DViewerView*>(widget());
    ZEL2DViewer* viewer = view ? view->GetViewer() : nullptr;
    return viewer ? viewer->GetKeyboardTarget() : nullptr;
}

QAccessible::Role ZEL2DViewerAccessible::role() const
{
    using Role = ZEL2DAccessibleDescription::Role;
    switch (DescriptionOf(Target()).role) {
    case Role::Slider: return QAccessible::Slider;
    case Role::PushButton: return QAccessible::Button;
    case Role::CheckBox: return QAccessible::CheckBox;
    case Role::Dial: return QAccessible::Dial;
    case Role::List: return QAccessible::List;
    case Role::Graphic: break;
    }
    return QAccessible::Graphic;
}

QAccessible::State ZEL2DViewerAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    const ZEL2DAccessibleDescription d = DescriptionOf(Target());
    s.checkable = d.checkable;
    s.checked = d.checkable && d.checked;
    return s;
}

QString ZEL2DViewerAccessible::text(QAccessible::Text t) const
{
    const ZEL2DKeyboardTarget* target = Target();
    if (!target)
        return QAccessibleWidget::text(t);
    const ZEL2DAccessibleDescription d = target->Describe();
    switch (t) {
    case QAccessible::Name:
        return QString::fromStdString(d.name);
    case QAccessible::Value:
        if (!d.valueText.empty())
            return QString::fromStdString(d.valueText);
        return d.hasValue ? QString::number(d.value, 'g', 12) : QString();
    default:
        return QAccessibleWidget::text(t);
    }
}

void* ZEL2DViewerAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface && DescriptionOf(Target()).hasValue)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QVariant ZEL2DViewerAccessible::currentValue() const
{
    return DescriptionOf(Target()).value;
}

QVariant ZEL2DViewerAccessible::maximumValue() const
{
    return DescriptionOf(Target()).maximum;
}

QVariant ZEL2DViewerAccessible::minimumValue() const
{
    return DescriptionOf(Target()).minimum;
}

QVariant ZEL2DViewerAccessible::minimumStepSize() const
{
    return DescriptionOf(Target()).step;
}

ZEL2DKeyEvent::Key ZEL2DViewerAccessible::KeyOf(const QString& name) const
{
    using Key = ZEL2DKeyEvent::Key;
    using Role = ZEL2DAccessibleDescription::Role;
    auto* view = dynamic_cast<ZEL2DViewerView*>(widget());
    const ZEL2DViewer* viewer = view ? view->GetViewer() : nullptr;
    const ZEL2DKeyboardTarget* target = viewer ? viewer->GetKeyboardTarget() : nullptr;
    if (!target || !viewer->AcceptsUserInput())
        return Key::Other;
    const ZEL2DAccessibleDescription d = target->Describe();
    const bool increase = name == QAccessibleActionInterface::increaseAction();
    const bool decrease = name == QAccessibleActionInterface::decreaseAction();
    switch (d.role) {
    case Role::PushButton:
        return name == QAccessibleActionInterface::pressAction() ? Key::Space : Key::Other;
    case Role::CheckBox:
        return name == QAccessibleActionInterface::toggleAction() ? Key::Space : Key::Other;
    case Role::Slider:
        return increase ? Key::Right : decrease ? Key::Left : Key::Other;
    case Role::Dial:
        return increase ? Key::Up : decrease ? Key::Down : Key::Other;
    case Role::List:
    case Role::Graphic:
        break;
    }
    return Key::Other;
}

QStringList ZEL2DViewerAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    for (const QString& name : {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction(),
                                QAccessibleActionInterface::increaseAction(),
                                QAccessibleActionInterface::decreaseAction()})
        if (KeyOf(name) != ZEL2DKeyEvent::Key::Other)
            names << name;
    return names;
}

QStringList ZEL2DViewerAccessible::keyBindingsForAction(const QString& name) const
{
    switch (KeyOf(name)) {
    case ZEL2DKeyEvent::Key::Space: return {QStringLiteral("Space")};
    case ZEL2DKeyEvent::Key::Right: return {QStringLiteral("Right")};
    case ZEL2DKeyEvent::Key::Left: return {QStringLiteral("Left")};
    case ZEL2DKeyEvent::Key::Up: return {QStringLiteral("Up")};
    case ZEL2DKeyEvent::Key::Down: return {QStringLiteral("Down")};
    default: return QAccessibleWidget::keyBindingsForAction(name);
    }
}

void ZEL2DViewerAccessible::doAction(const QString& name)
{
    const ZEL2DKeyEvent::Key key = KeyOf(name);
    if (key == ZEL2DKeyEvent::Key::Other) {
        QAccessibleWidget::doAction(name);
        return;
    }
    auto* view = dynamic_cast<ZEL2DViewerView*>(widget());
    ZEL2DViewer* viewer = view ? view->GetViewer() : nullptr;
    if (!viewer)
        return;
    // The control may destroy itself, its viewer and this interface's widget from a
    // listener: nothing of them is touched after the key.
    ZEL2DKeyEvent event;
    event.key = key;
    ZELDlgUserActionScope scope;
    viewer->DispatchKey(event);
}
