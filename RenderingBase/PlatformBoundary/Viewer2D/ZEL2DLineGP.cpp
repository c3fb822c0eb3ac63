/*
 * Stores a polyline in one of two forms, and bounds, picks and strokes it. _count tells which
 * member of the union is in use: up to InlinePoints the coordinates lie in _xy, above that
 * _polyline owns a list on the heap. Code that reads or replaces the points must therefore test
 * _count first. Points hides the difference from the bounds and picking code.
 */
#include "ZEL2DLineGP.h"
#include "ZEL2DGeometry.h"
#include "ZEL2DRenderContext.h"

#include <utility>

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

// The primitive header, the inline points and the count: one 48-byte heap block each.
static_assert(sizeof(ZEL2DLineGP) <= 40, "a segment line is kept in one small block");

ZEL2DLineGP::ZEL2DLineGP(const float* xy, int count, int lineType, int closed)
    : _xy{}, _count(0), _closed(closed != 0), _lineType(lineType)
{
    // Short input is copied without building a polygon. Null, empty and longer input goes through
    // ReadPoints, which also gives the warning for a null or empty list.
    if (xy && count >= 1 && count <= static_cast<int>(InlinePoints)) {
        for (int i = 0; i < 2 * count; ++i)
            _xy[i] = xy[i];
        _count = static_cast<unsigned>(count);
        return;
    }
    Keep(ZEL2DGeometry::ReadPoints(xy, count, "line"));
}

ZEL2DLineGP::ZEL2DLineGP(const ZELMathPoint2Df* points, int count, int lineType, int closed)
    : _xy{}, _count(0), _closed(closed != 0), _lineType(lineType)
{
    if (points && count >= 1 && count <= static_cast<int>(InlinePoints)) {
        for (int i = 0; i < count; ++i) {
            _xy[2 * i] = points[i].x;
            _xy[2 * i + 1] = points[i].y;
        }
        _count = static_cast<unsigned>(count);
        return;
    }
    Keep(ZEL2DGeometry::ReadPoints(points, count, "line"));
}

ZEL2DLineGP::ZEL2DLineGP(const ZELMathPoint2Df& from, const ZELMathPoint2Df& to, int lineType)
    : _xy{from.x, from.y, to.x, to.y}, _count(2), _closed(0), _lineType(lineType)
{
}

ZEL2DLineGP::~ZEL2DLineGP()
{
    // In a short line the same bytes hold floats, so deleting without this test would free a
    // meaningless address.
    if (_count > InlinePoints)
        delete _polyline;
}

void ZEL2DLineGP::Keep(QPolygonF points)
{
    // The size is taken before the move below, after which `points` can no longer be relied on for
    // it.
    const qsizetype n = points.size();
    if (n > static_cast<qsizetype>(InlinePoints)) {
        _polyline = new QPolygonF(std::move(points));
        _count = static_cast<unsigned>(n);
        return;
    }
    // Every point was a float before it was widened: narrowing gives it back exactly.
    for (qsizetype i = 0; i < n; ++i) {
        _xy[2 * i] = static_cast<float>(points[i].x());
        _xy[2 * i + 1] = static_cast<float>(points[i].y());
    }
    _count = static_cast<unsigned>(n);
}

void ZEL2DLineGP::DropPolyline()
{
    // Call this only while _count is above InlinePoints. Writing _xy afterwards replaces the stale
    // pointer bytes with coordinates.
    delete _polyline;
    _count = 0;
    for (float& v : _xy)
        v = 0.0f;
}

const QPointF* ZEL2DLineGP::Points(QPointF* out) const
{
    // `out` stays untouched here, and the returned pointer lasts only as long as the list is
    // neither changed nor deleted.
    if (_count > InlinePoints)
        return _polyline->constData();
    for (unsigned i = 0; i < _count; ++i)
        out[i] = QPointF(_xy[2 * i], _xy[2 * i + 1]);
    return out;
}

ZELMathPoint2Df ZEL2DLineGP::GetPoint(int index) const
{
    if (index < 0 || index >= GetPointCount())
        return ZELMathPoint2Df();
    if (_count > InlinePoints)
        return ZEL2DGeometry::PointAt(*_polyline, index);
    // Coordinates lie in pairs: index 1 reads _xy[2] and _xy[3].
    return ZELMathPoint2Df(_xy[2 * index], _xy[2 * index + 1]);
}

bool ZEL2DLineGP::GetBounds(ZEL2DBoundingBox& box) const
{
    QPointF inlinePoints[InlinePoints];
    return ZEL2DGeometry::Bounds(Points(inlinePoints), _count, box);
}

bool ZEL2DLineGP::Hit(const ZEL2DPickContext& pick) const
{
    QPointF inlinePoints[InlinePoints];
    // A distance equal to the tolerance still hits. An empty line is infinitely far away, so no
    // finite tolerance reaches it.
    return ZEL2DGeometry::DistanceToPolyline(QPointF(pick.point.x, pick.point.y), Points(inlinePoints), _count,
                                             _closed != 0)
        <= pick.tolerance;
}

void ZEL2DLineGP::Render(ZEL2DRenderContext& context, const ZELGraphicAttributeSet& attributes) const
{
    if (_count > InlinePoints) {
        context.Stroke(*_polyline, _closed != 0, attributes, PenStyle(_lineType));
        return;
    }
    if (_count == 0)
        return;
    // The context strokes point lists. Short lines lend it one that they all share (drawing
    // happens on the user-interface thread, one primitive at a time), so that drawing them
    // allocates nothing once it has held two points.
    static QPolygonF shared;
    // The size must follow _count each time: a one-point line drawn after a segment would
    // otherwise stroke the segment's second point as well.
    shared.resize(_count);
    Points(shared.data());
    context.Stroke(shared, _closed != 0, attributes, PenStyle(_lineType));
}
