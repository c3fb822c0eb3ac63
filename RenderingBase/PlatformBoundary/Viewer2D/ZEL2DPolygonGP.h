#pragma once
// A polygon, filled or as a closed outline.
//
// The points are given as `count` (x, y) pairs of floats, or as points. The outline joins
// the last point to the first. A filled polygon covers its outline's pixels and its
// inside (see ZEL2DRenderContext), so a body from (-3, 0) to (3, H - 1) is 7 columns by
// H rows; the attribute set's thickness applies to outlines only. Fewer than one point (or a null list) gives an empty primitive that draws
// nothing.
#include "ZELViewer2D_export.h"
#include "ZEL2DGP.h"
#include "ZELMathPoint2Df.h"

#include <QPolygonF>

class ZELVIEWER2D_EXPORT ZEL2DPolygonGP : public ZEL2DGP
{
public:
    // `xy` holds 2 x count floats. filled: non-zero fills, 0 draws the outline.
    ZEL2DPolygonGP(const float* xy, int count, int filled);
    ZEL2DPolygonGP(const ZELMathPoint2Df* points, int count, int filled);

    int GetPointCount() const { return static_cast<int>(_points.size()); }
    ZELMathPoint2Df GetPoint(int index) const;
    bool IsFilled() const { return _filled; }

    bool GetBounds(ZEL2DBoundingBox& box) const override;
    bool Hit(const ZEL2DPickContext& pick) const override;
    void Render(ZEL2DRenderContext& context, const ZELGraphicAttributeSet& attributes) const override;

protected:
    ~ZEL2DPolygonGP() override = default;

private:
    void Classify();

    QPolygonF _points;
    bool _filled;
    // A filled polygon whose points make an axis-aligned rectangle is drawn as one.
    bool _isRectangle = false;
};
