#pragma once
// The sums of a slider, as pure functions.
//
// A slider runs from `first` (at offset 0) to `last` (at offset `span`, in pixels). The
// two may come in either order: a range from 10 to 0 is a reversed slider, on which
// 10 sits at offset 0. A range whose ends are equal is empty: every value is that end,
// at offset 0.
//
//   OffsetFromValue and ValueFromOffset are inverses of each other:
//   - when span >= |last - first| (at least one pixel per value), every value of the
//     range comes back unchanged: ValueFromOffset(OffsetFromValue(v)) == v;
//   - when span < |last - first|, every offset comes back unchanged:
//     OffsetFromValue(ValueFromOffset(p)) == p.
//   Both round to the nearest, halves away from `first`, which is what Qt's
//   QStyle::sliderPositionFromValue / sliderValueFromPosition do on their ranges, so
//   our offsets land on the values a QSlider gives for the same pixels.
//
// Values outside the range are first clamped into it; offsets outside 0 ... span are
// clamped too. The sums run on 64-bit unsigned integers: the whole int range on a span
// of up to 2^30 pixels never overflows. Larger spans count as 2^30.
#include "ZELWidgets_export.h"
class ZELWIDGETS_EXPORT ZELVidSliderMapping
{
public:
    static constexpr int LargestSpan = 1 << 30;

    // `value` held within the range whatever the order of its ends.
    static int Clamp(int first, int last, int value);

    // The offset, 0 ... span, of `value`.
    static int OffsetFromValue(int first, int last, int value, int span);
    // The value at `offset`.
    static int ValueFromOffset(int first, int last, int offset, int span);

    // `value` moved by `count` steps of `step` towards `last` (towards `first` for a
    // negative count) and held within the range. Saturates: steps larger than the range,
    // or counts whose product overflows, end at the range's end.
    static int StepValue(int first, int last, int value, unsigned int step, int count);
};
