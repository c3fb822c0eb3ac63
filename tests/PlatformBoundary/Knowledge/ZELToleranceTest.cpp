// The default tolerance and the equality of doubles, at their boundaries.
#include "ZELSYPHashMapComparatorDouble.h"
#include "ZELTolerance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

} // namespace

TEST(ZELTolerance, TheDefaultCountsChangesAboveOnePartInAMillionOrANanoUnitNearZero)
{
    const ZELTolerance& t = ZELGetDefaultTolerance();
    EXPECT_EQ(t.GetAbsoluteTerm(), 1e-3);
    EXPECT_EQ(t.GetRelativeFactor(), 1e-6);
    EXPECT_EQ(&ZELGetDefaultTolerance(), &t);

    struct Row
    {
        // Infinities and NaN cannot be left to the formula: from an infinite current value the
        // limit would be infinite and 1e308 would pass as the same, and inf minus inf is NaN,
        // which compares false with any limit.
        double current;
        double candidate;
        bool same;
    };
    // Around 1000 the limit is (1000 + 1e-3) x 1e-6 = 1.000001e-3; around 0 it is 1e-9.
    const Row rows[] = {
        {1000, 1000, true},
        {1000, 1000 + 0.99e-3, true},
        {1000, 1000 + 1.01e-3, false},
        {1000, 1000 - 1.01e-3, false},
        {-1000, -1000 - 0.99e-3, true},
        {0, 0.99e-9, true},
        {0, 1.01e-9, false},
        {0, -1.01e-9, false},
        {1e-12, 0, true},
        {inf, inf, true},
        {inf, 1e308, false},
        {-inf, inf, false},
        {std::nan(""), std::nan(""), true},
        {std::nan(""), 0, false},
        {0, std::nan(""), false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(t.IsSame(r.current, r.candidate), r.same) << r.current << " vs " << r.candidate;
}

TEST(ZELTolerance, ValuesThatSinglePrecisionCannotTellApartAreTheSame)
{
    const ZELTolerance& t = ZELGetDefaultTolerance();
    for (double v : {0.1, 1.0 / 3.0, 123.456789, -98765.4321, 2.5e-7, 6.02e23}) {
        // Rounding to float moves these values by at most about 6e-8 of themselves, and the next
        // float up lies within about 1.8e-7, both well below the factor 1e-6.
        const double rounded = static_cast<double>(static_cast<float>(v));
        EXPECT_TRUE(t.IsSame(v, rounded)) << v;
        // The next float up is still within one part in a million...
        const double nextFloat = static_cast<double>(std::nextafter(static_cast<float>(v), static_cast<float>(inf)));
        EXPECT_TRUE(t.IsSame(v, nextFloat)) << v;
    }
    // ...but a change a user can type is not.
    EXPECT_FALSE(t.IsSame(0.1, 0.1001));
}

TEST(ZELSYPHashMapComparatorDouble, EqualityIsExactWithZeroAndNotANumberEachOneValue)
{
    struct Row
    {
        double a;
        double b;
        int equal;
    };
    // Unlike with the tolerance, a single step counts: 0.1 + 0.2 is 0.30000000000000004 and
    // differs from 0.3. The signs of zero and NaN do not count, and NaN matches itself, which the
    // == operator would deny.
    const Row rows[] = {
        {1.5, 1.5, 1},
        {0.0, -0.0, 1},
        {std::nan(""), std::nan(""), 1},
        {std::nan(""), -std::nan(""), 1},
        {inf, inf, 1},
        {1.0, std::nextafter(1.0, 2.0), 0},
        {std::nan(""), 1.0, 0},
        {1.0, std::nan(""), 0},
        {inf, -inf, 0},
        {0.1 + 0.2, 0.3, 0},
    };
    for (const Row& r : rows) {
        // Both orders are tried, so the answer may not depend on which value comes first.
        EXPECT_EQ(ZELSYPHashMapComparatorDouble(r.a, r.b), r.equal) << r.a << " vs " << r.b;
        EXPECT_EQ(ZELSYPHashMapComparatorDouble(r.b, r.a), r.equal) << r.b << " vs " << r.a;
    }
}
