#pragma once
// Mouse input for a 2D viewer by program: what a person's mouse would do, handed to the
// viewer's dispatcher (ZEL2DViewer::DispatchMouse) exactly as the viewer's widget hands
// real events, so the same rules apply (sensitivity, receivers, clicks).
//
// Positions are given in the model units of the viewer's main viewpoint (Press, Move ...)
// or in device pixels with the origin at the top-left corner (the ...Pixel forms).
// Each call returns what DispatchMouse returned for its last event.
//
// An event may destroy the viewer (a listener of the control rebuilds its panel): the
// injector holds the viewer weakly, and every later event is dropped and returns false,
// as a person's release after the viewer went would reach nothing.
#include "ZELViewer2D_export.h"
#include "ZEL2DKeyEvent.h"
#include "ZEL2DMouseEvent.h"

#include <memory>

class ZEL2DViewer;

class ZELVIEWER2D_EXPORT ZEL2DInputInjector
{
public:
    using Button = ZEL2DMouseEvent::Button;

    explicit ZEL2DInputInjector(ZEL2DViewer* viewer);

    bool Press(double x, double y, Button button = Button::Left);
    bool Move(double x, double y);
    bool Release(double x, double y, Button button = Button::Left);
    // Press and release at one point.
    bool Click(double x, double y, Button button = Button::Left);
    // A click, then the double click that replaces the second press, then its release.
    bool DoubleClick(double x, double y);
    // Only the double click event (what Qt sends instead of the second press).
    bool DoubleClickPress(double x, double y);
    // Press at (x0, y0), `steps` moves evenly to (x1, y1), release there.
    bool Drag(double x0, double y0, double x1, double y1, int steps = 1);
    bool Wheel(double x, double y, double notches);
    // One key press, handed to ZEL2DViewer::DispatchKey.
    bool Key(ZEL2DKeyEvent::Key key);

    bool PressPixel(double px, double py, Button button = Button::Left);
    bool MovePixel(double px, double py);
    bool ReleasePixel(double px, double py, Button button = Button::Left);
    bool ClickPixel(double px, double py, Button button = Button::Left);

    // The device point of a model point of the main viewpoint.
    ZELMathPoint2D ToDevice(double x, double y) const;

private:
    bool Send(ZEL2DMouseEvent::Type type, const ZELMathPoint2D& device, Button button, double notches = 0.0);
    // The viewer while it lives, null once it is gone.
    ZEL2DViewer* Viewer() const;

    ZEL2DViewer* _viewer;
    std::weak_ptr<bool> _alive;
};
