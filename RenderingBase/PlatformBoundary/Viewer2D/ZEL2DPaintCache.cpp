#include "ZEL2DPaintCache.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>

ZEL2DPaintCache& ZEL2DPaintCache::Shared()
{
    static ZEL2DPaintCache cache;
    return cache;
}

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

namespace {
// Tells most different outlines apart before their points are compared.
size_t OutlineHash(const QPolygonF& points, const QTransform& t, bool closed, const QSize& device)
{
    size_t h = qHash(closed) ^ (size_t(device.width()) << 20) ^ size_t(device.height());
    // The bits of each coordinate, mixed inline: a control looks its bevels up on every
    // paint. Zero of either sign hashes alike, as the two compare equal.
    const auto mix = [&h](double v) {
        h = (h ^ (v == 0.0 ? 0u : std::bit_cast<std::uint64_t>(v))) * 1099511628211ull;
    };
    for (double v : {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()})
        mix(v);
    for (const QPointF& p : points) {
        mix(p.x());
        mix(p.y());
    }
    return h;
}
} // namespace

const ZEL2DPaintCache::OutlineEntry* ZEL2DPaintCache::Find(const QPolygonF& points, const QTransform& transform,
                                                          bool closed, const QSize& deviceSize, QPoint& offset,
                                                          bool atOnce)
{
    // The whole pixels of an affine translation come off the key. A translation too far
    // for a pixel coordinate, or not a number, is never inside a device.
    QTransform base = transform;
    offset = QPoint();
    if (transform.isAffine()) {
        constexpr double Far = 1 << 24;
        const double wx = std::floor(transform.dx()), wy = std::floor(transform.dy());
        if (!(std::abs(wx) < Far && std::abs(wy) < Far))
            return nullptr;
        offset = QPoint(static_cast<int>(wx), static_cast<int>(wy));
        base = QTransform(transform.m11(), transform.m12(), transform.m21(), transform.m22(), transform.dx() - wx,
                          transform.dy() - wy);
    }
    const size_t hash = OutlineHash(points, base, closed, deviceSize);
    OutlineEntry* found = nullptr;
    for (OutlineEntry& e : _outlines) {
        if (e.hash == hash && e.closed == closed && e.device == deviceSize && e.transform == base
            && e.points == points) {
            found = &e;
            break;
        }
    }
    if (!found) {
        if (_outlines.size() >= MaxOutlines)
            _outlines.clear();
        const auto state = points.isEmpty() ? OutlineEntry::State::Unlearnable : OutlineEntry::State::Seen;
        const QRectF box = points.isEmpty() ? QRectF() : base.map(points).boundingRect();
        _outlines.push_back({points, base, closed, deviceSize, state, hash, box, {}, {}, {}});
        if (!atOnce)
            return nullptr;
        found = &_outlines.back();
    }
    OutlineEntry& e = *found;
    if (e.state == OutlineEntry::State::Unlearnable)
        return nullptr;
    // Inside the device: no edge of the device clips the outline here, so none of the mask
    // does. An outline is learnt only where it is inside, which bounds its mask.
    const QRectF box = e.box.translated(offset);
    if (!(box.left() >= 0.0 && box.top() >= 0.0 && box.right() <= deviceSize.width() - 1
          && box.bottom() <= deviceSize.height() - 1))
        return nullptr;
    if (e.state == OutlineEntry::State::Seen)
        Learn(e);
    if (!e.lit.isEmpty() && !QRect(QPoint(), deviceSize).contains(e.lit.translated(offset)))
        return nullptr;
    return &e;
}

const std::vector<QPoint>* ZEL2DPaintCache::OutlinePixels(const QPolygonF& points, const QTransform& transform,
                                                          bool closed, const QSize& deviceSize, QPoint& offset)
{
    const OutlineEntry* e = Find(points, transform, closed, deviceSize, offset);
    return e ? &e->pixels : nullptr;
}

const std::vector<ZEL2DPaintCache::Run>* ZEL2DPaintCache::OutlineRuns(const QPolygonF& points,
                                                                      const QTransform& transform, bool closed,
                                                                      const QSize& deviceSize, QPoint& offset,
                                                                      bool atOnce)
{
    const OutlineEntry* e = Find(points, transform, closed, deviceSize, offset, atOnce);
    return e ? &e->runs : nullptr;
}

void ZEL2DPaintCache::Learn(OutlineEntry& e)
{
    // The mask is the outline's neighbourhood, moved by whole pixels, which the
    // rasteriser's fixed-point arithmetic carries through exactly; its pixels are kept
    // where `e.transform` puts them.
    constexpr int Margin = 2;
    const int x0 = static_cast<int>(std::floor(e.box.left())) - Margin;
    const int y0 = static_cast<int>(std::floor(e.box.top())) - Margin;
    const int x1 = static_cast<int>(std::ceil(e.box.right())) + Margin + 1;
    const int y1 = static_cast<int>(std::ceil(e.box.bottom())) + Margin + 1;
    QImage mask(x1 - x0, y1 - y0, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing, false);
        QPen pen(Qt::black, 0, Qt::SolidLine);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.setTransform(e.transform * QTransform::fromTranslate(-x0, -y0));
        if (e.points.size() == 1)
            painter.drawPoint(e.points.front());
        else if (e.closed)
            painter.drawPolygon(e.points);
        else
            painter.drawPolyline(e.points);
    }
    for (int y = 0; y < mask.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            e.pixels.emplace_back(x + x0, y + y0);
            e.lit |= QRect(x + x0, y + y0, 1, 1);
            if (!e.runs.empty() && e.runs.back().y == y + y0 && e.runs.back().x + e.runs.back().length == x + x0)
                ++e.runs.back().length;
            else
                e.runs.push_back({y + y0, x + x0, 1});
        }
    }
    e.state = OutlineEntry::State::Learnt;
}
