/*
 * Sorts pointers to the usable cursors by coefficient, leaving the caller's array untouched, then
 * searches from the top for the segment that holds t and blends its ends.
 */
#include "ComputeRampColor.h"

#include <cmath>

Text3DRGB ComputeRampColor(float t, const ColorCursor* cursors)
{
    if (!cursors)
        return {};
    // The enabled cursors by coefficient: an insertion sort of at most five, stable.
    const ColorCursor* sorted[ColorCursorSlots];
    int n = 0;
    for (int i = 0; i < ColorCursorSlots; ++i) {
        const ColorCursor* c = &cursors[i];
        if (c->coef == ColorCursorDisabled || !std::isfinite(c->coef))
            continue;
        int k = n++;
        while (k > 0 && sorted[k - 1]->coef > c->coef) {
            sorted[k] = sorted[k - 1];
            --k;
        }
        sorted[k] = c;
    }
    if (n == 0)
        return {};
    // Negated so that a t that is not a number, which fails every comparison, also ends here.
    if (!(t > sorted[0]->coef))
        return sorted[0]->color;
    for (int k = n - 1; k > 0; --k) {
        const ColorCursor* lo = sorted[k - 1];
        const ColorCursor* hi = sorted[k];
        if (t >= hi->coef)
            return hi->color;
        if (t >= lo->coef) {
            // Never zero, since lo <= t < hi here; t 0.25 between 0 and 0.5 gives u 0.5.
            const float span = hi->coef - lo->coef;
            const float u = (t - lo->coef) / span;
            return {lo->color.r + (hi->color.r - lo->color.r) * u, lo->color.g + (hi->color.g - lo->color.g) * u,
                    lo->color.b + (hi->color.b - lo->color.b) * u};
        }
    }
    return sorted[0]->color;
}
