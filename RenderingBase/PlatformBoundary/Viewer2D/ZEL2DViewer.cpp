/*
 * Shows a main viewpoint with an optional overlay on top, and turns mouse, wheel and key events
 * into calls on manipulators, navigation or the keyboard target. DispatchMouse passes events to
 * DispatchGesture, whose state in _gesture lasts from press to release and names the one receiver
 * chosen at the press. Middle button and wheel events go to DispatchNavigation, except that the
 * wheel may become key presses for the keyboard target. Receivers and listeners may destroy the
 * viewer or themselves, so liveness tokens are taken before calling out and checked before members
 * are used again.
 */
#include "ZEL2DViewer.h"
#include "ZEL2DGesture.h"
#include "ZEL2DKeyboardTarget.h"
#include "ZEL2DManipulator.h"
#include "ZEL2DRenderContext.h"
#include "ZEL2DRep.h"
#include "ZEL2DViewerAccessible.h"
#include "ZEL2DViewerView.h"
#include "ZEL2DViewpoint.h"
#include "ZELIndicator.h"

#include <QAccessible>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
// One wheel notch zooms by this factor.
constexpr double ZoomPerNotch = 1.25;

double Distance(const ZELMathPoint2D& a, const ZELMathPoint2D& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}
} // namespace

ZEL2DViewer::ZEL2DViewer(ZELDialog* parent, const ZELString& name, ZELUInt64 style, int width, int height, int flags)
    : ZELViewer(parent, name, style, width, height, flags)
{
    _main = new ZEL2DViewpoint(this, false);
    _view = new ZEL2DViewerView(this, GetViewParent());
    SetView(_view);
}

ZEL2DViewer::~ZEL2DViewer()
{
    // The order matters: the gesture is cancelled while the view and viewpoints still exist,
    // because the receiver's cancel handler runs here. The view is detached before the viewpoints
    // are deleted.
    AnnounceDestruction();
    DropGesture();
    _keyTarget = nullptr;
    if (_view)
        _view->Detach();
    delete _overlay;
    _overlay = nullptr;
    delete _main;
    _main = nullptr;
}

ZEL2DViewpoint* ZEL2DViewer::GetOverlayViewpoint() const
{
    // Asking is enough to create the overlay; from then on it is painted and resized along with
    // the main viewpoint.
    if (!_overlay)
        _overlay = new ZEL2DViewpoint(const_cast<ZEL2DViewer*>(this), true);
    return _overlay;
}

HRESULT ZEL2DViewer::AddRep(ZEL2DRep* rep)
{
    return _main->AddRep(rep);
}

HRESULT ZEL2DViewer::RemoveRep(ZEL2DRep* rep)
{
    return _main->RemoveRep(rep);
}

HRESULT ZEL2DViewer::ReframeOn(double xmin, double xmax, double ymin, double ymax)
{
    return _main->ReframeOn(xmin, xmax, ymin, ymax);
}

void ZEL2DViewer::GetViewport(double& xmin, double& xmax, double& ymin, double& ymax) const
{
    _main->GetViewport(xmin, xmax, ymin, ymax);
}

void ZEL2DViewer::GetViewport(float& xmin, float& xmax, float& ymin, float& ymax) const
{
    _main->GetViewport(xmin, xmax, ymin, ymax);
}

bool ZEL2DViewer::PickAt(const ZELMathPoint2D& device, ZELRepPath& path) const
{
    return _main->Pick(_main->DeviceToModel(device), PickTolerance, path);
}

void ZEL2DViewer::PaintScene(QPainter& painter, double ratio)
{
    int w = 1, h = 1;
    GetGraphicSize(w, h);
    // Size in physical pixels, rounded to the nearest: 101 x 50 at a ratio of 1.5 becomes 152 x
    // 75.
    const QSize device(static_cast<int>(std::lround(w * ratio)), static_cast<int>(std::lround(h * ratio)));
    ZEL2DRenderContext context(painter, *GetZELColormap(), device);
    if (ratio != 1.0)
        context.SetPixelRatio(ratio, QSize(w, h));
    _main->Render(context);
    // Painted after the main viewpoint in the same context, which is what puts it over the scene.
    if (_overlay)
        _overlay->Render(context);
}

