#pragma once
// A point (or a pair of values, or a size) of two doubles.
#include "ZELCore_export.h"

struct ZELCORE_EXPORT ZELMathPoint2D
{
    double x = 0.0;
    double y = 0.0;

    constexpr ZELMathPoint2D() = default;
    constexpr ZELMathPoint2D(double px, double py) : x(px), y(py) {}

    friend constexpr bool operator==(const ZELMathPoint2D& a, const ZELMathPoint2D& b)
    {
        return a.x == b.x && a.y == b.y;
    }
};
