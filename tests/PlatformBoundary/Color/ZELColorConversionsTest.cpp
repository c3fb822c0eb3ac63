// RGB and HSL: known colours, the round trip over a grid, and what bad components become.
#include "ZELColorConversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Checks the conversions between RGB and HSL, where components run from 0 to 1 and hue is a
// fraction of a full turn. A table of known colours is converted in both directions, a grid of 16
// steps per channel goes to HSL and back, and components that are out of range or not finite are
// compared with the values they are read as. The float results are mostly compared with a
// tolerance, the byte results exactly.
struct Known
{
    const char* name;
    float r, g, b;
    float h, s, l;
};

// Violet, worked through: the largest component is 0.75 and the smallest 0.25, so lightness is
// their mean, 0.5, and saturation 0.5 / 1. Blue is largest, so hue is (4 + (0.5 - 0.25) / 0.5) / 6
// = 0.75.
const Known KnownColors[] = {
    {"black", 0, 0, 0, 0, 0, 0},
    {"white", 1, 1, 1, 0, 0, 1},
    {"grey", 0.5f, 0.5f, 0.5f, 0, 0, 0.5f},
    {"red", 1, 0, 0, 0, 1, 0.5f},
    {"green", 0, 1, 0, 1.0f / 3, 1, 0.5f},
    {"blue", 0, 0, 1, 2.0f / 3, 1, 0.5f},
    {"yellow", 1, 1, 0, 1.0f / 6, 1, 0.5f},
    {"magenta", 1, 0, 1, 5.0f / 6, 1, 0.5f},
    {"darkRed", 0.5f, 0, 0, 0, 1, 0.25f},
    {"pink", 1, 0.5f, 0.5f, 0, 1, 0.75f},
    {"violet", 0.5f, 0.25f, 0.75f, 0.75f, 0.5f, 0.5f},
};

} // namespace

TEST(ColorConversions, KnownColoursInBothDirections)
{
    for (const Known& k : KnownColors) {
        SCOPED_TRACE(k.name);
        // -1 lies outside every expected result, so an output that is never written fails the
        // check.
        float h = -1, s = -1, l = -1;
        ConvertFloatRGBToFloatHSL(k.r, k.g, k.b, &h, &s, &l);
        EXPECT_NEAR(h, k.h, 1e-6);
        EXPECT_NEAR(s, k.s, 1e-6);
        EXPECT_NEAR(l, k.l, 1e-6);
        float r = -1, g = -1, b = -1;
        ConvertFloatHSLToFloatRGB(k.h, k.s, k.l, &r, &g, &b);
        EXPECT_NEAR(r, k.r, 1e-6);
        EXPECT_NEAR(g, k.g, 1e-6);
        EXPECT_NEAR(b, k.b, 1e-6);
    }
    // Greys are exact, so that comparing a grey with itself after a conversion holds.
    float h = -1, s = -1, l = -1;
    ConvertFloatRGBToFloatHSL(0.3f, 0.3f, 0.3f, &h, &s, &l);
    EXPECT_EQ(h, 0.0f);
    EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(l, 0.3f);
}

TEST(ColorConversions, RoundTripOverAGridOfColours)
{
    // Steps of 17 bytes: every grid colour is a whole byte, so the byte conversion is exact.
    const int n = 16;
    double worst = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            for (int k = 0; k < n; ++k) {
                const float r = i / float(n - 1), g = j / float(n - 1), b = k / float(n - 1);
                float h, s, l, r2, g2, b2;
                ConvertFloatRGBToFloatHSL(r, g, b, &h, &s, &l);
                ASSERT_GE(h, 0.0f);
                // Hue stays below 1 because 1 is the same red as 0; allowing both would give one
                // colour two hues.
                ASSERT_LT(h, 1.0f);
                ASSERT_GE(s, 0.0f);
                ASSERT_LE(s, 1.0f);
                ConvertFloatHSLToFloatRGB(h, s, l, &r2, &g2, &b2);
                // Keeps the largest error of the whole grid, so that one check after the loops
                // covers all channels.
                worst = std::max({worst, std::fabs(double(r2 - r)), std::fabs(double(g2 - g)),
                                  std::fabs(double(b2 - b))});
                int ir, ig, ib;
                ConvertFloatHSLToIntRGB(h, s, l, &ir, &ig, &ib);
                // Rounding matters because r * 255 may land just beside a whole number; i = 5
                // gives 1/3 and must become 85.
                EXPECT_EQ(ir, std::lround(r * 255));
                EXPECT_EQ(ig, std::lround(g * 255));
                EXPECT_EQ(ib, std::lround(b * 255));
            }
    EXPECT_LT(worst, 1e-5);
}

TEST(ColorConversions, BadComponentsAreNormalised)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Hue wraps while the other two clamp: 4/3 becomes 1/3, green, and -1/3 becomes 2/3, blue, but
    // a saturation of 7 counts as 1 and a lightness of -3 as 0. A hue that is not finite counts as
    // 0, and a lightness that is not a number gives black.
    struct Case
    {
        const char* name;
        float h, s, l;
        int r, g, b;
    } cases[] = {
        {"hueWrapsAbove", 1.0f + 1.0f / 3, 1, 0.5f, 0, 255, 0},
        {"hueWrapsBelow", -1.0f / 3, 1, 0.5f, 0, 0, 255},
        {"hueOfOneIsRed", 1.0f, 1, 0.5f, 255, 0, 0},
        {"hueNotANumber", nan, 1, 0.5f, 255, 0, 0},
        {"hueInfinite", inf, 1, 0.5f, 255, 0, 0},
        {"saturationClamped", 0, 7, 0.5f, 255, 0, 0},
        {"lightnessClamped", 0, 1, -3, 0, 0, 0},
        {"lightnessNotANumber", 0, 1, nan, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int r = -1, g = -1, b = -1;
        ConvertFloatHSLToIntRGB(c.h, c.s, c.l, &r, &g, &b);
        EXPECT_EQ(r, c.r);
        EXPECT_EQ(g, c.g);
        EXPECT_EQ(b, c.b);
    }
    float h = -1, s = -1, l = -1;
    // Each component is mended on its own: 2 clamps to 1, and both the NaN and -1 become 0.
    ConvertFloatRGBToFloatHSL(2.0f, nan, -1.0f, &h, &s, &l); // read as (1, 0, 0)
    EXPECT_EQ(h, 0.0f);
    EXPECT_EQ(s, 1.0f);
    EXPECT_EQ(l, 0.5f);
    // Null outputs are skipped.
    ConvertFloatRGBToFloatHSL(1, 0, 0, nullptr, nullptr, &l);
    ConvertFloatHSLToIntRGB(0, 1, 0.5f, nullptr, nullptr, nullptr);
}