void ZEL2DViewer::GraphicSizeChanged()
{
    _main->GraphicResized();
    if (_overlay)
        _overlay->GraphicResized();
}

void ZEL2DViewer::IndicatorLeaving(ZELIndicator* indicator)
{
    // The indicator is going away, so the gesture is dropped without sending it a cancel.
    if (_gesture.receiver == indicator)
        DropGesture(false);
}

ZELManipulator* ZEL2DViewer::ChooseReceiver(const ZELMathPoint2D& device, ZELRepPath& path) const
{
    // The pick comes before the foreground indicator is considered, so that this receiver also
    // gets the path under the pointer. The result is ignored: a miss can still lead to a fixed
    // manipulator or the background indicator.
    PickAt(device, path);
    if (ZELIndicator* foreground = GetIndicator(ForegroundIndicator))
        return foreground;
    // The path runs from the outermost representation to the innermost, so walking it backwards
    // lets a child's manipulator win over that of its bag.
    for (int i = path.GetSize() - 1; i >= 0; --i)
        if (auto* rep = dynamic_cast<ZEL2DRep*>(path[i]))
            if (ZEL2DManipulator* m = ZEL2DManipulator::FindFor(rep))
                return m;
    if (ZEL2DManipulator* fixed = ZEL2DManipulator::FindFixedShownIn(_main))
        return fixed;
    return GetIndicator(BackgroundIndicator);
}

ZELManipulator* ZEL2DViewer::LiveReceiver() const
{
    // The raw receiver pointer may dangle. It is handed out only while its token both exists and
    // still holds true.
    const std::shared_ptr<bool> alive = _gesture.receiverAlive.lock();
    return alive && *alive ? _gesture.receiver : nullptr;
}

void ZEL2DViewer::FillGesture(const ZELMathPoint2D& device, ZEL2DGesture& g) const
{
    g.viewer = const_cast<ZEL2DViewer*>(this);
    g.device = device;
    g.point = _main->DeviceToModel(device);
    // Points at the path stored in the gesture, so moves and the release report what was picked at
    // the press, not what is under the pointer now.
    g.path = &_gesture.path;
}

void ZEL2DViewer::DropGesture(bool tellReceiver)
{
    // Read before the state is reset below. Only a manipulate gesture has a cancel to send: an
    // edit has already been delivered, and navigation has no receiver.
    ZELManipulator* receiver = tellReceiver && _gesture.kind == GestureKind::Manipulate ? LiveReceiver() : nullptr;
    _gesture.kind = GestureKind::None;
    _gesture.receiver = nullptr;
    _gesture.receiverAlive.reset();
    _gesture.path.Clear();
    if (_view)
        _view->FollowGesture();
    // Called last, with the gesture already cleared: a handler that comes back into the viewer
    // finds no gesture to cancel a second time, and nothing here is touched if it destroys the
    // viewer.
    if (receiver)
        receiver->GestureCancel();
}

void ZEL2DViewer::UserInputChanged()
{
    if (IsGestureInProgress() && !AcceptsUserInput())
        DropGesture();
}

bool ZEL2DViewer::DispatchMouse(const ZEL2DMouseEvent& event)
{
    // Held as a shared pointer on the stack, so it can still be read after a handler has deleted
    // the viewer.
    const std::shared_ptr<bool> alive = GetAliveToken();
    const bool taken = DispatchGesture(event);
    // The widget watches its window for as long as a gesture lasts, whatever its source.
    if (*alive && _view)
        _view->FollowGesture();
    return taken;
}

