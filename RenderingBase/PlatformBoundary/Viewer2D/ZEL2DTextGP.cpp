/*
 * Holds one line of text with its anchor and height made valid at construction; a text whose
 * GetBounds returns false is not hit.
 */
#include "ZEL2DTextGP.h"

#include <cmath>
#include <utility>

ZEL2DTextGP::ZEL2DTextGP(const ZELMathPoint2Df& position, ZEL2DTextLayout layout, int anchor, float height)
    : _position(position), _layout(std::move(layout)), _anchor(ZEL2DTextLayout::NormalizeAnchor(anchor)),
      _height(std::isfinite(height) && height > 0.0f ? height : 0.0f)
{
}

bool ZEL2DTextGP::Hit(const ZEL2DPickContext& pick) const
{
    ZEL2DBoundingBox box;
    return GetBounds(box) && box.Contains(pick.point, pick.tolerance);
}
