#include "ZEL2DPolygonGP.h"
#include "ZEL2DGeometry.h"
#include "ZEL2DRenderContext.h"


ZEL2DPolygonGP::ZEL2DPolygonGP(const float* xy, int count, int filled)
    : _points(ZEL2DGeometry::ReadPoints(xy, count, "polygon")), _filled(filled != 0)
{
    Classify();
}

ZEL2DPolygonGP::ZEL2DPolygonGP(const ZELMathPoint2Df* points, int count, int filled)
    : _points(ZEL2DGeometry::ReadPoints(points, count, "polygon")), _filled(filled != 0)
{
    Classify();
}

void ZEL2DPolygonGP::Classify()
{
    if (_points.size() != 4)
        return;
    const QRectF r = _points.boundingRect();
    int corners = 0;
    for (const QPointF& p : _points)
        corners += (p.x() == r.left() || p.x() == r.right()) && (p.y() == r.top() || p.y() == r.bottom());
    // Four corners of the box, consecutive points sharing a side.
    bool sides = true;
    for (int i = 0; i < 4; ++i) {
        const QPointF& a = _points[i];
        const QPointF& b = _points[(i + 1) % 4];
        sides &= a.x() == b.x() || a.y() == b.y();
    }
    _isRectangle = corners == 4 && sides;
}

ZELMathPoint2Df ZEL2DPolygonGP::GetPoint(int index) const
{
    return ZEL2DGeometry::PointAt(_points, index);
}

bool ZEL2DPolygonGP::GetBounds(ZEL2DBoundingBox& box) const
{
    return ZEL2DGeometry::Bounds(_points.data(), _points.size(), box);
}

bool ZEL2DPolygonGP::Hit(const ZEL2DPickContext& pick) const
{
    if (_points.isEmpty())
        return false;
    const QPointF p(pick.point.x, pick.point.y);
    // Closed shapes are picked by their area, filled or not: a frame is as easy to
    // pick as the face it surrounds.
    if (_points.size() >= 3 && ZEL2DGeometry::Inside(p, _points))
        return true;
    return ZEL2DGeometry::DistanceToPolyline(p, _points, true) <= pick.tolerance;
}

void ZEL2DPolygonGP::Render(ZEL2DRenderContext& context, const ZELGraphicAttributeSet& attributes) const
{
    if (_points.isEmpty())
        return;
    if (!_filled) {
        context.Stroke(_points, true, attributes);
        return;
    }
    const QTransform& t = context.GetTransform();
    const QColor color = context.Resolve(attributes);
    if (_isRectangle && t.isAffine() && t.m12() == 0.0 && t.m21() == 0.0) {
        const QRectF r = _points.boundingRect();
        context.FillModelRect(r.left(), r.top(), r.right(), r.bottom(), color);
        return;
    }
    context.FillPolygon(_points, color);
}
