#include "ZELDlgSpinnerAccessible.h"
#include "ZELDlgSpinner.h"
#include "ZELDlgSpinnerView.h"
#include "ZELDlgUserActionScope.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

namespace {
QAccessibleInterface* MakeInterface(const QString&, QObject* object)
{
    if (auto* view = dynamic_cast<ZELDlgSpinnerView*>(object))
        return new ZELDlgSpinnerAccessible(view);
    return nullptr;
}
} // namespace

ZELDlgSpinnerAccessible::ZELDlgSpinnerAccessible(ZELDlgSpinnerView* view) : QAccessibleWidget(view, QAccessible::SpinBox)
{
}

void ZELDlgSpinnerAccessible::Install()
{
    static const bool installed = [] {
        QAccessible::installFactory(&MakeInterface);
        return true;
    }();
    (void)installed;
}

ZELDlgSpinner* ZELDlgSpinnerAccessible::Spinner() const
{
    auto* view = dynamic_cast<ZELDlgSpinnerView*>(widget());
    return view ? view->GetHost() : nullptr;
}

int ZELDlgSpinnerAccessible::DirectionOf(const QString& name)
{
    if (name == QAccessibleActionInterface::increaseAction())
        return 1;
    if (name == QAccessibleActionInterface::decreaseAction())
        return -1;
    return 0;
}

bool ZELDlgSpinnerAccessible::Takes(int direction) const
{
    const ZELDlgSpinner* spinner = Spinner();
    if (!spinner || !direction || !spinner->AcceptsUserInput())
        return false;
    return (direction > 0 ? spinner->GetButtonUpSensitivity() : spinner->GetButtonDownSensitivity()) == ZELDlgEnable;
}

QStringList ZELDlgSpinnerAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    // The focus goes to the field (the widget around it takes none).
    const ZELDlgSpinner* spinner = Spinner();
    if (spinner && spinner->AcceptsUserInput() && spinner->GetLineEdit()->isEnabled() &&
        !names.contains(setFocusAction()))
        names << setFocusAction();
    if (Takes(1))
        names << QAccessibleActionInterface::increaseAction();
    if (Takes(-1))
        names << QAccessibleActionInterface::decreaseAction();
    return names;
}

QString ZELDlgSpinnerAccessible::localizedActionDescription(const QString& name) const
{
    switch (DirectionOf(name)) {
    case 1:
        return QStringLiteral("Steps the value up, as the up arrow does");
    case -1:
        return QStringLiteral("Steps the value down, as the down arrow does");
    default:
        return QAccessibleWidget::localizedActionDescription(name);
    }
}

QStringList ZELDlgSpinnerAccessible::keyBindingsForAction(const QString& name) const
{
    // The arrow keys step the value while the text field has the focus.
    switch (DirectionOf(name)) {
    case 1:
        return {QStringLiteral("Up")};
    case -1:
        return {QStringLiteral("Down")};
    default:
        return QAccessibleWidget::keyBindingsForAction(name);
    }
}

void ZELDlgSpinnerAccessible::doAction(const QString& name)
{
    const int direction = DirectionOf(name);
    if (name == setFocusAction()) {
        if (ZELDlgSpinner* spinner = Spinner(); spinner && spinner->AcceptsUserInput())
            spinner->GetLineEdit()->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!direction) {
        QAccessibleWidget::doAction(name);
        return;
    }
    if (!Takes(direction))
        return;
    // A listener may destroy the spinner and its widget (left to the event loop inside
    // the scope): nothing of either is touched after the call.
    ZELDlgUserActionScope scope;
    Spinner()->UserArrow(direction);
}

void ZELDlgSpinnerAccessible::AnnounceFocus(ZELDlgSpinnerView* view, bool in)
{
    if (!view || !QAccessible::isActive())
        return;
    // After Qt has told the field's own focus (the field is a widget Qt knows): the focus
    // a screen reader ends on is the spin box's.
    QMetaObject::invokeMethod(
        view,
        [view = QPointer<ZELDlgSpinnerView>(view), in] {
            if (!view)
                return;
            QAccessible::State changed;
            changed.focused = true;
            QAccessibleStateChangeEvent state(view.data(), changed);
            QAccessible::updateAccessibility(&state);
            if (in && view->isAncestorOf(QApplication::focusWidget())) {
                QAccessibleEvent focus(view.data(), QAccessible::Focus);
                QAccessible::updateAccessibility(&focus);
            }
        },
        Qt::QueuedConnection);
}

