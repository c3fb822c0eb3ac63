/*
 * Measures point lists and turns lists of floats or points into QPolygonF. The polyline distances
 * come down to DistanceToSegment, taken edge by edge, and nothing is kept between calls. An empty
 * list has a defined answer: infinite distance, not inside, no bounds.
 */
#include "ZEL2DGeometry.h"
#include "ZEL2DBoundingBox.h"
#include "ZELViewer2DLog.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ZEL2DGeometry {

double DistanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double len2 = dx * dx + dy * dy;
    // t is the nearest point's place along the segment, 0 at a and 1 at b. For a = (0, 0), b =
    // (10, 0) and p = (13, 4), t is 1.3, clamped to 1, and the distance is 5. When a and b
    // coincide, t stays 0 and the division by zero is avoided.
    double t = 0.0;
    if (len2 > 0.0)
        t = std::clamp(((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / len2, 0.0, 1.0);
    const double cx = a.x() + t * dx - p.x(), cy = a.y() + t * dy - p.y();
    return std::sqrt(cx * cx + cy * cy);
}

double DistanceToPolyline(const QPointF& p, const QPolygonF& points, bool closed)
{
    return DistanceToPolyline(p, points.constData(), points.size(), closed);
}

double DistanceToPolyline(const QPointF& p, const QPointF* points, qsizetype count, bool closed)
{
    if (count <= 0)
        return std::numeric_limits<double>::infinity();
    // One point makes no segment for the loop below, so it is measured as a segment of no length.
    if (count == 1)
        return DistanceToSegment(p, points[0], points[0]);
    double best = std::numeric_limits<double>::infinity();
    for (qsizetype i = 0; i + 1 < count; ++i)
        best = std::min(best, DistanceToSegment(p, points[i], points[i + 1]));
    if (closed)
        best = std::min(best, DistanceToSegment(p, points[count - 1], points[0]));
    return best;
}

bool Inside(const QPointF& p, const QPolygonF& polygon)
{
    bool inside = false;
    const qsizetype n = polygon.size();
    // Each edge crossed by a ray from p towards greater x flips the answer. j trails i and starts
    // at the last point, so the closing edge counts without repeating the first point.
    for (qsizetype i = 0, j = n - 1; i < n; j = i++) {
        const QPointF& a = polygon[i];
        const QPointF& b = polygon[j];
        // One end must lie above p.y and the other not, so horizontal edges are skipped and the
        // divisor is never zero.
        if ((a.y() > p.y()) != (b.y() > p.y())
            && p.x() < (b.x() - a.x()) * (p.y() - a.y()) / (b.y() - a.y()) + a.x())
            inside = !inside;
    }
    return inside;
}

bool Bounds(const QPointF* points, std::size_t count, ZEL2DBoundingBox& box)
{
    if (count == 0)
        return false;
    ZEL2DBoundingBox b;
    for (std::size_t i = 0; i < count; ++i)
        b.Add(ZELMathPoint2D(points[i].x(), points[i].y()));
    box = b;
    return true;
}

namespace {
bool IsReadable(const void* list, int count, const char* what)
{
    if (list && count >= 1)
        return true;
    qCWarning(ZELViewer2DLog, "%s: %d points%s, nothing is drawn", what, count, list ? "" : " (null list)");
    return false;
}
} // namespace

QPolygonF ReadPoints(const float* xy, int count, const char* what)
{
    QPolygonF points;
    if (!IsReadable(xy, count, what))
        return points;
    points.reserve(count);
    // Point i takes floats 2i and 2i + 1, so a count of 3 reads six floats.
    for (int i = 0; i < count; ++i)
        points.append(QPointF(xy[2 * i], xy[2 * i + 1]));
    return points;
}

QPolygonF ReadPoints(const ZELMathPoint2Df* list, int count, const char* what)
{
    QPolygonF points;
    if (!IsReadable(list, count, what))
        return points;
    points.reserve(count);
    for (int i = 0; i < count; ++i)
        points.append(QPointF(list[i].x, list[i].y));
    return points;
}

ZELMathPoint2Df PointAt(const QPolygonF& points, int index)
{
    // An index outside the list gives a default-constructed point instead of reading past the end.
    if (index < 0 || index >= points.size())
        return ZELMathPoint2Df();
    return ZELMathPoint2Df(float(points[index].x()), float(points[index].y()));
}

} // namespace ZEL2DGeometry
