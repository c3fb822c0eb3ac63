#include "ZEL2DRenderContext.h"
#include "ZEL2DPaintCache.h"
#include "ZELColorMap.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <cmath>
#include <cstring>

ZEL2DRenderContext::ZEL2DRenderContext(QPainter& painter, const ZELColorMap& colors, QImage* scratch,
                                       ZEL2DPaintCache* paints)
    : _painter(painter), _colors(colors), _scratch(scratch), _paints(paints)
{
}

void ZEL2DRenderContext::UsePen(const QColor& color, int thickness, int penStyle)
{
    const auto style = static_cast<Qt::PenStyle>(penStyle);
    if (_paints) {
        _painter.setPen(_paints->CosmeticPen(color, thickness, style));
        return;
    }
    QPen pen(color, thickness <= 1 ? 0 : thickness, style);
    pen.setCosmetic(true);
    _painter.setPen(pen);
}

void ZEL2DRenderContext::UseBrush(const QColor& color)
{
    if (_paints)
        _painter.setBrush(_paints->SolidBrush(color));
    else
        _painter.setBrush(color);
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
    _painter.setTransform(_transform);
    UsePen(Resolve(attributes), attributes.GetThickness(), penStyle);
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

void ZEL2DRenderContext::FillPolygon(const QPolygonF& points, const QColor& color)
{
    if (points.isEmpty())
        return;
    // The inside: pixel centres inside D(polygon) moved by half a pixel, that is the
    // pixels whose model points lie inside the polygon. The outline adds the edges.
    const QTransform inside = _transform * QTransform::fromTranslate(0.5, 0.5);
    const QColor opaque(color.red(), color.green(), color.blue());
    if (color.alpha() == 255 || !_scratch || _scratch->isNull()) {
        _painter.setTransform(inside);
        _painter.setPen(Qt::NoPen);
        UseBrush(color);
        _painter.drawPolygon(points);
        _painter.setTransform(_transform);
        UsePen(color, 1);
        _painter.setBrush(Qt::NoBrush);
        _painter.drawPolygon(points);
        return;
    }
    QPen outline(opaque, 0);
    outline.setCosmetic(true);
    const QRect area = _transform.map(points).boundingRect().toAlignedRect().adjusted(-1, -1, 2, 2)
                           .intersected(_scratch->rect());
    if (area.isEmpty())
        return;
    {
        QPainter scratch(_scratch);
        scratch.setRenderHint(QPainter::Antialiasing, false);
        scratch.setTransform(inside);
        scratch.setPen(Qt::NoPen);
        scratch.setBrush(opaque);
        scratch.drawPolygon(points);
        scratch.setTransform(_transform);
        scratch.setPen(outline);
        scratch.setBrush(Qt::NoBrush);
        scratch.drawPolygon(points);
    }
    _painter.resetTransform();
    const qreal opacity = _painter.opacity();
    _painter.setOpacity(opacity * color.alphaF());
    _painter.drawImage(area.topLeft(), *_scratch, area);
    _painter.setOpacity(opacity);
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memset(_scratch->scanLine(y) + area.left() * 4, 0, size_t(area.width()) * 4);
}
