// Outlines and wide segments written straight into an image light the pixels that the
// painter lights. Each case is drawn into an image clipped to its whole area, where the
// painter draws (the stroker for outlines, rectangle fills for wide segments), and into
// images without a clip, where the renderer writes the pixels itself: at once for wide
// segments, and for outlines from the third drawing on, once the viewer's cache has
// learnt them.
#include "ZEL2DLineGP.h"
#include "ZEL2DPaintCache.h"
#include "ZEL2DRenderContext.h"
#include "ZELColorMap.h"
#include "ZELGraphicAttributeSet.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr int Size = 40;
// Model points on pixel columns and rows: y upwards, as after ReframeOn(0, 39, 0, 39).
const QTransform Device(1, 0, 0, -1, 0, Size - 1);

QImage Draw(const QPolygonF& points, bool closed, const ZELGraphicAttributeSet& set, bool clipped,
            const QTransform& transform = Device, ZEL2DPaintCache* paints = nullptr)
{
    QImage image(Size, Size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(212, 208, 200));
    ZELColorMap colors;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (clipped)
        painter.setClipRect(image.rect());
    ZEL2DRenderContext context(painter, colors, nullptr, paints);
    context.SetTransform(transform);
    context.Stroke(points, closed, set);
    painter.end();
    return image;
}

// The third drawing with one cache: the first two are the painter's, the third replays.
QImage DrawRemembered(const QPolygonF& points, bool closed, const ZELGraphicAttributeSet& set,
                      const QTransform& transform = Device)
{
    ZEL2DPaintCache paints;
    Draw(points, closed, set, false, transform, &paints);
    Draw(points, closed, set, false, transform, &paints);
    return Draw(points, closed, set, false, transform, &paints);
}

int Differences(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

} // namespace

TEST(DirectPaint, RememberedOutlinesAreThePaintersPixels)
{
    // Corners on whole and half pixels and anywhere between, every slope, sharp turns,
    // lines that turn straight back or stand still, open and closed, near the edges and
    // beyond them.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-3, 2 * Size + 4), corners(1, 8), kind(0, 2);
    std::uniform_real_distribution<double> jitter(-1.0, 1.0);
    int replayed = 0;
    for (int round = 0; round < 1500; ++round) {
        QPolygonF points;
        const int n = corners(random), k = kind(random);
        for (int i = 0; i <= n; ++i) {
            double x = coordinate(random) / 2.0, y = coordinate(random) / 2.0;
            if (k == 0)
                x = std::round(x), y = std::round(y);
            else if (k == 2)
                x += jitter(random), y += jitter(random);
            if (i > 0 && round % 5 == 0)
                points << points.back(); // standing still
            points << QPointF(x, y);
        }
        const bool closed = round % 2 == 0;
        const ZELGraphicAttributeSet set(round % 3 == 0 ? ZELColorMap::Shadow : ZELColorMap::Highlight, 1);
        const QImage painted = Draw(points, closed, set, true);
        ASSERT_EQ(Differences(DrawRemembered(points, closed, set), painted), 0) << "round " << round;
        const QRectF box = Device.map(points).boundingRect();
        replayed += box.left() >= 0 && box.top() >= 0 && box.right() <= Size - 1 && box.bottom() <= Size - 1;
    }
    // Enough of them were inside the device to be learnt and replayed.
    EXPECT_GT(replayed, 100);
}

