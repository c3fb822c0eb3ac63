#include "ZELRbaKeyGesture.h"

#include "ZELCommand.h"

#include <memory>

ZELRbaKeyGesture::Move ZELRbaKeyGesture::MoveOf(ZEL2DKeyEvent::Key key)
{
    using Key = ZEL2DKeyEvent::Key;
    using To = Move::To;
    switch (key) {
    case Key::Left:
    case Key::Down: return {To::Steps, -1.0};
    case Key::Right:
    case Key::Up: return {To::Steps, 1.0};
    case Key::PageDown: return {To::Steps, -10.0};
    case Key::PageUp: return {To::Steps, 10.0};
    case Key::Home: return {To::LowEnd, 0.0};
    case Key::End: return {To::HighEnd, 0.0};
    default: return {};
    }
}

void ZELRbaKeyGesture::Report(ZELCommand* control, ZELNotification* drag, ZELNotification* modify)
{
    const std::shared_ptr<bool> alive = control->GetAliveToken();
    control->SendNotification(control->GetFather(), drag);
    if (*alive)
        control->SendNotification(control->GetFather(), modify);
}
