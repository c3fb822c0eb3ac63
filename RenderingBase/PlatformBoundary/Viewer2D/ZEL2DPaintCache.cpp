#include "ZEL2DPaintCache.h"

const QPen& ZEL2DPaintCache::CosmeticPen(const QColor& color, int width, Qt::PenStyle style)
{
    const QRgb rgba = color.rgba();
    width = width <= 1 ? 0 : width;
    for (const PenEntry& e : _pens)
        if (e.rgba == rgba && e.width == width && e.style == style)
            return e.pen;
    if (_pens.size() >= MaxEntries)
        _pens.clear();
    if (_pens.capacity() < MaxEntries)
        _pens.reserve(MaxEntries); // the painter copies what it is given at once
    QPen pen(color, width, style);
    pen.setCosmetic(true);
    _pens.push_back({rgba, width, style, pen});
    return _pens.back().pen;
}

const QBrush& ZEL2DPaintCache::SolidBrush(const QColor& color)
{
    const QRgb rgba = color.rgba();
    for (const BrushEntry& e : _brushes)
        if (e.rgba == rgba)
            return e.brush;
    if (_brushes.size() >= MaxEntries)
        _brushes.clear();
    if (_brushes.capacity() < MaxEntries)
        _brushes.reserve(MaxEntries);
    _brushes.push_back({rgba, QBrush(color)});
    return _brushes.back().brush;
}
