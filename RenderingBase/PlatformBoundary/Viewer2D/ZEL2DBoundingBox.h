/*
 * Holds an axis-aligned box that grows to take in points or other boxes, and serves as a bounding
 * element itself. The _empty flag, not the bounds, says whether there is a box: the stored zeros
 * mean nothing while it is set. A box of no width or height is not empty.
 */
#pragma once
// An axis-aligned box, xmin … xmax by ymin … ymax, both ends included. A box made with
// the default constructor is empty (it holds no point) and grows with Add.
// Reversed bounds are put in order.
#include "ZELViewer2D_export.h"
#include "ZEL2DBoundingElement.h"

#include <algorithm>
#include <cmath>

class ZELVIEWER2D_EXPORT ZEL2DBoundingBox : public ZEL2DBoundingElement
{
public:
    ZEL2DBoundingBox() = default;
    ZEL2DBoundingBox(double xmin, double xmax, double ymin, double ymax)
        : _xmin(std::min(xmin, xmax)), _xmax(std::max(xmin, xmax)), _ymin(std::min(ymin, ymax)),
          _ymax(std::max(ymin, ymax)), _empty(false)
    {
    }

    bool IsEmpty() const { return _empty; }
    double GetXMin() const { return _xmin; }
    double GetXMax() const { return _xmax; }
    double GetYMin() const { return _ymin; }
    double GetYMax() const { return _ymax; }

    void Add(const ZELMathPoint2D& p)
    {
        // A NaN or infinite point is dropped, so it cannot spoil the bounds; a box given only such
        // points stays empty.
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return;
        // The first point replaces the zeros; merging with them would stretch a box around (5, 5)
        // to the origin.
        if (_empty) {
            _xmin = _xmax = p.x;
            _ymin = _ymax = p.y;
            _empty = false;
            return;
        }
        _xmin = std::min(_xmin, p.x);
        _xmax = std::max(_xmax, p.x);
        _ymin = std::min(_ymin, p.y);
        _ymax = std::max(_ymax, p.y);
    }
    void Add(const ZEL2DBoundingBox& b)
    {
        if (b._empty)
            return;
        Add(ZELMathPoint2D(b._xmin, b._ymin));
        Add(ZELMathPoint2D(b._xmax, b._ymax));
    }

    std::unique_ptr<ZEL2DBoundingElement> Clone() const override { return std::make_unique<ZEL2DBoundingBox>(*this); }
    bool Contains(const ZELMathPoint2D& p, double tolerance) const override
    {
        // Without the flag test, an empty box would match points near the origin.
        return !_empty && p.x >= _xmin - tolerance && p.x <= _xmax + tolerance && p.y >= _ymin - tolerance
            && p.y <= _ymax + tolerance;
    }
    ZEL2DBoundingBox GetBox() const override { return *this; }

private:
    double _xmin = 0.0, _xmax = 0.0, _ymin = 0.0, _ymax = 0.0;
    bool _empty = true;
};
