#pragma once
// A homogeneous 3 x 3 matrix of the plane, in single precision, as a bag representation
// places its children: a child's point p is drawn at M p. Only affine matrices are
// meaningful (the last row stays 0 0 1); SetMatrix refuses others.
#include "ZELViewer2D_export.h"
#include "ZELMathPoint2D.h"
#include "ZELMathVector2Df.h"

class ZELVIEWER2D_EXPORT ZEL3x3Matrix
{
public:
    // The identity.
    constexpr ZEL3x3Matrix() = default;
    // The translation by `t`.
    constexpr explicit ZEL3x3Matrix(const ZELMathVector2Df& t) : _m{1, 0, t.x, 0, 1, t.y, 0, 0, 1} {}
    // Nine coefficients row by row.
    constexpr ZEL3x3Matrix(float m11, float m12, float m13, float m21, float m22, float m23, float m31, float m32,
                           float m33)
        : _m{m11, m12, m13, m21, m22, m23, m31, m32, m33} {}

    // Coefficient (row, column), both 0 … 2; 0 outside.
    float Get(int row, int column) const
    {
        if (row < 0 || row > 2 || column < 0 || column > 2)
            return 0.0f;
        return _m[row * 3 + column];
    }
    ZELMathVector2Df GetTranslation() const { return ZELMathVector2Df(_m[2], _m[5]); }
    bool IsAffine() const { return _m[6] == 0.0f && _m[7] == 0.0f && _m[8] == 1.0f; }
    bool IsIdentity() const { return *this == ZEL3x3Matrix(); }

    ZELMathPoint2D Apply(const ZELMathPoint2D& p) const
    {
        return ZELMathPoint2D(_m[0] * p.x + _m[1] * p.y + _m[2], _m[3] * p.x + _m[4] * p.y + _m[5]);
    }
    // The inverse of the affine part; false (and the identity) when it is singular.
    bool Invert(ZEL3x3Matrix& inverse) const
    {
        const double det = double(_m[0]) * _m[4] - double(_m[1]) * _m[3];
        if (det == 0.0 || !IsAffine()) {
            inverse = ZEL3x3Matrix();
            return false;
        }
        const double a = _m[4] / det, b = -_m[1] / det, c = -_m[3] / det, d = _m[0] / det;
        inverse = ZEL3x3Matrix(float(a), float(b), float(-(a * _m[2] + b * _m[5])), float(c), float(d),
                               float(-(c * _m[2] + d * _m[5])), 0, 0, 1);
        return true;
    }

    friend ZEL3x3Matrix operator*(const ZEL3x3Matrix& a, const ZEL3x3Matrix& b)
    {
        ZEL3x3Matrix r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                float s = 0.0f;
                for (int k = 0; k < 3; ++k)
                    s += a._m[i * 3 + k] * b._m[k * 3 + j];
                r._m[i * 3 + j] = s;
            }
        return r;
    }
    friend bool operator==(const ZEL3x3Matrix& a, const ZEL3x3Matrix& b)
    {
        for (int i = 0; i < 9; ++i)
            if (a._m[i] != b._m[i])
                return false;
        return true;
    }

private:
    float _m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
};
