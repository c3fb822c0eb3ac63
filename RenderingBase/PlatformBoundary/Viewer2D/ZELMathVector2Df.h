#pragma once
// A displacement of two floats, as the graphic controls keep their cursor translation.
#include "ZELViewer2D_export.h"
#include "ZELMathVector2D.h"

struct ZELVIEWER2D_EXPORT ZELMathVector2Df
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr ZELMathVector2Df() = default;
    constexpr ZELMathVector2Df(float vx, float vy) : x(vx), y(vy) {}
    constexpr explicit ZELMathVector2Df(const ZELMathVector2D& v)
        : x(static_cast<float>(v.x)), y(static_cast<float>(v.y)) {}

    float GetX() const { return x; }
    float GetY() const { return y; }

    friend constexpr bool operator==(const ZELMathVector2Df& a, const ZELMathVector2Df& b)
    {
        return a.x == b.x && a.y == b.y;
    }
};
