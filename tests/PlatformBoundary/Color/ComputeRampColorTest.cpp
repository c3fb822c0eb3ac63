// The ramp colour: blends between enabled cursors in coefficient order, constant outside
// them, disabled cursors skipped, black without any.
#include "ComputeRampColor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr Text3DRGB Red{1, 0, 0}, Green{0, 1, 0}, Blue{0, 0, 1}, White{1, 1, 1};
constexpr float Off = ColorCursorDisabled;

struct Ramp
{
    ColorCursor c[5];
};

void ExpectColor(const Text3DRGB& got, float r, float g, float b)
{
    EXPECT_NEAR(got.r, r, 1e-6);
    EXPECT_NEAR(got.g, g, 1e-6);
    EXPECT_NEAR(got.b, b, 1e-6);
}

} // namespace

TEST(ComputeRampColor, BlendsBetweenEnabledCursorsInCoefficientOrder)
{
    // Out of slot order on purpose, with a disabled cursor in the middle of the slots.
    const Ramp ramp{{{Blue, 1.0f}, {Red, 0.25f}, {White, Off}, {Green, 0.5f}, {White, Off}}};
    struct Case
    {
        float t;
        float r, g, b;
    } cases[] = {
        {0.0f, 1, 0, 0},      // before the first cursor: the first colour
        {0.25f, 1, 0, 0},     // on a cursor: its colour
        {0.375f, 0.5f, 0.5f, 0},
        {0.5f, 0, 1, 0},
        {0.75f, 0, 0.5f, 0.5f},
        {1.0f, 0, 0, 1},
        {1.5f, 0, 0, 1},      // after the last: the last colour
        {-2.0f, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        ExpectColor(ComputeRampColor(c.t, ramp.c), c.r, c.g, c.b);
    }
    ExpectColor(ComputeRampColor(std::numeric_limits<float>::quiet_NaN(), ramp.c), 1, 0, 0);
}

TEST(ComputeRampColor, DegenerateRamps)
{
    const Ramp none{{{Red, Off}, {Green, Off}, {Blue, Off}, {White, Off}, {White, Off}}};
    ExpectColor(ComputeRampColor(0.5f, none.c), 0, 0, 0);
    ExpectColor(ComputeRampColor(0.5f, nullptr), 0, 0, 0);

    const Ramp one{{{Red, Off}, {Green, 0.7f}, {Blue, Off}, {White, Off}, {White, Off}}};
    ExpectColor(ComputeRampColor(0.0f, one.c), 0, 1, 0);
    ExpectColor(ComputeRampColor(1.0f, one.c), 0, 1, 0);

    // Two cursors on one coefficient make a step; a coefficient that is not a finite
    // number counts as disabled.
    const Ramp step{{{Red, 0.0f}, {Green, 0.5f}, {Blue, 0.5f}, {White, std::numeric_limits<float>::quiet_NaN()},
                     {White, std::numeric_limits<float>::infinity()}}};
    ExpectColor(ComputeRampColor(0.25f, step.c), 0.5f, 0.5f, 0);
    ExpectColor(ComputeRampColor(0.5f, step.c), 0, 0, 1);
    ExpectColor(ComputeRampColor(0.9f, step.c), 0, 0, 1);
}