QAccessible::State ZELDlgSpinnerAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    const ZELDlgSpinner* spinner = Spinner();
    const QLineEdit* edit = spinner ? spinner->GetLineEdit() : nullptr;
    if (edit) {
        s.editable = !edit->isReadOnly();
        s.focusable = s.focusable || edit->focusPolicy() != Qt::NoFocus;
        s.focused = s.focused || edit->hasFocus();
    }
    return s;
}

namespace {
// A text that names something: a letter or a digit in it.
bool Says(const QString& text)
{
    for (const QChar c : text)
        if (c.isLetterOrNumber())
            return true;
    return false;
}
} // namespace

QString ZELDlgSpinnerAccessible::text(QAccessible::Text t) const
{
    const ZELDlgSpinner* spinner = Spinner();
    if (!spinner)
        return QAccessibleWidget::text(t);
    if (t == QAccessible::Value)
        return FieldText();
    if (t != QAccessible::Name)
        return QAccessibleWidget::text(t);
    // Its own names first, then a label's (Qt's own answer), then those of the composite it
    // is a part of (a scalar slider's title, the tip of a colour ramp's position row).
    for (const ZELUnicodeString* own : {&spinner->GetAccessibleName(), &spinner->GetTitle()})
        if (const QString name = QString::fromUtf8(own->c_str()); Says(name))
            return name;
    if (const QString name = QAccessibleWidget::text(t); Says(name))
        return name;
    if (const ZELDialog* composite = spinner->GetParent())
        for (const ZELUnicodeString* text :
             {&composite->GetAccessibleName(), &composite->GetTitle(), &composite->GetShortHelp()})
            if (const QString name = QString::fromUtf8(text->c_str()); Says(name))
                return name;
    return QString::fromUtf8(spinner->GetShortHelp().c_str());
}

void* ZELDlgSpinnerAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QVariant ZELDlgSpinnerAccessible::currentValue() const
{
    const ZELDlgSpinner* spinner = Spinner();
    return spinner ? spinner->GetValue() : 0.0;
}

QVariant ZELDlgSpinnerAccessible::maximumValue() const
{
    double minimum = 0.0, maximum = 0.0, step = 0.0;
    if (const ZELDlgSpinner* spinner = Spinner())
        spinner->GetMinMaxStep(minimum, maximum, step);
    return maximum;
}

QVariant ZELDlgSpinnerAccessible::minimumValue() const
{
    double minimum = 0.0, maximum = 0.0, step = 0.0;
    if (const ZELDlgSpinner* spinner = Spinner())
        spinner->GetMinMaxStep(minimum, maximum, step);
    return minimum;
}

QVariant ZELDlgSpinnerAccessible::minimumStepSize() const
{
    double minimum = 0.0, maximum = 0.0, step = 0.0;
    if (const ZELDlgSpinner* spinner = Spinner())
        spinner->GetMinMaxStep(minimum, maximum, step);
    return step;
}

QString ZELDlgSpinnerAccessible::FieldText() const
{
    const ZELDlgSpinner* spinner = Spinner();
    const QLineEdit* edit = spinner ? spinner->GetLineEdit() : nullptr;
    return edit ? edit->text() : QString();
}

void ZELDlgSpinnerAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    const ZELDlgSpinner* spinner = Spinner();
    const QLineEdit* edit = spinner ? spinner->GetLineEdit() : nullptr;
    if (selectionIndex != 0 || !edit || !edit->hasSelectedText())
        return;
    *startOffset = edit->selectionStart();
    *endOffset = edit->selectionEnd();
}

int ZELDlgSpinnerAccessible::selectionCount() const
{
    const ZELDlgSpinner* spinner = Spinner();
    const QLineEdit* edit = spinner ? spinner->GetLineEdit() : nullptr;
    return edit && edit->hasSelectedText() ? 1 : 0;
}

int ZELDlgSpinnerAccessible::cursorPosition() const
{
    const ZELDlgSpinner* spinner = Spinner();
    const QLineEdit* edit = spinner ? spinner->GetLineEdit() : nullptr;
    return edit ? edit->cursorPosition() : 0;
}

QString ZELDlgSpinnerAccessible::text(int startOffset, int endOffset) const
{
    const QString all = FieldText();
    startOffset = qBound(0, startOffset, static_cast<int>(all.size()));
    endOffset = endOffset < 0 ? static_cast<int>(all.size()) : qBound(startOffset, endOffset, static_cast<int>(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

int ZELDlgSpinnerAccessible::characterCount() const
{
    return static_cast<int>(FieldText().size());
}

QString ZELDlgSpinnerAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // One run without attributes over the whole text.
    *startOffset = 0;
    *endOffset = characterCount();
    (void)offset;
    return QString();
}
