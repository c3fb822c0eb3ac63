#include "ZEL2DArrowSymbolGP.h"
#include "ZEL2DGeometry.h"
#include "ZEL2DRenderContext.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

ZEL2DArrowSymbolGP::ZEL2DArrowSymbolGP(const ZELMathPoint2Df& tip, const ZELMathVector2Df& direction, float aspect,
                                       float length, int symbolType, int sizeInModelUnits)
    : _tip(tip), _direction(direction), _aspect(std::isfinite(aspect) && aspect > 0.0f ? aspect : 1.0f),
      _length(std::isfinite(length) && length > 0.0f ? length : 0.0f), _type(symbolType),
      _modelUnits(sizeInModelUnits != 0)
{
}

void ZEL2DArrowSymbolGP::Shape(double sizeScale, double& tx, double& ty, double& dx, double& dy, double& length,
                               double& width) const
{
    tx = _tip.x;
    ty = _tip.y;
    dx = _direction.x;
    dy = _direction.y;
    const double norm = std::hypot(dx, dy);
    if (!(norm > 0.0) || !std::isfinite(norm)) {
        dx = 0.0;
        dy = 1.0;
    } else {
        dx /= norm;
        dy /= norm;
    }
    length = _length * sizeScale;
    width = length / _aspect;
}

bool ZEL2DArrowSymbolGP::GetBounds(ZEL2DBoundingBox& box) const
{
    ZEL2DBoundingBox b;
    b.Add(ZELMathPoint2D(_tip.x, _tip.y));
    if (_modelUnits) {
        double tx, ty, dx, dy, length, width;
        Shape(1.0, tx, ty, dx, dy, length, width);
        const double bx = tx - dx * length, by = ty - dy * length;
        b.Add(ZELMathPoint2D(bx - dy * width * 0.5, by + dx * width * 0.5));
        b.Add(ZELMathPoint2D(bx + dy * width * 0.5, by - dx * width * 0.5));
    }
    box = b;
    return true;
}

bool ZEL2DArrowSymbolGP::Hit(const ZEL2DPickContext& pick) const
{
    double tx, ty, dx, dy, length, width;
    Shape(_modelUnits ? 1.0 : 1.0 / (pick.scale > 0.0 ? pick.scale : 1.0), tx, ty, dx, dy, length, width);
    const double bx = tx - dx * length, by = ty - dy * length;
    QPolygonF outline;
    outline << QPointF(tx, ty) << QPointF(bx - dy * width * 0.5, by + dx * width * 0.5)
            << QPointF(bx + dy * width * 0.5, by - dx * width * 0.5);
    const QPointF p(pick.point.x, pick.point.y);
    return ZEL2DGeometry::Inside(p, outline) || ZEL2DGeometry::DistanceToPolyline(p, outline, true) <= pick.tolerance;
}

void ZEL2DArrowSymbolGP::Render(ZEL2DRenderContext& context, const ZELGraphicAttributeSet& attributes) const
{
    if (_length <= 0.0f)
        return;
    const QTransform& t = context.GetTransform();
    // Everything is laid out in device pixels around the mapped tip.
    const QPointF tip = t.map(QPointF(_tip.x, _tip.y));
    QPointF dir = t.map(QPointF(_tip.x + _direction.x, _tip.y + _direction.y)) - tip;
    const double norm = std::hypot(dir.x(), dir.y());
    dir = norm > 0.0 && std::isfinite(norm) ? dir / norm : QPointF(0.0, -1.0);
    const QPointF side(-dir.y(), dir.x());
    const double length = _modelUnits ? _length * context.GetScale() : _length * context.GetPixelRatio();
    const double width = length / _aspect;
    const double head = _type == Pointer || (_type != FilledHead && _type != OutlinedHead) ? length * 0.5 : length;
    const QPointF base = tip - dir * head;
    const QPointF tri[3] = {tip, base + side * (width * 0.5), base - side * (width * 0.5)};

    QPainter& painter = context.Painter();
    painter.setTransform(context.PenOffset(attributes.GetThickness()));
    const QColor color = context.Resolve(attributes);
    context.UsePen(color, attributes.GetThickness());
    switch (_type) {
    case FilledHead:
    case Pointer:
        context.UseBrush(color);
        painter.drawPolygon(tri, 3);
        break;
    case OutlinedHead:
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(tri, 3);
        break;
    default:
        painter.drawLine(tip, tri[1]);
        painter.drawLine(tip, tri[2]);
        break;
    }
    if (head < length)
        painter.drawLine(_type == Pointer ? base : tip, tip - dir * length);
}
