/*
 * Keeps an origin and two directions exactly as given. Nothing scales the directions to unit
 * length or makes them perpendicular, so a caller that needs an orthonormal frame supplies one.
 */
#pragma once
// A frame of the plane: an origin and two directions. A 2D manipulator's position.
#include "ZELViewer2D_export.h"
#include "ZELMathPoint2D.h"
#include "ZELMathVector2D.h"

class ZELVIEWER2D_EXPORT ZELMathAxis2D
{
public:
    // Origin (0, 0), directions (1, 0) and (0, 1).
    constexpr ZELMathAxis2D() = default;
    constexpr ZELMathAxis2D(const ZELMathPoint2D& origin, const ZELMathVector2D& first = ZELMathVector2D(1.0, 0.0),
                            const ZELMathVector2D& second = ZELMathVector2D(0.0, 1.0))
        : _origin(origin), _first(first), _second(second) {}

    // The reference shows later SetOrigin calls and lasts only as long as the frame.
    const ZELMathPoint2D& GetOrigin() const { return _origin; }
    const ZELMathVector2D& GetFirstDirection() const { return _first; }
    const ZELMathVector2D& GetSecondDirection() const { return _second; }
    void SetOrigin(const ZELMathPoint2D& origin) { _origin = origin; }
    void SetDirections(const ZELMathVector2D& first, const ZELMathVector2D& second)
    {
        _first = first;
        _second = second;
    }

    // Directions compare by exact components, not by where they point: first directions (1, 0) and
    // (2, 0) make two frames unequal.
    friend bool operator==(const ZELMathAxis2D& a, const ZELMathAxis2D& b)
    {
        return a._origin == b._origin && a._first == b._first && a._second == b._second;
    }

private:
    ZELMathPoint2D _origin;
    ZELMathVector2D _first{1.0, 0.0};
    ZELMathVector2D _second{0.0, 1.0};
};
