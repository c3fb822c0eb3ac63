/*
 * Turns calls into mouse and key events and passes them to the viewer's dispatchers. The
 * model-unit forms convert through ToDevice and then share Send with the pixel forms, which are
 * already in device pixels. Viewer() is asked again for each event, so the compound gestures need
 * no checks of their own between steps.
 */
#include "ZEL2DInputInjector.h"
#include "ZEL2DViewer.h"
#include "ZEL2DViewpoint.h"

#include <algorithm>

ZEL2DInputInjector::ZEL2DInputInjector(ZEL2DViewer* viewer) : _viewer(viewer)
{
    if (_viewer)
        _alive = _viewer->GetAliveToken();
}

ZEL2DViewer* ZEL2DInputInjector::Viewer() const
{
    // The token must still exist and hold true. An injector made with a null viewer has an empty
    // token and gets null here too.
    const std::shared_ptr<bool> alive = _alive.lock();
    return alive && *alive ? _viewer : nullptr;
}

ZELMathPoint2D ZEL2DInputInjector::ToDevice(double x, double y) const
{
    ZEL2DViewer* viewer = Viewer();
    // The unconverted point does not matter to the sending methods, because Send drops the event
    // when there is no viewer.
    if (!viewer)
        return ZELMathPoint2D(x, y);
    return viewer->GetMain2DViewpoint()->ModelToDevice(ZELMathPoint2D(x, y));
}

bool ZEL2DInputInjector::Send(ZEL2DMouseEvent::Type type, const ZELMathPoint2D& device, Button button,
                              double notches)
{
    ZEL2DViewer* viewer = Viewer();
    if (!viewer)
        return false;
    ZEL2DMouseEvent e;
    e.type = type;
    e.button = button;
    e.device = device;
    e.notches = notches;
    return viewer->DispatchMouse(e);
}

bool ZEL2DInputInjector::Press(double x, double y, Button button)
{
    return Send(ZEL2DMouseEvent::Type::Press, ToDevice(x, y), button);
}

bool ZEL2DInputInjector::Move(double x, double y)
{
    return Send(ZEL2DMouseEvent::Type::Move, ToDevice(x, y), Button::None);
}

bool ZEL2DInputInjector::Release(double x, double y, Button button)
{
    return Send(ZEL2DMouseEvent::Type::Release, ToDevice(x, y), button);
}

bool ZEL2DInputInjector::Click(double x, double y, Button button)
{
    Press(x, y, button);
    return Release(x, y, button);
}

bool ZEL2DInputInjector::DoubleClick(double x, double y)
{
    // The viewer receives Press, Release, DoubleClick, Release, in that order.
    Click(x, y);
    DoubleClickPress(x, y);
    return Release(x, y);
}

bool ZEL2DInputInjector::DoubleClickPress(double x, double y)
{
    return Send(ZEL2DMouseEvent::Type::DoubleClick, ToDevice(x, y), Button::Left);
}

bool ZEL2DInputInjector::Drag(double x0, double y0, double x1, double y1, int steps)
{
    Press(x0, y0);
    // Zero or negative steps become one, which also keeps the division below from dividing by
    // zero. From x = 0 to 10 in 4 steps the moves go to 2.5, 5, 7.5 and 10. Each point is
    // converted only when it is sent, so a viewpoint changed during the drag affects the remaining
    // moves.
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) {
        const double t = double(i) / steps;
        Move(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
    }
    return Release(x1, y1);
}

bool ZEL2DInputInjector::Wheel(double x, double y, double notches)
{
    return Send(ZEL2DMouseEvent::Type::Wheel, ToDevice(x, y), Button::None, notches);
}

bool ZEL2DInputInjector::PressPixel(double px, double py, Button button)
{
    return Send(ZEL2DMouseEvent::Type::Press, ZELMathPoint2D(px, py), button);
}

bool ZEL2DInputInjector::MovePixel(double px, double py)
{
    return Send(ZEL2DMouseEvent::Type::Move, ZELMathPoint2D(px, py), Button::None);
}

bool ZEL2DInputInjector::ReleasePixel(double px, double py, Button button)
{
    return Send(ZEL2DMouseEvent::Type::Release, ZELMathPoint2D(px, py), button);
}

bool ZEL2DInputInjector::ClickPixel(double px, double py, Button button)
{
    PressPixel(px, py, button);
    return ReleasePixel(px, py, button);
}

bool ZEL2DInputInjector::Key(ZEL2DKeyEvent::Key key)
{
    ZEL2DViewer* viewer = Viewer();
    if (!viewer)
        return false;
    ZEL2DKeyEvent e;
    e.key = key;
    return viewer->DispatchKey(e);
}
