// Numbers the two property-bound scalars refuse: NaN for any value or bound (the ratio and
// every text made from it would be NaN from then on), infinity for every value and for the
// soft/hard range's soft bounds, and ratio results beyond the largest double. A refusal is
// one Warning line; nothing changes and nothing is announced.
#include "PropertyControlsTestSupport.h"

#include "ZELClassDictionary.h"
#include "ZELRbaUIScalarRatio.h"
#include "ZELRbaUIScalarSoftHardRange.h"

#include <cfloat>
#include <cmath>
#include <functional>

namespace {

using Range = ZELRbaUIScalarSoftHardRange;
using Ratio = ZELRbaUIScalarRatio;

constexpr double NaN = NAN;
constexpr double Inf = INFINITY;

struct Controls
{
    ZELRef<Range> range;
    ZELRef<Ratio> ratio;
};

std::vector<double> RangeState(const Range& r)
{
    return {r.GetValue(), r.GetSoftMinimum(), r.GetSoftMaximum(), r.GetHardMinimum(), r.GetHardMaximum()};
}

std::vector<double> RatioState(const Ratio& r)
{
    return {r.GetPrimaryValue(), r.GetSecondaryValue(), r.GetSoftMinimum(), r.GetSoftMaximum(), r.GetHardMinimum(),
            r.GetHardMaximum()};
}

} // namespace

