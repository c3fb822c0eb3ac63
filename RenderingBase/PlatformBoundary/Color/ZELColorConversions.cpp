/*
 * Converts colours between RGB and HSL in floats, normalising the inputs first so that the
 * formulas can rely on their ranges. The way to HSL works from the largest and smallest channel;
 * the way back derives two bounds from lightness and saturation and reads the three channels off
 * one curve, a third of a turn apart. The integer variant rounds the float result.
 */
#include "ZELColorConversions.h"

#include <algorithm>
#include <cmath>

namespace {

float Unit(float v)
{
    // Tested first because clamp would let a NaN through.
    if (std::isnan(v))
        return 0.0f;
    return std::clamp(v, 0.0f, 1.0f);
}

float WrapHue(float h)
{
    if (!std::isfinite(h))
        return 0.0f;
    h -= std::floor(h);
    // floor leaves 1.0 for the largest float below an integer's neighbour.
    return h >= 1.0f ? 0.0f : h;
}

// One channel of the hexcone: p and q are the two lightness bounds of the colour, t the
// channel's hue offset.
float Channel(float p, float q, float t)
{
    // Offsets lie between -1/3 and 4/3, so a single wrap is enough.
    if (t < 0.0f)
        t += 1.0f;
    if (t > 1.0f)
        t -= 1.0f;
    if (t < 1.0f / 6.0f)
        return p + (q - p) * 6.0f * t;
    if (t < 0.5f)
        return q;
    if (t < 2.0f / 3.0f)
        return p + (q - p) * (2.0f / 3.0f - t) * 6.0f;
    return p;
}

void Put(float* out, float v)
{
    if (out)
        *out = v;
}

} // namespace

void ConvertFloatRGBToFloatHSL(float red, float green, float blue, float* hue, float* saturation, float* lightness)
{
    const float r = Unit(red), g = Unit(green), b = Unit(blue);
    const float mx = std::max({r, g, b});
    const float mn = std::min({r, g, b});
    const float l = (mx + mn) * 0.5f;
    float h = 0.0f, s = 0.0f;
    const float d = mx - mn;
    if (d > 0.0f) {
        // Neither divisor can be 0, because mx > mn within 0 … 1.
        s = l > 0.5f ? d / (2.0f - mx - mn) : d / (mx + mn);
        // The 6 keeps hues just below red positive: (1, 0, 0.5) gives -0.5 + 6 = 5.5, a hue of
        // about 0.917.
        if (mx == r)
            h = (g - b) / d + (g < b ? 6.0f : 0.0f);
        else if (mx == g)
            h = (b - r) / d + 2.0f;
        else
            h = (r - g) / d + 4.0f;
        h = WrapHue(h / 6.0f);
        s = std::min(s, 1.0f);
    }
    Put(hue, h);
    Put(saturation, s);
    Put(lightness, l);
}

void ConvertFloatHSLToFloatRGB(float hue, float saturation, float lightness, float* red, float* green, float* blue)
{
    const float h = WrapHue(hue), s = Unit(saturation), l = Unit(lightness);
    if (s == 0.0f) {
        Put(red, l);
        Put(green, l);
        Put(blue, l);
        return;
    }
    // The bounds lie evenly around l: l 0.5 with s 1 gives q 1 and p 0.
    const float q = l < 0.5f ? l * (1.0f + s) : l + s - l * s;
    const float p = 2.0f * l - q;
    Put(red, Unit(Channel(p, q, h + 1.0f / 3.0f)));
    Put(green, Unit(Channel(p, q, h)));
    Put(blue, Unit(Channel(p, q, h - 1.0f / 3.0f)));
}

void ConvertFloatHSLToIntRGB(float hue, float saturation, float lightness, int* red, int* green, int* blue)
{
    float r = 0, g = 0, b = 0;
    ConvertFloatHSLToFloatRGB(hue, saturation, lightness, &r, &g, &b);
    auto byte = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    if (red)
        *red = byte(r);
    if (green)
        *green = byte(g);
    if (blue)
        *blue = byte(b);
}
