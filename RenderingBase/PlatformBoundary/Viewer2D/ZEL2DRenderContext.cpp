#include "ZEL2DRenderContext.h"
#include "ZEL2DFillCache.h"
#include "ZELColorMap.h"

#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>
#include <QPolygonF>

#include <cmath>

ZEL2DRenderContext::ZEL2DRenderContext(QPainter& painter, const ZELColorMap& colors, QImage* scratch)
    : _painter(painter), _colors(colors), _scratch(scratch)
{
}

void ZEL2DRenderContext::SetTransform(const QTransform& t)
{
    _transform = t;
    _scale = std::sqrt(std::abs(t.determinant()));
}

QColor ZEL2DRenderContext::Resolve(const ZELGraphicAttributeSet& attributes) const
{
    if (attributes.HasRGBA()) {
        int r, g, b, a;
        attributes.GetRGBA(r, g, b, a);
        return QColor(r, g, b, a);
    }
    return QColor::fromRgb(_colors.GetRgb(attributes.GetColorIndex()));
}

void ZEL2DRenderContext::Stroke(const QPolygonF& points, bool closed, const ZELGraphicAttributeSet& attributes,
                                int penStyle)
{
    if (points.size() < 1)
        return;
    // A cosmetic pen of width 0 is Qt's one-pixel line, exact on integer coordinates.
    const int thickness = attributes.GetThickness();
    QPen pen(Resolve(attributes), thickness <= 1 ? 0 : thickness, static_cast<Qt::PenStyle>(penStyle));
    pen.setCosmetic(true);
    _painter.setTransform(_transform);
    _painter.setPen(pen);
    _painter.setBrush(Qt::NoBrush);
    if (points.size() == 1)
        _painter.drawPoint(points.front());
    else if (closed)
        _painter.drawPolygon(points);
    else
        _painter.drawPolyline(points);
}

void ZEL2DRenderContext::FillModelRect(double x0, double y0, double x1, double y1, const QColor& color)
{
    const QRectF device = _transform.mapRect(QRectF(QPointF(x0, y0), QPointF(x1, y1)).normalized());
    // Grown by one pixel right and down: the pixels of both far edges are covered, and no
    // pixel centre lies on the boundary for integer corners.
    _painter.resetTransform();
    _painter.fillRect(QRectF(device.left(), device.top(), device.width() + 1.0, device.height() + 1.0), color);
}

void ZEL2DRenderContext::FillPolygon(const QPolygonF& points, const QColor& color, ZEL2DFillCache& cache)
{
    if (points.isEmpty())
        return;
    const QTransform& t = _transform;
    const QTransform linear(t.m11(), t.m12(), t.m21(), t.m22(), 0.0, 0.0);
    if (!cache.valid || linear != cache.linear) {
        // D(polygon) grown by half a pixel all round, then moved by half a pixel right
        // and down: the polygon grown by one pixel right and down, with no pixel centre
        // on its boundary for integer corners.
        QPainterPath outline;
        outline.addPolygon(linear.map(points));
        outline.closeSubpath();
        QPainterPathStroker stroker;
        stroker.setWidth(1.0);
        stroker.setJoinStyle(Qt::MiterJoin);
        stroker.setCapStyle(Qt::SquareCap);
        cache.path = stroker.createStroke(outline).united(outline);
        cache.path.translate(0.5, 0.5);
        cache.linear = linear;
        cache.valid = true;
    }
    _painter.setTransform(QTransform::fromTranslate(t.dx(), t.dy()));
    _painter.setPen(Qt::NoPen);
    _painter.setBrush(color);
    _painter.drawPath(cache.path);
}
