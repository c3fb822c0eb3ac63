#pragma once
// An axis-aligned rectangle given by two opposite corners.
//
// Kinds: 0 outline (the four edges, one pixel wide at thickness 1); 1 and 2 filled (its
// edges and inside, see ZEL2DRenderContext). 2 is the form the graphic controls use for
// their translucent veils; it draws exactly as 1. Any other kind draws the outline.
#include "ZELViewer2D_export.h"
#include "ZEL2DGP.h"
#include "ZELMathPoint2Df.h"

#include <QPolygonF>

class ZELVIEWER2D_EXPORT ZEL2DRectangleGP : public ZEL2DGP
{
public:
    static constexpr int Outline = 0;
    static constexpr int Filled = 1;
    static constexpr int FilledVeil = 2;

    ZEL2DRectangleGP(const ZELMathPoint2Df& corner1, const ZELMathPoint2Df& corner2, int kind);
    ZEL2DRectangleGP(float x1, float y1, float x2, float y2, int kind);

    ZELMathPoint2Df GetCorner1() const { return _c1; }
    ZELMathPoint2Df GetCorner2() const { return _c2; }
    int GetKind() const { return _kind; }
    bool IsFilled() const { return _kind == Filled || _kind == FilledVeil; }

    bool GetBounds(ZEL2DBoundingBox& box) const override;
    bool Hit(const ZEL2DPickContext& pick) const override;
    void Render(ZEL2DRenderContext& context, const ZELGraphicAttributeSet& attributes) const override;

protected:
    ~ZEL2DRectangleGP() override = default;

private:
    ZELMathPoint2Df _c1, _c2;
    int _kind;
    QPolygonF _corners;
};
