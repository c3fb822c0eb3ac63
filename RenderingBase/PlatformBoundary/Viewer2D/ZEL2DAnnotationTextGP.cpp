#include "ZEL2DAnnotationTextGP.h"
#include "ZEL2DRenderContext.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
// Fonts beyond this many pixels are not useful in a control and cost much to rasterise.
constexpr double MaxPixelSize = 2000.0;
} // namespace

ZEL2DAnnotationTextGP::ZEL2DAnnotationTextGP(const ZELMathPoint2Df& position, const ZELUnicodeString& text,
                                             int anchor, float height, int heightInPixels)
    : _position(position), _layout(text), _anchor(ZEL2DTextLayout::NormalizeAnchor(anchor)),
      _height(std::isfinite(height) && height > 0.0f ? height : 0.0f), _pixels(heightInPixels != 0)
{
}

bool ZEL2DAnnotationTextGP::GetBounds(ZEL2DBoundingBox& box) const
{
    if (_pixels || _height <= 0.0f || _layout.GetText().isEmpty()) {
        box = ZEL2DBoundingBox(_position.x, _position.x, _position.y, _position.y);
        return true;
    }
    double advance, ascent, descent, left, baseline;
    _layout.Measure(int(std::lround(std::min(double(_height), MaxPixelSize))), advance, ascent, descent);
    ZEL2DTextLayout::Place(_anchor, advance, ascent, descent, left, baseline);
    box = ZEL2DBoundingBox(_position.x + left, _position.x + left + advance, _position.y - (baseline + descent),
                           _position.y - (baseline - ascent));
    return true;
}

bool ZEL2DAnnotationTextGP::Hit(const ZEL2DPickContext& pick) const
{
    ZEL2DBoundingBox box;
    return GetBounds(box) && box.Contains(pick.point, pick.tolerance);
}

void ZEL2DAnnotationTextGP::Render(ZEL2DRenderContext& context, const ZELGraphicAttributeSet& attributes) const
{
    if (_layout.GetText().isEmpty() || _height <= 0.0f)
        return;
    const double size = _pixels ? _height : _height * context.GetScale();
    if (!(size >= 1.0))
        return;
    const int pixelSize = int(std::lround(std::min(size, MaxPixelSize)));
    double advance, ascent, descent, left, baseline, dx, dy;
    if (!_layout.Measure(pixelSize, advance, ascent, descent))
        return;
    ZEL2DTextLayout::Place(_anchor, advance, ascent, descent, left, baseline);
    ZEL2DTextLayout::PixelOffset(_anchor, dx, dy);
    const QPointF anchor = context.GetTransform().map(QPointF(_position.x, _position.y)) + QPointF(dx, dy);

    QPainter& painter = context.Painter();
    painter.resetTransform();
    painter.setFont(_layout.GetFont(pixelSize));
    context.UsePen(context.Resolve(attributes), 1);
    painter.drawText(QPointF(anchor.x() + left, anchor.y() + baseline), _layout.GetText());
}
