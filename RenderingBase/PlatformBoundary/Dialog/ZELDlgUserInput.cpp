#include "ZELDlgUserInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QStyleOptionButton>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPointingDevice>
#include <QWheelEvent>
#include <QWidget>

namespace ZELDlgUserInput {

namespace {
void SendMouse(QWidget* widget, QEvent::Type type, QPointF local)
{
    if (!widget)
        return;
    const QPointF global = widget->mapToGlobal(local);
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, local, global, Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}
QPointF Centre(QWidget* widget)
{
    return widget ? QRectF(widget->rect()).center() : QPointF();
}

} // namespace

// An event may destroy the widget it was sent to (a listener of the control's
// notification rebuilds the panel): what follows it is then not sent, as a person's
// release after the widget went would reach nothing.
void Press(QWidget* widget)
{
    SendMouse(widget, QEvent::MouseButtonPress, Centre(widget));
}

void Release(QWidget* widget)
{
    SendMouse(widget, QEvent::MouseButtonRelease, Centre(widget));
}

void ClickAt(QWidget* widget, QPointF local)
{
    const QPointer<QWidget> target(widget);
    SendMouse(target, QEvent::MouseButtonPress, local);
    SendMouse(target, QEvent::MouseButtonRelease, local);
}

void Click(QWidget* widget)
{
    const QPointer<QWidget> target(widget);
    Press(target);
    Release(target);
}

void ClickIndicator(QAbstractButton* button, QStyle::SubElement indicator)
{
    if (!button)
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    ClickAt(button, QRectF(button->style()->subElementRect(indicator, &option, button)).center());
}

void Key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    if (!widget)
        return;
    const QPointer<QWidget> target(widget);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    if (!target)
        return;
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

void Type(QWidget* widget, const QString& text)
{
    const QPointer<QWidget> target(widget);
    // One key per character, not per UTF-16 unit: a character beyond U+FFFF is two units,
    // and either half alone is no text at all.
    for (const char32_t c : text.toUcs4()) {
        if (!target)
            return;
        const QString typed = QString::fromUcs4(&c, 1);
        // Qt's key codes of printable ASCII are the upper-case characters themselves.
        Key(target, c < 128 ? int(typed.toUpper().at(0).unicode()) : int(Qt::Key_unknown), Qt::NoModifier, typed);
    }
}

void FocusIn(QWidget* widget)
{
    if (!widget)
        return;
    QFocusEvent event(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(widget, &event);
}

void FocusOut(QWidget* widget)
{
    if (!widget)
        return;
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(widget, &event);
}

void Wheel(QWidget* widget, int notches)
{
    if (!widget)
        return;
    const QPointF local = QRectF(widget->rect()).center();
    QWheelEvent event(local, widget->mapToGlobal(local), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

} // namespace ZELDlgUserInput
