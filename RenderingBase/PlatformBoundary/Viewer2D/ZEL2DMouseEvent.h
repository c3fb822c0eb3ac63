#pragma once
// One mouse event for a viewer's dispatcher, from the viewer's Qt widget or from a test's
// input injector (ZEL2DInputInjector): both go through ZEL2DViewer::DispatchMouse.
#include "ZELViewer2D_export.h"
#include "ZELMathPoint2D.h"

struct ZELVIEWER2D_EXPORT ZEL2DMouseEvent
{
    enum class Type { Press, Move, Release, DoubleClick, Wheel };
    enum class Button { None, Left, Middle, Right };

    Type type = Type::Move;
    Button button = Button::Left;
    // In device pixels, origin at the top-left corner of the graphic area, y downwards.
    ZELMathPoint2D device;
    // Wheel turns in notches (positive away from the user).
    double notches = 0.0;
};