bool ZEL2DViewer::DispatchGesture(const ZEL2DMouseEvent& event)
{
    if (!AcceptsUserInput()) {
        DropGesture();
        return false;
    }
    // A position that is not finite is ignored without ending the gesture, which goes on with the
    // next valid event.
    if (!std::isfinite(event.device.x) || !std::isfinite(event.device.y))
        return false;
    using Type = ZEL2DMouseEvent::Type;
    using Button = ZEL2DMouseEvent::Button;
    ZEL2DGesture g;
    switch (event.type) {
    case Type::Press: {
        if (event.button != Button::Left)
            return DispatchNavigation(event);
        // A second left press during a gesture must not replace the receiver, which is still owed
        // its end or cancel.
        if (_gesture.kind != GestureKind::None)
            return false;
        ZELManipulator* receiver = ChooseReceiver(event.device, _gesture.path);
        if (!receiver) {
            _gesture.path.Clear();
            return false;
        }
        _gesture.kind = GestureKind::Manipulate;
        _gesture.receiver = receiver;
        _gesture.receiverAlive = receiver->GetAliveToken();
        _gesture.pressDevice = _gesture.lastDevice = event.device;
        _gesture.moved = false;
        FillGesture(event.device, g);
        receiver->GestureBegin(g); // nothing of this viewer is used after it: it may be gone
        return true;
    }
    case Type::Move: {
        if (_gesture.kind == GestureKind::Navigate)
            return DispatchNavigation(event);
        if (_gesture.kind == GestureKind::EditHeld)
            return true;
        if (_gesture.kind != GestureKind::Manipulate)
            return false;
        ZELManipulator* receiver = LiveReceiver();
        if (!receiver) {
            // The receiver died during the gesture, so this only clears the state; no cancel is
            // sent.
            DropGesture();
            return false;
        }
        // Once set, this stays set: a pointer that goes beyond the tolerance and comes back to the
        // press position is a drag, not a click.
        if (Distance(event.device, _gesture.pressDevice) > ZELManipulator::ClickTolerance)
            _gesture.moved = true;
        _gesture.lastDevice = event.device;
        FillGesture(event.device, g);
        receiver->GestureMove(g);
        return true;
    }
    case Type::Release: {
        if (_gesture.kind == GestureKind::Navigate)
            return DispatchNavigation(event);
        if (event.button != Button::Left)
            return false;
        if (_gesture.kind == GestureKind::EditHeld) {
            // Ends the hold after a double click; as the kind is not Manipulate, the receiver
            // hears nothing.
            DropGesture();
            return true;
        }
        if (_gesture.kind != GestureKind::Manipulate)
            return false;
        ZELManipulator* receiver = LiveReceiver();
        const bool click =
            !_gesture.moved && Distance(event.device, _gesture.pressDevice) <= ZELManipulator::ClickTolerance;
        // Cleared before GestureEnd, so that a handler which disables or destroys the viewer does
        // not cause a cancel after the end. The path stays filled because the notification points
        // to it.
        _gesture.kind = GestureKind::None;
        _gesture.receiver = nullptr;
        _gesture.receiverAlive.reset();
        if (!receiver) {
            _gesture.path.Clear();
            return false;
        }
        FillGesture(event.device, g);
        receiver->GestureEnd(g, click);
        return true;
    }
    case Type::DoubleClick: {
        if (event.button != Button::Left)
            return DispatchNavigation(event);
        // An unfinished gesture gets its cancel before the double click chooses a receiver of its
        // own.
        if (_gesture.kind != GestureKind::None)
            DropGesture();
        ZELManipulator* receiver = ChooseReceiver(event.device, _gesture.path);
        if (!receiver) {
            _gesture.path.Clear();
            return false;
        }
        // The release that follows belongs to the double click: it sends nothing.
        _gesture.kind = GestureKind::EditHeld;
        _gesture.receiver = receiver;
        _gesture.receiverAlive = receiver->GetAliveToken();
        _gesture.pressDevice = _gesture.lastDevice = event.device;
        FillGesture(event.device, g);
        receiver->GestureEdit(g);
        return true;
    }
    case Type::Wheel:
        // All three conditions are needed: without the focus, the wheel still zooms a navigable
        // viewer even if the target takes steps.
        if (_keyTarget && _keyTarget->StepsByWheel() && HasKeyboardFocus())
            return DispatchWheelSteps(event);
        return DispatchNavigation(event);
    }
    return false;
}

