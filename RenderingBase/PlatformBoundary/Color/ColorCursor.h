#pragma once
// One cursor of a colour ramp: its colour and its coefficient, the position along the
// ramp, 0 … 1. A coefficient of exactly -1 marks a disabled cursor (ColorCursorDisabled).
// A plain record, passed by value; a ramp always has five of them.
#include "ZELColor_export.h"
#include "Text3DRGB.h"

constexpr float ColorCursorDisabled = -1.0f;
constexpr int ColorCursorSlots = 5;

struct ZELCOLOR_EXPORT ColorCursor
{
    Text3DRGB color;
    float coef = 0.0f;
};