TEST(DirectPaint, BevelOfAWheelIsLearntOnItsSecondDrawing)
{
    const float W = 30, H = 12;
    const QPolygonF shadow({{2, 2}, {1, 1}, {1, H + 4}, {W + 4, H + 4}, {W + 3, H + 3}, {2, H + 3}});
    ZEL2DPaintCache paints;
    QPoint at;
    EXPECT_EQ(paints.OutlinePixels(shadow, Device, true, QSize(Size, Size), at), nullptr);
    const std::vector<QPoint>* pixels = paints.OutlinePixels(shadow, Device, true, QSize(Size, Size), at);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(at, QPoint(0, Size - 1));
    // Both edges two pixels deep around the wheel, each pixel once.
    EXPECT_EQ(pixels->size(), std::size_t((H + 4) + (H + 2) + (W + 4) + (W + 2) - 2));
    // Moved by whole pixels it is the same outline, moved; another sub-pixel translation,
    // linear part or device is another outline.
    EXPECT_EQ(paints.OutlinePixels(shadow, QTransform(1, 0, 0, -1, 1, Size - 2), true, QSize(Size, Size), at), pixels);
    EXPECT_EQ(at, QPoint(1, Size - 2));
    EXPECT_EQ(paints.OutlinePixels(shadow, QTransform(1, 0, 0, -1, 0.5, Size - 1), true, QSize(Size, Size), at),
              nullptr);
    EXPECT_EQ(paints.OutlinePixels(shadow, QTransform(-1, 0, 0, -1, Size - 1, Size - 1), true, QSize(Size, Size), at),
              nullptr);
    EXPECT_EQ(paints.OutlinePixels(shadow, Device, true, QSize(Size + 1, Size), at), nullptr);
    const ZELGraphicAttributeSet set(ZELColorMap::Shadow, 1);
    EXPECT_EQ(Differences(DrawRemembered(shadow, true, set), Draw(shadow, true, set, true)), 0);
}

TEST(DirectPaint, AnOutlineLearntOnceIsReplayedAtWholePixelShiftsOnly)
{
    // Learnt where it is first drawn, then drawn moved by whole pixels (some of them over
    // the device's edges) and by fractions of a pixel: the painter's pixels every time.
    std::mt19937 random(13);
    std::uniform_int_distribution<int> coordinate(0, Size), corners(1, 6), shift(-12, 12);
    std::uniform_real_distribution<double> fraction(0.05, 0.95);
    int replayed = 0;
    for (int round = 0; round < 300; ++round) {
        QPolygonF points;
        for (int i = 0, n = corners(random); i <= n; ++i)
            points << QPointF(coordinate(random) / 2.0, coordinate(random) / 2.0);
        const bool closed = round % 2 == 0;
        const ZELGraphicAttributeSet set(ZELColorMap::Shadow, 1);
        ZEL2DPaintCache paints;
        Draw(points, closed, set, false, Device, &paints);
        Draw(points, closed, set, false, Device, &paints);
        for (int k = 0; k < 6; ++k) {
            double dx = shift(random), dy = shift(random);
            if (k >= 4)
                dx += fraction(random), dy += k == 5 ? fraction(random) : 0.0;
            const QTransform moved = Device * QTransform::fromTranslate(dx, dy);
            ASSERT_EQ(Differences(Draw(points, closed, set, false, moved, &paints), Draw(points, closed, set, true, moved)),
                      0)
                << "round " << round << " shift " << dx << ", " << dy;
            QPoint at;
            replayed += k < 4 && paints.OutlinePixels(points, moved, closed, QSize(Size, Size), at) != nullptr;
        }
    }
    EXPECT_GT(replayed, 200);

    // A drag along a track: one entry serves every position, which leaves the cache's
    // room to the outlines seen before.
    ZEL2DPaintCache paints;
    const QSize device(Size, Size);
    QPoint at;
    std::vector<QPolygonF> others;
    for (int i = 0; i + 1 < int(ZEL2DPaintCache::MaxOutlines); ++i) {
        others.push_back(QPolygonF({{1, 1}, {1, 2.0 + i}}));
        paints.OutlinePixels(others.back(), Device, false, device, at);
    }
    const QPolygonF cursor({{2, 2}, {2, 12}, {6, 12}, {6, 2}});
    for (int x = 0; x < 30; ++x)
        paints.OutlinePixels(cursor, Device * QTransform::fromTranslate(x, 0), true, device, at);
    for (const QPolygonF& other : others)
        EXPECT_NE(paints.OutlinePixels(other, Device, false, device, at), nullptr);
    EXPECT_NE(paints.OutlinePixels(cursor, Device * QTransform::fromTranslate(31, -3), true, device, at), nullptr);
    EXPECT_EQ(at, QPoint(31, Size - 4));
}

