#pragma once
// Comparing pictures drawn at a device pixel ratio with their ratio-1 selves. Unit pixel k
// covers the device pixels from floor(r k + 0.5) up to floor(r (k + 1) + 0.5).
#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

// The unit pixel that device pixel `j` belongs to at `ratio`.
inline int UnitOf(int j, double ratio)
{
    int k = static_cast<int>(std::floor((j + 0.5) / ratio));
    while (k > 0 && std::floor(ratio * k + 0.5) > j)
        --k;
    while (std::floor(ratio * (k + 1) + 0.5) <= j)
        ++k;
    return k;
}

// True when every device pixel of `dense` outside `skip` (unit pixels) has the colour of its
// unit pixel in `unit`, compared through `same` (opaque colours, equal by default).
inline ::testing::AssertionResult IsBlockMapped(const QImage& unit, const QImage& dense, double ratio,
                                                const std::function<bool(QRgb, QRgb)>& same = {},
                                                const QRect& skip = QRect())
{
    const QSize expected(int(std::lround(unit.width() * ratio)), int(std::lround(unit.height() * ratio)));
    if (dense.size() != expected)
        return ::testing::AssertionFailure() << "size " << dense.width() << " x " << dense.height();
    for (int y = 0; y < dense.height(); ++y)
        for (int x = 0; x < dense.width(); ++x) {
            const QPoint u(UnitOf(x, ratio), UnitOf(y, ratio));
            if (skip.contains(u))
                continue;
            const QRgb d = dense.pixel(x, y) | 0xff000000u, p = unit.pixel(u) | 0xff000000u;
            if (same ? !same(d, p) : d != p)
                return ::testing::AssertionFailure() << "device pixel (" << x << ", " << y << ") of unit pixel ("
                                                     << u.x() << ", " << u.y() << ")";
        }
    return ::testing::AssertionSuccess();
}

// True when some aligned ratio x ratio block of `area` (device pixels) holds two colours:
// drawn at device resolution, not as pixels repeated.
inline bool HasMixedBlock(const QImage& dense, int ratio, const QRect& area)
{
    for (int y = area.top() / ratio * ratio; y + ratio <= area.bottom() + 1; y += ratio)
        for (int x = area.left() / ratio * ratio; x + ratio <= area.right() + 1; x += ratio)
            for (int dy = 0; dy < ratio; ++dy)
                for (int dx = 0; dx < ratio; ++dx)
                    if (dense.pixel(x + dx, y + dy) != dense.pixel(x, y))
                        return true;
    return false;
}
