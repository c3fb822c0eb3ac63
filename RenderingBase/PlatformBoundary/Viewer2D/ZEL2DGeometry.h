#pragma once
// Small geometric tests shared by the primitives' picking and bounds.
#include "ZELViewer2D_export.h"
#include "ZELMathPoint2Df.h"

#include <QPointF>
#include <QPolygonF>

#include <cstddef>

class ZEL2DBoundingBox;

namespace ZEL2DGeometry {

// Distance from `p` to the segment a-b.
ZELVIEWER2D_EXPORT double DistanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b);
// Distance from `p` to the polyline (closed: also the segment from last to first).
ZELVIEWER2D_EXPORT double DistanceToPolyline(const QPointF& p, const QPolygonF& points, bool closed);
// The same for `count` points (infinity for none).
ZELVIEWER2D_EXPORT double DistanceToPolyline(const QPointF& p, const QPointF* points, qsizetype count, bool closed);
// Even-odd inside test.
ZELVIEWER2D_EXPORT bool Inside(const QPointF& p, const QPolygonF& polygon);

// The box around `count` points into `box`; false (and `box` untouched) for none.
ZELVIEWER2D_EXPORT bool Bounds(const QPointF* points, std::size_t count, ZEL2DBoundingBox& box);
// The `count` points of an x, y list, or of a point list, as a polygon. A null or empty
// list gives no points and the warning "<what>: <count> points, nothing is drawn".
ZELVIEWER2D_EXPORT QPolygonF ReadPoints(const float* xy, int count, const char* what);
ZELVIEWER2D_EXPORT QPolygonF ReadPoints(const ZELMathPoint2Df* points, int count, const char* what);
// Point `index` of `points` in single precision; (0, 0) for an index out of range.
ZELVIEWER2D_EXPORT ZELMathPoint2Df PointAt(const QPolygonF& points, int index);

} // namespace ZEL2DGeometry
