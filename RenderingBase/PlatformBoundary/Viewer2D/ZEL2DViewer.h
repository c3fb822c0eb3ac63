#pragma once
// The 2D viewer: ZEL2DViewer(parent, name, style, width, height, flags), a dialog object
// whose widget shows two viewpoints, the main one and, over everything, the overlay.
// `style` is kept in GetStyle with no effect; `flags` 0 makes a viewer of fixed size,
// other values one that its layout may resize (see ZELViewer).
//
// Mouse. Every mouse event, from the widget or from a ZEL2DInputInjector, goes through
// DispatchMouse. While the viewer does not accept user input (ZELDialog::AcceptsUserInput:
// it or a parent is disabled or hidden) events are ignored. The left button makes
// gestures: at the press, the
// gesture goes to
//   1. the foreground indicator, if there is one; otherwise
//   2. the manipulator of the deepest representation on the pick path under the pointer
//      (the main viewpoint's); otherwise
//   3. a fixed manipulator of a representation shown in the main viewpoint; otherwise
//   4. the background indicator, if there is one.
// That receiver gets the moves and the release (see ZELManipulator for the notifications),
// wherever the pointer goes. A double click sends the edit notification to the receiver
// chosen the same way. Other buttons and the wheel make no gestures here (a navigable
// viewer pans and zooms with them).
//
// Keys. A control that answers keys listens on its viewer (ZEL2DKeyboardTarget): every key
// press, from the widget or from a ZEL2DInputInjector, goes through DispatchKey to it, while
// the viewer accepts user input and no mouse gesture is in progress. While the widget has
// the focus, the wheel steps such a control (StepsByWheel) by one step per notch, as the Up
// and Down keys, instead of zooming.
//
// A gesture always ends. When the viewer cannot finish one, it cancels it: the receiver
// sends its cancel notification (ZELManipulator::GetZELCancelManipulate) at the last
// position, and the release that may follow sends nothing. That happens at once when the
// viewer or a parent is disabled or hidden (SetSensitivity, SetVisibility), when the
// viewer is destroyed, and on CancelGesture (the mouse was lost); and on the next pass of
// the event loop when a modal window opens over the viewer's window, when that window
// stops being the active one, or when Qt alone hides or disables the widget.
#include "ZELViewer2D_export.h"
#include "ZELViewer.h"
#include "ZEL2DKeyEvent.h"
#include "ZEL2DMouseEvent.h"
#include "ZELRepPath.h"

#include <functional>
#include <memory>

class ZEL2DKeyboardTarget;
class ZEL2DViewpoint;
class ZEL2DViewerView;
class ZELManipulator;

class ZELVIEWER2D_EXPORT ZEL2DViewer : public ZELViewer
{
public:
    // Picks reach this far (device pixels) from the strokes of lines and outlines.
    static constexpr double PickTolerance = 2.0;

    ZEL2DViewer(ZELDialog* parent, const ZELString& name, ZELUInt64 style, int width, int height, int flags = 0);
    ~ZEL2DViewer() override;

    HRESULT AddRep(ZEL2DRep* rep) override;
    HRESULT RemoveRep(ZEL2DRep* rep) override;

    ZEL2DViewpoint* GetMain2DViewpoint() const { return _main; }
    // Made when first asked for: most viewers never draw over their scene.
    ZEL2DViewpoint* GetOverlayViewpoint() const;
    // The main viewpoint's mapping (see ZEL2DViewpoint).
    HRESULT ReframeOn(double xmin, double xmax, double ymin, double ymax);
    void GetViewport(double& xmin, double& xmax, double& ymin, double& ymax) const;
    void GetViewport(float& xmin, float& xmax, float& ymin, float& ymax) const;

    // Fills `path` with what lies under the device point in the main viewpoint.
    bool PickAt(const ZELMathPoint2D& device, ZELRepPath& path) const;

    // The one entry of mouse events. True when the event went to a receiver.
    bool DispatchMouse(const ZEL2DMouseEvent& event);
    bool IsGestureInProgress() const { return _gesture.kind != GestureKind::None; }
    // Ends the gesture in progress with a cancel (nothing without one).
    void CancelGesture() { DropGesture(); }

    // The one entry of key presses. True when the keyboard target used the key.
    bool DispatchKey(const ZEL2DKeyEvent& event);
    ZEL2DKeyboardTarget* GetKeyboardTarget() const { return _keyTarget; }
    // True while the viewer's widget has the keyboard focus.
    bool HasKeyboardFocus() const;

    // Called when the widget's Qt palette changes (the style or the application palette),
    // before the viewer redraws: colours taken from the palette are taken again there.
    void SetPaletteListener(std::function<void()> listener) { _paletteListener = std::move(listener); }

protected:
    void PaintScene(QPainter& painter, double ratio) override;
    void GraphicSizeChanged() override;
    void IndicatorLeaving(ZELIndicator* indicator) override;
    // A navigable viewer pans with the middle button and zooms with the wheel.
    virtual bool IsNavigable() const { return false; }
    // Ends a gesture with the receiver's cancel; `tellReceiver` false for a receiver that
    // is going away.
    void DropGesture(bool tellReceiver = true);
    void UserInputChanged() override;

private:
    friend class ZEL2DKeyboardTarget;
    friend class ZEL2DViewerAccessible;
    void SetKeyboardTarget(ZEL2DKeyboardTarget* target);
    // Tells assistive technology that the keyboard target's value (or state) changed.
    void AnnounceAccessibleChange(bool state);
    void AnnounceAccessibleValue(double value);
    bool DispatchWheelSteps(const ZEL2DMouseEvent& event);
    friend class ZEL2DViewerView;
    void PaletteChanged();

    enum class GestureKind { None, Manipulate, EditHeld, Navigate };
    struct Gesture
    {
        GestureKind kind = GestureKind::None;
        ZELManipulator* receiver = nullptr;
        std::weak_ptr<bool> receiverAlive;
        ZELMathPoint2D pressDevice;
        ZELMathPoint2D lastDevice;
        bool moved = false;
        ZELRepPath path;
    };

    bool DispatchGesture(const ZEL2DMouseEvent& event);
    ZELManipulator* ChooseReceiver(const ZELMathPoint2D& device, ZELRepPath& path) const;
    ZELManipulator* LiveReceiver() const;
    void FillGesture(const ZELMathPoint2D& device, struct ZEL2DGesture& g) const;
    bool DispatchNavigation(const ZEL2DMouseEvent& event);

    ZEL2DViewpoint* _main = nullptr;
    mutable ZEL2DViewpoint* _overlay = nullptr;
    ZEL2DViewerView* _view = nullptr;
    Gesture _gesture;
    ZEL2DKeyboardTarget* _keyTarget = nullptr;
    std::function<void()> _paletteListener;
};
