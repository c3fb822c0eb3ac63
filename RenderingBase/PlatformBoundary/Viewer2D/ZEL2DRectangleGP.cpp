#include "ZEL2DRectangleGP.h"
#include "ZEL2DRenderContext.h"

ZEL2DRectangleGP::ZEL2DRectangleGP(const ZELMathPoint2Df& corner1, const ZELMathPoint2Df& corner2, int kind)
    : _c1(corner1), _c2(corner2), _kind(kind)
{
    _corners << QPointF(_c1.x, _c1.y) << QPointF(_c2.x, _c1.y) << QPointF(_c2.x, _c2.y) << QPointF(_c1.x, _c2.y);
}

ZEL2DRectangleGP::ZEL2DRectangleGP(float x1, float y1, float x2, float y2, int kind)
    : ZEL2DRectangleGP(ZELMathPoint2Df(x1, y1), ZELMathPoint2Df(x2, y2), kind)
{
}

bool ZEL2DRectangleGP::GetBounds(ZEL2DBoundingBox& box) const
{
    box = ZEL2DBoundingBox(_c1.x, _c2.x, _c1.y, _c2.y);
    return true;
}

bool ZEL2DRectangleGP::Hit(const ZEL2DPickContext& pick) const
{
    // Picked by its area, outline or not (see ZEL2DRep).
    return ZEL2DBoundingBox(_c1.x, _c2.x, _c1.y, _c2.y).Contains(pick.point, pick.tolerance);
}

void ZEL2DRectangleGP::Render(ZEL2DRenderContext& context, const ZELGraphicAttributeSet& attributes) const
{
    const QTransform& t = context.GetTransform();
    if (IsFilled() && t.m12() == 0.0 && t.m21() == 0.0) {
        context.FillModelRect(_c1.x, _c1.y, _c2.x, _c2.y, context.Resolve(attributes));
        return;
    }
    if (!IsFilled()) {
        context.Stroke(_corners, true, attributes);
        return;
    }
    context.FillPolygon(_corners, context.Resolve(attributes));
}