TEST(DirectPaint, OutlinesChangedInPlaceAreNeverReplayedStale)
{
    // Point lists edited between drawings through one cache, as primitives edit their own
    // (a thumb wheel moves its ridges in place): the painter's pixels at every drawing,
    // however often the list was drawn before.
    const ZELGraphicAttributeSet set(ZELColorMap::Shadow, 1);
    ZEL2DPaintCache paints;
    const auto same = [&](const QPolygonF& points, const char* what) {
        const QImage painted = Draw(points, true, set, true);
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(Differences(Draw(points, true, set, false, Device, &paints), painted), 0) << what << " " << i;
    };
    QPolygonF bevel({{2, 2}, {2, 20}, {20, 20}, {20, 2}});
    same(bevel, "as made");
    bevel[2] = QPointF(25, 20);
    same(bevel, "a corner moved");
    bevel.append(QPointF(11, 1));
    same(bevel, "a point added");
    for (QPointF& p : bevel)
        p += QPointF(0.0, 1.0);
    same(bevel, "every point moved");
    bevel.removeLast();
    same(bevel, "a point removed");
    // The same points in a list of their own once the first list has changed, that list
    // then changed in place.
    QPolygonF remade;
    for (const QPointF& p : std::as_const(bevel))
        remade << p;
    bevel.clear();
    same(remade, "a list remade");
    remade[0] = QPointF(5, 2);
    same(remade, "the remade list changed");
    // A list over points it does not own sees them change without copying itself.
    QPointF outside[] = {{3, 3}, {3, 15}, {15, 15}, {15, 3}};
    const QPolygonF over(QList<QPointF>(QArrayDataPointer<QPointF>::fromRawData(outside, 4)));
    same(over, "outside points");
    outside[2] = QPointF(30, 15);
    same(over, "an outside point moved");

    // A line moved in place by its primitive, from a polyline of its own to a segment.
    const ZELMathPoint2Df corners[] = {{4, 4}, {4, 30}, {30, 30}};
    auto* line = new ZEL2DLineGP(corners, 3);
    const auto render = [&](bool clipped) {
        QImage image(Size, Size, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(212, 208, 200));
        ZELColorMap colors;
        QPainter painter(&image);
        if (clipped)
            painter.setClipRect(image.rect());
        ZEL2DRenderContext context(painter, colors, nullptr, clipped ? nullptr : &paints);
        context.SetTransform(Device);
        line->Render(context, set);
        painter.end();
        return image;
    };
    for (int x = 4; x < 30; x += 5) {
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(Differences(render(false), render(true)), 0) << "line at " << x << " " << i;
        line->SetSegment({float(x), 4.0f}, {float(x + 1), 30.0f});
    }
    line->Destroy();
}

TEST(DirectPaint, WideSegmentsMatchTheirRectangleFill)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(-4.0, Size + 4.0);
    std::uniform_int_distribution<int> thickness(2, 5);
    for (int round = 0; round < 600; ++round) {
        double x = coordinate(random), y0 = coordinate(random), y1 = coordinate(random);
        // Half of them on whole or half pixels, where the edges of the rule are met exactly.
        if (round % 2)
            x = std::round(x * 2) / 2, y0 = std::round(y0 * 2) / 2, y1 = std::round(y1 * 2) / 2;
        QPolygonF points;
        if (round % 4 < 2)
            points << QPointF(x, y0) << QPointF(x, y1);
        else
            points << QPointF(y0, x) << QPointF(y1, x);
        const ZELGraphicAttributeSet set(200, 30, 30, 255, thickness(random));
        ASSERT_EQ(Differences(Draw(points, false, set, false), Draw(points, false, set, true)), 0)
            << "round " << round;
    }
}

TEST(DirectPaint, TranslucentOutlinesAndScaledViewsAreThePaintersToo)
{
    // Translucent: blended by the painter, once per pixel it lights.
    const QPolygonF square({{5, 5}, {5, 15}, {15, 15}, {15, 5}});
    const ZELGraphicAttributeSet veil(128, 128, 128, 128, 1);
    EXPECT_EQ(Differences(DrawRemembered(square, true, veil), Draw(square, true, veil, true)), 0);
    const ZELGraphicAttributeSet ink(ZELColorMap::Shadow, 1);
    const QTransform twice(2, 0, 0, -2, 0.5, Size - 1);
    EXPECT_EQ(Differences(DrawRemembered(square, true, ink, twice), Draw(square, true, ink, true, twice)), 0);
    const QPolygonF dashed({{5, 5}, {25, 5}});
    EXPECT_EQ(Differences(DrawRemembered(dashed, false, ink), Draw(dashed, false, ink, true)), 0);
}