bool ZEL2DViewer::DispatchWheelSteps(const ZEL2DMouseEvent& event)
{
    if (!std::isfinite(event.notches))
        return false;
    // Whole notches only; a fine-grained wheel sends its steps once they add up to one.
    const double rounded = std::round(event.notches);
    // Limited to 100 before the conversion to int, so a huge value can neither overflow nor flood
    // the target. For example, 2.6 notches give three Up keys, and -0.4 gives none.
    const int count = static_cast<int>(std::min(std::fabs(rounded), 100.0));
    ZEL2DKeyEvent key;
    key.key = rounded > 0 ? ZEL2DKeyEvent::Key::Up : ZEL2DKeyEvent::Key::Down;
    const std::shared_ptr<bool> alive = GetAliveToken();
    // Each key press may destroy the viewer, so the token is checked before every step.
    for (int i = 0; i < count && *alive; ++i)
        DispatchKey(key);
    return true;
}

bool ZEL2DViewer::DispatchKey(const ZEL2DKeyEvent& event)
{
    // Keys are refused during a mouse gesture, so that the two do not change the same control at
    // once.
    if (!_keyTarget || !AcceptsUserInput() || IsGestureInProgress())
        return false;
    return _keyTarget->KeyPress(event); // may destroy this viewer
}

void ZEL2DViewer::PaletteChanged()
{
    if (!_paletteListener)
        return;
    const std::shared_ptr<bool> alive = GetAliveToken();
    // The listener may destroy the viewer, so the redraw depends on the token.
    _paletteListener();
    if (*alive)
        Draw();
}

bool ZEL2DViewer::HasKeyboardFocus() const
{
    return _view && _view->hasFocus();
}

void ZEL2DViewer::SetKeyboardTarget(ZEL2DKeyboardTarget* target)
{
    _keyTarget = target;
    // The widget takes the focus only while there is a target; a null target turns this off.
    if (_view)
        _view->TakeFocus(target != nullptr);
}

void ZEL2DViewer::AnnounceAccessibleChange(bool state)
{
    if (!_view || !_keyTarget)
        return;
    if (!state) {
        // A value change is announced with the number the target describes at this moment.
        AnnounceAccessibleValue(_keyTarget->Describe().value);
        return;
    }
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(_view, changed);
    ZEL2DViewerAccessible::Announce(event);
}

void ZEL2DViewer::AnnounceAccessibleValue(double value)
{
    if (!_view || !_keyTarget)
        return;
    QAccessibleValueChangeEvent event(_view, value);
    ZEL2DViewerAccessible::Announce(event);
}

bool ZEL2DViewer::DispatchNavigation(const ZEL2DMouseEvent& event)
{
    if (!IsNavigable())
        return false;
    using Type = ZEL2DMouseEvent::Type;
    using Button = ZEL2DMouseEvent::Button;
    switch (event.type) {
    case Type::Press:
    case Type::DoubleClick:
        if (event.button != Button::Middle || _gesture.kind != GestureKind::None)
            return false;
        // No receiver is set for navigation, so dropping this gesture notifies nobody.
        _gesture.kind = GestureKind::Navigate;
        _gesture.pressDevice = _gesture.lastDevice = event.device;
        return true;
    case Type::Move: {
        // The pan is relative to the previous event, not to the press: x positions 100, 104 and
        // 110 pan by 4 and then by 6. Updating lastDevice each time keeps a distance from being
        // applied twice.
        const double dx = event.device.x - _gesture.lastDevice.x, dy = event.device.y - _gesture.lastDevice.y;
        _gesture.lastDevice = event.device;
        const std::shared_ptr<bool> alive = GetAliveToken();
        if (_main->Pan(dx, dy) == S_OK && *alive)
            Draw();
        return true;
    }
    case Type::Release:
        // Releasing another button leaves the pan running until the middle one is released.
        if (event.button != Button::Middle)
            return false;
        _gesture.kind = GestureKind::None;
        return true;
    case Type::Wheel:
        if (event.notches == 0.0 || !std::isfinite(event.notches))
            return false;
        const std::shared_ptr<bool> alive = GetAliveToken();
        // The factor is a power of the notches: 2 give 1.5625 and -1 gives 0.8, so equal turns in
        // opposite directions cancel out. Fractions of a notch count too.
        if (_main->Zoom(std::pow(ZoomPerNotch, event.notches), event.device) == S_OK && *alive)
            Draw();
        return true;
    }
    return false;
}
