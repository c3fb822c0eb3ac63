#pragma once
// The single-precision twin of ZELMathPoint2D: the point lists of the 2D primitives.
#include "ZELViewer2D_export.h"
#include "ZELMathPoint2D.h"

struct ZELVIEWER2D_EXPORT ZELMathPoint2Df
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr ZELMathPoint2Df() = default;
    constexpr ZELMathPoint2Df(float px, float py) : x(px), y(py) {}
    // Built from the double point by rounding each coordinate to single precision.
    constexpr ZELMathPoint2Df(const ZELMathPoint2D& p) : x(static_cast<float>(p.x)), y(static_cast<float>(p.y)) {}

    constexpr ZELMathPoint2D ToDouble() const { return ZELMathPoint2D(x, y); }

    friend constexpr bool operator==(const ZELMathPoint2Df& a, const ZELMathPoint2Df& b)
    {
        return a.x == b.x && a.y == b.y;
    }
};