TEST(PropertyControlNumbers, NotANumberAndNonFiniteRatioResultsAreRefusedWithAWarning)
{
    ASSERT_NE(ZELSYPLoadMetaClass("ZELRbaUIScalarSoftHardRange"), nullptr);
    ASSERT_NE(ZELSYPLoadMetaClass("ZELRbaUIScalarRatio"), nullptr);
    WithoutStyle noStyle;
    using Act = std::function<void(Controls&)>;
    const Act none = [](Controls&) {};
    struct Row
    {
        const char* name;
        const char* channel;
        Act setup; // before the refused call
        Act act;
        const char* warning;
    };
    const Row rows[] = {
        {"range value", "ZELRbaUIScalarSoftHardRange", none, [](Controls& c) { c.range->SetValue(NaN); },
         "'Value' ignored: not a number"},
        {"range soft minimum", "ZELRbaUIScalarSoftHardRange", none, [](Controls& c) { c.range->SetSoftMinimum(NaN); },
         "'SoftMinimum' ignored: not a number"},
        {"range soft maximum", "ZELRbaUIScalarSoftHardRange", none, [](Controls& c) { c.range->SetSoftMaximum(NaN); },
         "'SoftMaximum' ignored: not a number"},
        // An infinite value or soft bound would make the soft range infinite: no point of
        // the slider would have a value, and the slider would stick.
        {"range value +inf", "ZELRbaUIScalarSoftHardRange", none, [](Controls& c) { c.range->SetValue(Inf); },
         "'Value' ignored: not a finite number"},
        {"range value -inf", "ZELRbaUIScalarSoftHardRange", none, [](Controls& c) { c.range->SetValue(-Inf); },
         "'Value' ignored: not a finite number"},
        {"range soft minimum -inf", "ZELRbaUIScalarSoftHardRange", none,
         [](Controls& c) { c.range->SetSoftMinimum(-Inf); }, "'SoftMinimum' ignored: not a finite number"},
        {"range soft maximum +inf", "ZELRbaUIScalarSoftHardRange", none,
         [](Controls& c) { c.range->SetSoftMaximum(Inf); }, "'SoftMaximum' ignored: not a finite number"},
        {"range hard minimum", "ZELRbaUIScalarSoftHardRange", none, [](Controls& c) { c.range->SetHardMinimum(NaN); },
         "'HardMinimum' ignored: not a number"},
        {"range hard maximum", "ZELRbaUIScalarSoftHardRange", none, [](Controls& c) { c.range->SetHardMaximum(NaN); },
         "'HardMaximum' ignored: not a number"},
        {"ratio primary", "ZELRbaUIScalarRatio", none, [](Controls& c) { c.ratio->SetPrimaryValue(NaN); },
         "'PrimaryValue' ignored: not a number"},
        {"ratio secondary", "ZELRbaUIScalarRatio", none, [](Controls& c) { c.ratio->SetSecondaryValue(NaN); },
         "'SecondaryValue' ignored: not a number"},
        {"ratio itself", "ZELRbaUIScalarRatio", none, [](Controls& c) { c.ratio->SetRatioValue(NaN); },
         "'RatioValue' ignored: not a number"},
        {"ratio point x", "ZELRbaUIScalarRatio", none, [](Controls& c) { c.ratio->SetValues(ZELMathPoint2D(NaN, 1)); },
         "'Values' ignored: not a number"},
        {"ratio point y", "ZELRbaUIScalarRatio", none, [](Controls& c) { c.ratio->SetValues(ZELMathPoint2D(1, NaN)); },
         "'Values' ignored: not a number"},
        {"ratio bound", "ZELRbaUIScalarRatio", none, [](Controls& c) { c.ratio->SetSoftMaximum(NaN); },
         "'SoftMaximum' ignored: not a number"},
        // An infinite value leaves a ratio of 0 or infinity, from which no value comes back.
        {"ratio primary +inf", "ZELRbaUIScalarRatio", none, [](Controls& c) { c.ratio->SetPrimaryValue(Inf); },
         "'PrimaryValue' ignored: not a finite number"},
        {"ratio primary -inf", "ZELRbaUIScalarRatio", none, [](Controls& c) { c.ratio->SetPrimaryValue(-Inf); },
         "'PrimaryValue' ignored: not a finite number"},
        {"ratio secondary +inf", "ZELRbaUIScalarRatio", none, [](Controls& c) { c.ratio->SetSecondaryValue(Inf); },
         "'SecondaryValue' ignored: not a finite number"},
        {"ratio secondary -inf at ratio 0", "ZELRbaUIScalarRatio",
         [](Controls& c) { c.ratio->SetValues(ZELMathPoint2D(0, 1)); },
         [](Controls& c) { c.ratio->SetSecondaryValue(-Inf); }, "'SecondaryValue' ignored: not a finite number"},
        {"ratio itself +inf", "ZELRbaUIScalarRatio", none, [](Controls& c) { c.ratio->SetRatioValue(Inf); },
         "'RatioValue' ignored: not a finite number"},
        {"ratio itself -inf", "ZELRbaUIScalarRatio", none, [](Controls& c) { c.ratio->SetRatioValue(-Inf); },
         "'RatioValue' ignored: not a finite number"},
        {"ratio point x -inf", "ZELRbaUIScalarRatio", none,
         [](Controls& c) { c.ratio->SetValues(ZELMathPoint2D(-Inf, 1)); }, "'Values' ignored: not a finite number"},
        {"ratio point y +inf", "ZELRbaUIScalarRatio", none,
         [](Controls& c) { c.ratio->SetValues(ZELMathPoint2D(1, Inf)); }, "'Values' ignored: not a finite number"},
        // At a ratio of 2e9 (2 / 1e-9), a secondary value of 1e300 would make the
        // primary 2e309.
        {"secondary whose primary overflows", "ZELRbaUIScalarRatio",
         [](Controls& c) { c.ratio->SetRatioValue(1e10); }, [](Controls& c) { c.ratio->SetSecondaryValue(1e300); },
         "'SecondaryValue' ignored: it would make PrimaryValue inf"},
        // With a primary value of 1e300, a ratio of 1e-10 (divided as 1e-9) would make
        // the secondary 1e309.
        {"ratio whose secondary overflows", "ZELRbaUIScalarRatio",
         [](Controls& c) { c.ratio->SetValues(ZELMathPoint2D(1e300, 1)); },
         [](Controls& c) { c.ratio->SetRatioValue(1e-10); }, "'RatioValue' ignored: it would make SecondaryValue inf"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TraceOn trace;
        Controls c{Make<Range>(), Make<Ratio>()};
        c.range->SetSoftMinimum(0);
        c.range->SetSoftMaximum(10);
        c.range->SetValue(5);
        c.ratio->SetValues(ZELMathPoint2D(2, 1));
        row.setup(c);
        AnnouncementLog rangeLog(c.range.get());
        AnnouncementLog ratioLog(c.ratio.get());
        const auto rangeBefore = RangeState(*c.range.get());
        const auto ratioBefore = RatioState(*c.ratio.get());
        row.act(c);
        EXPECT_TRUE(trace.sink.Contains(row.warning, row.channel));
        EXPECT_EQ(RangeState(*c.range.get()), rangeBefore);
        EXPECT_EQ(RatioState(*c.ratio.get()), ratioBefore);
        EXPECT_TRUE(rangeLog.names.empty());
        EXPECT_TRUE(ratioLog.names.empty());
    }
}

// A ratio whose result is not finite cannot carry a new primary value over: the secondary
// value stays, as it does at ratio 0.
TEST(PropertyControlNumbers, APrimaryThatTheRatioWouldTakeBeyondTheLargestDoubleKeepsTheSecondary)
{
    ASSERT_NE(ZELSYPLoadMetaClass("ZELRbaUIScalarRatio"), nullptr);
    WithoutStyle noStyle;
    struct Row
    {
        const char* name;
        double primary, secondary, newPrimary;
    };
    const Row rows[] = {
        {"ratio 0", 0, 1, 5},
        {"tiny ratio, large primary", 1e-300, 1e10, 1e300},
        {"tiny ratio, largest primary", 1, 1e308, DBL_MAX},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ZELRef<Ratio> r = Make<Ratio>();
        r->SetValues(ZELMathPoint2D(row.primary, row.secondary));
        AnnouncementLog log(r.get());
        r->SetPrimaryValue(row.newPrimary);
        EXPECT_EQ(r->GetValues(), ZELMathPoint2D(row.newPrimary, row.secondary));
        EXPECT_EQ(log.names, (Names{"Values", "PrimaryValue", "RatioValue"}));
    }
}

// The hard range is only shown: its bounds may be infinite, and the text says so. The
// ratio's four bounds are only published and take infinities too.
TEST(PropertyControlNumbers, TheHardBoundsTakeInfinities)
{
    ASSERT_NE(ZELSYPLoadMetaClass("ZELRbaUIScalarSoftHardRange"), nullptr);
    ASSERT_NE(ZELSYPLoadMetaClass("ZELRbaUIScalarRatio"), nullptr);
    WithoutStyle noStyle;
    ZELRef<Range> r = Make<Range>();
    r->SetHardMinimum(-Inf);
    r->SetHardMaximum(Inf);
    EXPECT_EQ(r->GetHardMinimum(), -Inf);
    EXPECT_EQ(r->GetHardMaximum(), Inf);
    ZELRef<Ratio> ratio = Make<Ratio>();
    ratio->SetSoftMinimum(-Inf);
    ratio->SetSoftMaximum(Inf);
    ratio->SetHardMinimum(-Inf);
    ratio->SetHardMaximum(Inf);
    EXPECT_EQ(RatioState(*ratio.get()), (std::vector<double>{0.5, 0.5, -Inf, Inf, -Inf, Inf}));
}
