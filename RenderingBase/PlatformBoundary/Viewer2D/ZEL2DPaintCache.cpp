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

namespace {
// Beyond this, device coordinates are not split into whole pixels.
constexpr double Far = 1 << 24;

// The whole-pixel offsets that keep `box` (device coordinates, far edges included) inside a
// device of `size`: empty for none.
QRect Places(const QRectF& box, const QSize& size)
{
    if (!(std::abs(box.left()) < Far && std::abs(box.top()) < Far && std::abs(box.right()) < Far
          && std::abs(box.bottom()) < Far))
        return {};
    return QRect(QPoint(static_cast<int>(std::ceil(-box.left())), static_cast<int>(std::ceil(-box.top()))),
                 QPoint(static_cast<int>(std::floor(size.width() - 1 - box.right())),
                        static_cast<int>(std::floor(size.height() - 1 - box.bottom()))));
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
    if (transform.m13() == 0.0 && transform.m23() == 0.0 && transform.m33() == 1.0) {
        const double dx = transform.dx(), dy = transform.dy();
        if (!(std::abs(dx) < Far && std::abs(dy) < Far))
            return nullptr;
        // Rounded down, inline: this runs for every outline of every drawing.
        const int wx = static_cast<int>(dx), wy = static_cast<int>(dy);
        offset = QPoint(wx - (wx > dx), wy - (wy > dy));
        base = QTransform(transform.m11(), transform.m12(), transform.m21(), transform.m22(), dx - offset.x(),
                          dy - offset.y());
    }
    // A primitive that draws its own point list hands the same list on every drawing, and
    // each entry keeps a copy that shares it. Qt copies a shared list before any change to
    // it, so a list still sharing an entry's points has those points: found without
    // reading them. Only lists that own their points share this way (one made over outside
    // data owns none); the others are told apart by their hash and then their points.
    const auto key = [&](const OutlineEntry& e) {
        return e.closed == closed && e.device == deviceSize && e.transform == base;
    };
    OutlineEntry* found = nullptr;
    if (points.capacity() > 0) {
        for (OutlineEntry& e : _outlines) {
            if (e.points.constData() == points.constData() && e.points.capacity() > 0
                && e.points.size() == points.size() && key(e)) {
                found = &e;
                break;
            }
        }
    }
    size_t hash = 0;
    if (!found) {
        hash = OutlineHash(points, base, closed, deviceSize);
        for (OutlineEntry& e : _outlines) {
            if (e.hash == hash && key(e) && e.points == points) {
                // Taken over from a list that has gone or changed (a primitive remade with
                // the same points), so that this one is found by its identity next time.
                // Not the one or two points that lines lend from a list they all rewrite:
                // those hash in a few words, and a list shared here is copied when next
                // rewritten.
                if (e.points.isDetached() && points.size() > 2)
                    e.points = points;
                found = &e;
                break;
            }
        }
    }
    if (!found) {
        if (_outlines.size() >= MaxOutlines)
            _outlines.clear();
        const auto state = points.isEmpty() ? OutlineEntry::State::Unlearnable : OutlineEntry::State::Seen;
        const QRectF box = points.isEmpty() ? QRectF() : base.map(points).boundingRect();
        _outlines.push_back({points, base, closed, deviceSize, state, hash, box, Places(box, deviceSize), {}, {}});
        if (!atOnce)
            return nullptr;
        found = &_outlines.back();
    }
    OutlineEntry& e = *found;
    // Replayed only where no edge of the device clips the outline, so that none of the
    // mask does; learnt only there, which bounds the mask.
    const auto placed = [&e, offset] {
        return offset.x() >= e.places.left() && offset.x() <= e.places.right() && offset.y() >= e.places.top()
            && offset.y() <= e.places.bottom();
    };
    if (e.state == OutlineEntry::State::Unlearnable || !placed())
        return nullptr;
    if (e.state == OutlineEntry::State::Seen) {
        Learn(e);
        if (!placed())
            return nullptr;
    }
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
    QRect lit;
    for (int y = 0; y < mask.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            e.pixels.emplace_back(x + x0, y + y0);
            lit |= QRect(x + x0, y + y0, 1, 1);
            if (!e.runs.empty() && e.runs.back().y == y + y0 && e.runs.back().x + e.runs.back().length == x + x0)
                ++e.runs.back().length;
            else
                e.runs.push_back({y + y0, x + x0, 1});
        }
    }
    // And only where the pixels it lights are inside the device.
    if (!lit.isEmpty())
        e.places &= QRect(-lit.topLeft(), QPoint(e.device.width() - 1, e.device.height() - 1) - lit.bottomRight());
    e.state = OutlineEntry::State::Learnt;
}
