#pragma once
// A displacement of two doubles: the translation of a transformation.
#include "ZELViewer2D_export.h"

struct ZELVIEWER2D_EXPORT ZELMathVector2D
{
    double x = 0.0;
    double y = 0.0;

    constexpr ZELMathVector2D() = default;
    constexpr ZELMathVector2D(double vx, double vy) : x(vx), y(vy) {}

    double GetX() const { return x; }
    double GetY() const { return y; }

    friend constexpr bool operator==(const ZELMathVector2D& a, const ZELMathVector2D& b)
    {
        return a.x == b.x && a.y == b.y;
    }
};
