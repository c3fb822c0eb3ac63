/*
 * Holds a drawing colour and a line thickness, and brings bad values into range as they are set.
 * The constructors go through the setters, so both ways in follow the same rules. A flag tells
 * which of the two kinds of colour was set last.
 */
#include "ZELGraphicAttributeSet.h"
#include "ZELColorMap.h"
#include "ZELViewer2DLog.h"

#include <algorithm>

namespace {
unsigned char Component(int v)
{
    return static_cast<unsigned char>(std::clamp(v, 0, 255));
}
} // namespace

ZELGraphicAttributeSet::ZELGraphicAttributeSet(int colorIndex, int thickness)
{
    SetColor(colorIndex);
    SetThickness(thickness);
}

ZELGraphicAttributeSet::ZELGraphicAttributeSet(int red, int green, int blue, int alpha, int thickness)
{
    SetColor(red, green, blue, alpha);
    SetThickness(thickness);
}

void ZELGraphicAttributeSet::SetColor(int colorIndex)
{
    if (colorIndex < 0 || colorIndex >= ZELColorMap::Size) {
        qCWarning(ZELViewer2DLog, "attribute set: colour index %d is not an entry, entry %d used", colorIndex,
                  ZELColorMap::Default);
        colorIndex = ZELColorMap::Default;
    }
    // Only the flag switches the kind of colour; the components of an earlier RGBA colour stay
    // stored.
    _rgba = false;
    _index = colorIndex;
}

void ZELGraphicAttributeSet::SetColor(int red, int green, int blue, int alpha)
{
    _rgba = true;
    _r = Component(red);
    _g = Component(green);
    _b = Component(blue);
    _a = Component(alpha);
}

void ZELGraphicAttributeSet::SetThickness(int thickness)
{
    if (thickness < 1) {
        qCWarning(ZELViewer2DLog, "attribute set: thickness %d below 1, 1 used", thickness);
        thickness = 1;
    }
    _thickness = thickness;
}

// Meaningful when HasRGBA(): otherwise it gives (0, 0, 0, 255) or an earlier RGBA colour, not the
// map entry's.
void ZELGraphicAttributeSet::GetRGBA(int& red, int& green, int& blue, int& alpha) const
{
    red = _r;
    green = _g;
    blue = _b;
    alpha = _a;
}
