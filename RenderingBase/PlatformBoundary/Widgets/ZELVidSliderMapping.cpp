#include "ZELVidSliderMapping.h"

#include <algorithm>
#include <cstdint>

namespace {
using u64 = std::uint64_t;
using i64 = std::int64_t;

// |last - first| and the distance of value from first, both as unsigned 64-bit, with the
// value clamped into the range.
struct Geometry
{
    u64 range;
    u64 distance;
};

Geometry Measure(int first, int last, int value)
{
    const i64 f = first, l = last;
    const i64 v = ZELVidSliderMapping::Clamp(first, last, value);
    return {static_cast<u64>(l >= f ? l - f : f - l), static_cast<u64>(v >= f ? v - f : f - v)};
}

int SanitizeSpan(int span)
{
    return std::clamp(span, 0, ZELVidSliderMapping::LargestSpan);
}

// round(n / d) for n >= 0, d > 0, halves up: (2n + d) / 2d. With n < 2^62 and d < 2^33
// nothing here reaches 2^64.
u64 RoundedQuotient(u64 n, u64 d)
{
    return (2 * n + d) / (2 * d);
}

int Towards(int first, int last, u64 distance)
{
    const i64 f = first;
    const i64 d = static_cast<i64>(distance);
    return static_cast<int>(last >= first ? f + d : f - d);
}
} // namespace

int ZELVidSliderMapping::Clamp(int first, int last, int value)
{
    const int lo = std::min(first, last), hi = std::max(first, last);
    return std::clamp(value, lo, hi);
}

int ZELVidSliderMapping::OffsetFromValue(int first, int last, int value, int span)
{
    span = SanitizeSpan(span);
    const Geometry g = Measure(first, last, value);
    if (g.range == 0 || span == 0)
        return 0;
    return static_cast<int>(RoundedQuotient(g.distance * static_cast<u64>(span), g.range));
}

int ZELVidSliderMapping::ValueFromOffset(int first, int last, int offset, int span)
{
    span = SanitizeSpan(span);
    const Geometry g = Measure(first, last, first);
    if (g.range == 0 || span == 0)
        return first;
    const u64 p = static_cast<u64>(std::clamp(offset, 0, span));
    return Towards(first, last, RoundedQuotient(p * g.range, static_cast<u64>(span)));
}

int ZELVidSliderMapping::StepValue(int first, int last, int value, unsigned int step, int count)
{
    const i64 lo = std::min(first, last), hi = std::max(first, last);
    const i64 v = Clamp(first, last, value);
    if (step == 0 || count == 0)
        return static_cast<int>(v);
    // |count| * step fits in 64 bits (2^31 * 2^32 = 2^63 for the extreme count, taken
    // as unsigned); anything beyond the range's width ends at the end anyway.
    const u64 magnitude = (count < 0 ? static_cast<u64>(-static_cast<i64>(count)) : static_cast<u64>(count)) * step;
    const u64 width = static_cast<u64>(hi - lo);
    const i64 move = static_cast<i64>(std::min(magnitude, width));
    // Towards `last` means upwards when last >= first, and the reverse.
    const bool up = (count > 0) == (last >= first);
    return static_cast<int>(up ? std::min(v + move, hi) : std::max(v - move, lo));
}
