#pragma once
// An affine transformation of the plane: a 2 x 2 linear part and a translation.
// p' = M p + t. An indicator reports the pointer as a pure translation, so that
// GetVector() is the pointer's position.
#include "ZELViewer2D_export.h"
#include "ZELMathPoint2D.h"
#include "ZELMathVector2D.h"

class ZELVIEWER2D_EXPORT ZELMathTransformation2D
{
public:
    // The identity.
    constexpr ZELMathTransformation2D() = default;
    // A pure translation.
    constexpr explicit ZELMathTransformation2D(const ZELMathVector2D& translation) : _t(translation) {}
    // m = {m11, m12, m21, m22}, row by row.
    constexpr ZELMathTransformation2D(double m11, double m12, double m21, double m22, const ZELMathVector2D& t)
        : _m{m11, m12, m21, m22}, _t(t) {}

    const ZELMathVector2D& GetVector() const { return _t; }
    void SetVector(const ZELMathVector2D& t) { _t = t; }
    // Coefficient (row, column) of the linear part, both 0 or 1; 0 outside.
    double GetCoef(int row, int column) const
    {
        if (row < 0 || row > 1 || column < 0 || column > 1)
            return 0.0;
        return _m[row * 2 + column];
    }

    ZELMathPoint2D Apply(const ZELMathPoint2D& p) const
    {
        return ZELMathPoint2D(_m[0] * p.x + _m[1] * p.y + _t.x, _m[2] * p.x + _m[3] * p.y + _t.y);
    }

    friend bool operator==(const ZELMathTransformation2D& a, const ZELMathTransformation2D& b)
    {
        return a._m[0] == b._m[0] && a._m[1] == b._m[1] && a._m[2] == b._m[2] && a._m[3] == b._m[3]
            && a._t == b._t;
    }

private:
    double _m[4] = {1.0, 0.0, 0.0, 1.0};
    ZELMathVector2D _t;
};
