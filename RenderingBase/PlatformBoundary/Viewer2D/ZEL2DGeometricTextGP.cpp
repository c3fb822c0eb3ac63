/*
 * Measures and draws one line of text that follows the zoom. GetBounds lays the text out at its
 * height in model units, while Render lays it out at the height in device pixels and converts the
 * advance back, so HorizontalScale gets model units from both. Both turn the text about its
 * anchor, with y upwards in the model and downwards on the device.
 */
#include "ZEL2DGeometricTextGP.h"
#include "ZEL2DRenderContext.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
float Finite(float v, float fallback)
{
    return std::isfinite(v) ? v : fallback;
}
} // namespace

ZEL2DGeometricTextGP::ZEL2DGeometricTextGP(const ZELMathPoint2Df& position, const ZELUnicodeString& text,
                                           float height, int /*direction*/, int anchor, int /*justification*/,
                                           const char* fontName, int style, float angle, float maxWidth,
                                           float widthFactor, float slant, int underline, int /*reserved*/)
    : ZEL2DTextGP(position, ZEL2DTextLayout(text, fontName, (style & 1) != 0, (style & 2) != 0, underline != 0),
                  anchor, height),
      _angle(Finite(angle, 0.0f)),
      _maxWidth(Finite(maxWidth, -1.0f)),
      _widthFactor(std::isfinite(widthFactor) && widthFactor > 0.0f ? widthFactor : 1.0f),
      _slant(Finite(slant, 0.0f))
{
}

double ZEL2DGeometricTextGP::HorizontalScale(double advanceInModelUnits) const
{
    double s = _widthFactor;
    // The limit applies to the stretched width: an advance of 100 with a factor of 1.5 would take
    // 150, so a limit of 120 lowers the scale to 1.2. Text that fits is not widened.
    if (_maxWidth > 0.0f && advanceInModelUnits * s > _maxWidth)
        s = _maxWidth / advanceInModelUnits;
    return s;
}

bool ZEL2DGeometricTextGP::GetBounds(ZEL2DBoundingBox& box) const
{
    if (IsBlank()) {
        box = ZEL2DBoundingBox(_position.x, _position.x, _position.y, _position.y);
        return true;
    }
    ZEL2DTextLayout::Placement t;
    _layout.Lay(_anchor, _height, t);
    const double hs = HorizontalScale(t.advance);
    // The four corners of the text's box, turned about the anchor (y up in the model).
    const double a = _angle * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
    const double xs[2] = {t.left * hs, (t.left + t.advance) * hs};
    // The layout counts y downwards, so the signs flip: baseline -2, ascent 10 and descent 3 give
    // -1 … 12.
    const double ys[2] = {-(t.baseline + t.descent), -(t.baseline - t.ascent)};
    ZEL2DBoundingBox b;
    for (double x : xs)
        for (double y : ys)
            b.Add(ZELMathPoint2D(_position.x + c * x - s * y, _position.y + s * x + c * y));
    box = b;
    return true;
}

void ZEL2DGeometricTextGP::Render(ZEL2DRenderContext& context, const ZELGraphicAttributeSet& attributes) const
{
    if (IsBlank())
        return;
    const double scale = context.GetScale();
    const double size = _height * scale;
    // Text under one device pixel is not drawn; the negated test also stops a NaN size.
    if (!(size >= 1.0))
        return;
    ZEL2DTextLayout::Placement t;
    if (!_layout.Lay(_anchor, size, t))
        return;
    double dx, dy;
    ZEL2DTextLayout::PixelOffset(_anchor, dx, dy);
    dx *= context.GetPixelRatio();
    dy *= context.GetPixelRatio();
    // At a scale of 4, an advance of 200 device pixels counts as 50 model units.
    const double hs = HorizontalScale(scale > 0.0 ? t.advance / scale : t.advance);
    const QPointF anchor = context.GetTransform().map(QPointF(_position.x, _position.y)) + QPointF(dx, dy);

    // Qt applies the last call first: the glyphs are stretched, slanted, turned, then moved to the
    // anchor. As device y points down, the angle and slant are negated to turn counter-clockwise
    // and lean right.
    QTransform placement;
    placement.translate(anchor.x(), anchor.y());
    placement.rotate(-_angle);
    placement.shear(-_slant, 0.0);
    placement.scale(hs, 1.0);
    QPainter& painter = context.Painter();
    painter.setTransform(placement);
    painter.setFont(_layout.GetFont(t.pixelSize));
    context.UsePen(context.Resolve(attributes), 1);
    painter.drawText(QPointF(t.left, t.baseline), _layout.GetText());
}
