#pragma once
// The shader library's ramp colour: the colour at position t (0 … 1) of a ramp given by
// five cursors (ColorCursor.h), as the rendering computes it.
//
//   - Cursors whose coefficient is -1 (disabled) or not a finite number are left out; the others
//     are taken in the order of their coefficients (cursors with equal coefficients in
//     slot order).
//   - Between two neighbouring cursors the colour is blended linearly, component by
//     component, from the lower cursor's colour to the upper one's; at a cursor's own
//     coefficient the colour is exactly that cursor's (where two cursors share a
//     coefficient, the later one's from there on: the ramp steps).
//   - Before the first cursor the colour is the first cursor's, after the last one the
//     last cursor's; one enabled cursor colours the whole ramp.
//   - Every cursor disabled: black (0, 0, 0).
// t is used as given (a t outside 0 … 1 lies before the first or after the last cursor;
// a t that is not a number gives the first cursor's colour). The colours are the cursors'
// as they are, not clamped. `cursors` must point at five records; null gives black.
#include "ZELColor_export.h"
#include "ColorCursor.h"
#include "Text3DRGB.h"

ZELCOLOR_EXPORT Text3DRGB ComputeRampColor(float t, const ColorCursor* cursors);
