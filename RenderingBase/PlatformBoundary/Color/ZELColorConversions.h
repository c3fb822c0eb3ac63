#pragma once
// Conversions between RGB and HSL (hue, saturation, lightness), the standard
// double-hexcone model, all components in 0 … 1 and single precision.
//
// Hue 0 is red, 1/3 green, 2/3 blue; a hue of 1 is red again. Greys (equal red, green and
// blue) have hue 0 and saturation 0, so converting a grey always gives the same triplet.
// Lightness is (max + min) / 2 of the three components; saturation is
// (max - min) / (1 - |2 l - 1|).
//
// Inputs are normalised before use, never refused: a component that is not a number
// counts as 0, saturation, lightness and RGB components are clamped to 0 … 1, and a hue
// outside 0 … 1 is wrapped into it (1.25 is 0.25, -0.25 is 0.75). Null output pointers
// are skipped.
//
// ConvertFloatHSLToIntRGB gives bytes 0 … 255, each component rounded to the nearest.
#include "ZELColor_export.h"

ZELCOLOR_EXPORT void ConvertFloatRGBToFloatHSL(float red, float green, float blue, float* hue, float* saturation, float* lightness);
ZELCOLOR_EXPORT void ConvertFloatHSLToFloatRGB(float hue, float saturation, float lightness, float* red, float* green, float* blue);
ZELCOLOR_EXPORT void ConvertFloatHSLToIntRGB(float hue, float saturation, float lightness, int* red, int* green, int* blue);
