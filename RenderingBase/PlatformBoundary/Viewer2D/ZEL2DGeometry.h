#pragma once
// Small geometric tests shared by the primitives' picking.
#include <QPointF>
#include <QPolygonF>

namespace ZEL2DGeometry {

// Distance from `p` to the segment a-b.
double DistanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b);
// Distance from `p` to the polyline (closed: also the segment from last to first).
double DistanceToPolyline(const QPointF& p, const QPolygonF& points, bool closed);
// Even-odd inside test.
bool Inside(const QPointF& p, const QPolygonF& polygon);

} // namespace ZEL2DGeometry
