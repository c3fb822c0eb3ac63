#include "ZEL2DLineGP.h"
#include "ZEL2DGeometry.h"
#include "ZEL2DRenderContext.h"

namespace {
int PenStyle(int lineType)
{
    switch (lineType) {
    case ZEL2DLineGP::Dashed:
        return Qt::DashLine;
    case ZEL2DLineGP::Dotted:
        return Qt::DotLine;
    default:
        return Qt::SolidLine;
    }
}
} // namespace

ZEL2DLineGP::ZEL2DLineGP(const float* xy, int count, int lineType, int closed)
    : _points(ZEL2DGeometry::ReadPoints(xy, count, "line")), _lineType(lineType), _closed(closed != 0)
{
}

ZEL2DLineGP::ZEL2DLineGP(const ZELMathPoint2Df* points, int count, int lineType, int closed)
    : _points(ZEL2DGeometry::ReadPoints(points, count, "line")), _lineType(lineType), _closed(closed != 0)
{
}

ZEL2DLineGP::ZEL2DLineGP(const ZELMathPoint2Df& from, const ZELMathPoint2Df& to, int lineType)
    : _lineType(lineType), _closed(false)
{
    _points << QPointF(from.x, from.y) << QPointF(to.x, to.y);
}

void ZEL2DLineGP::SetSegment(const ZELMathPoint2Df& from, const ZELMathPoint2Df& to)
{
    if (_points.size() != 2) {
        _points.clear();
        _points << QPointF() << QPointF();
    }
    QPointF* points = _points.data();
    points[0] = QPointF(from.x, from.y);
    points[1] = QPointF(to.x, to.y);
    _closed = false;
}

ZELMathPoint2Df ZEL2DLineGP::GetPoint(int index) const
{
    return ZEL2DGeometry::PointAt(_points, index);
}

bool ZEL2DLineGP::GetBounds(ZEL2DBoundingBox& box) const
{
    return ZEL2DGeometry::Bounds(_points.data(), _points.size(), box);
}

bool ZEL2DLineGP::Hit(const ZEL2DPickContext& pick) const
{
    return ZEL2DGeometry::DistanceToPolyline(QPointF(pick.point.x, pick.point.y), _points, _closed)
        <= pick.tolerance;
}

void ZEL2DLineGP::Render(ZEL2DRenderContext& context, const ZELGraphicAttributeSet& attributes) const
{
    context.Stroke(_points, _closed, attributes, PenStyle(_lineType));
}
