// The soft/hard range scalar on its own: integral scale, announcements, re-entry guard,
// texts in a unit, log lines.
#include "PropertyControlsTestSupport.h"

#include "ZELBaseUnknown_WR.h"
#include "ZELCheck.h"
#include "ZELClassDictionary.h"
#include "ZELICkeMagnitude.h"
#include "ZELICkeUnit.h"
#include "ZELRbaUIScalarSoftHardRange.h"
#include "ZELSYPEventArgs.h"
#include "ZELSYPProperty.h"
#include "ZELVidCtlSlider.h"
#include "ZELVidGPLabel.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

using Range = ZELRbaUIScalarSoftHardRange;

// As the assertion in SetUp is fatal, no test body runs against a class that could not be loaded.
class SoftHardRangeTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(ZELSYPLoadMetaClass("ZELRbaUIScalarSoftHardRange"), nullptr); }

    // A control with soft range [lo, hi] holding `value`.
    static ZELRef<Range> MakeRange(double lo, double hi, double value)
    {
        // While the bounds are set the control still holds its initial 0.5, which may lie outside
        // them. That does no harm: the bounds are stored as given, and the effective range settles
        // once the value is in. MakeRange(2, 2, 2) ends with an empty range at 2. A value outside
        // [lo, hi] would widen the range.
        ZELRef<Range> r = Make<Range>();
        r->SetSoftMinimum(lo);
        r->SetSoftMaximum(hi);
        r->SetValue(value);
        return r;
    }

    WithoutStyle noStyle;
};

// Writes a pointer as the log lines do: lower-case hexadecimal without a prefix. The cast to
// unsigned long long matches %llx whatever the width of uintptr_t, and 32 characters hold the 16
// digits of a 64-bit address with room to spare.
std::string Hex(const void* p)
{
    char text[32];
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(p)));
    return text;
}

} // namespace

TEST_F(SoftHardRangeTest, ANewControlHoldsHalfWithUnboundedRangesAndNoMagnitude)
{
    // Must come before the control is made, or lines from its construction would go unseen.
    TraceOn trace;
    ZELRef<Range> r = Make<Range>();
    // Made without a word on its channel.
    EXPECT_TRUE(trace.sink.GetTexts("ZELRbaUIScalarSoftHardRange").empty());

    EXPECT_EQ(r->GetValue(), 0.5);
    EXPECT_EQ(r->GetDecimalPrecision(), 1);
    // Ten to the power of -1 need not be the same double as the literal 0.1, hence the comparison
    // with a tolerance of a few units in the last place.
    EXPECT_DOUBLE_EQ(r->GetStep(), 0.1);
    EXPECT_EQ(r->GetHardMinimum(), -DBL_MAX);
    EXPECT_EQ(r->GetHardMaximum(), DBL_MAX);
    EXPECT_EQ(r->GetSoftMinimum(), -DBL_MAX);
    EXPECT_EQ(r->GetSoftMaximum(), DBL_MAX);
    EXPECT_EQ(r->GetMagnitude(), nullptr);
    EXPECT_EQ(r->GetUnit(), nullptr);
    EXPECT_EQ(r->GetSuffix(), "");
    EXPECT_EQ(r->GetMinimumAsInt(), 0);
    // The ends of the integral scale are fixed: they are 0 and 10000 even though the scalar range
    // is unbounded here.
    EXPECT_EQ(r->GetMaximumAsInt(), 10000);
    EXPECT_EQ(r->GetValueAsText(), "0.5");
    // Without a unit the texts use %g, whose six significant digits turn the largest double into
    // 1.79769e+308.
    EXPECT_EQ(r->GetHardRangeAsText(), "From -1.79769e+308 to 1.79769e+308");
    EXPECT_STREQ(r->GetResourceFilename(0), "ZELRbaUIScalarSoftHardRange");
    EXPECT_STREQ(r->GetResourceFilename(1), "ZELVidCtlTweaker");
}

// The integral scale maps the effective soft range onto 0 ... 10000, truncating.
TEST_F(SoftHardRangeTest, IntegralConversionsTruncateTheLinearMapOfTheSoftRange)
{
    struct Row
    {
        const char* name;
        double lo, hi, value;
        int precision;
        int valueAsInt, stepAsInt, bigStepAsInt;
    };
    // For 0..10 with one decimal the step is 0.1, so 0.1 / 10 * 10000 = 100. The big step is ten
    // times the already truncated step: for 0..3 the step 333.3 becomes 333 and the big step 3330,
    // not 3333. With precision -2 the step is 100, a tenth of 0..1000, hence 1000. The span of
    // -1e308..1e308 is 2e308, beyond a double. In the last row 0.1 / 1e-9 * 10000 = 1e12 exceeds
    // an int, and so does ten times it.
    const Row rows[] = {
        {"middle of 0..10", 0, 10, 5, 1, 5000, 100, 1000},
        {"two decimals", 0, 10, 5, 2, 5000, 10, 100},
        {"no decimals", 0, 10, 5, 0, 5000, 1000, 10000},
        {"negative precision", 0, 1000, 5, -2, 50, 1000, 10000},
        {"a third truncates", 0, 3, 1, 1, 3333, 333, 3330},
        {"lower end", -4, 6, -4, 1, 0, 100, 1000},
        {"upper end", -4, 6, 6, 1, 10000, 100, 1000},
        // Decided here: a range the scale cannot map gives 0 rather than undefined numbers.
        {"unbounded", -DBL_MAX, DBL_MAX, 0.5, 1, 0, 0, 0},
        {"span overflows a double", -1e308, 1e308, 0, 1, 0, 0, 0},
        {"empty", 2, 2, 2, 1, 0, 0, 0},
        // A step far wider than the range saturates instead of overflowing.
        {"step beyond the int range", 0, 1e-9, 0, 1, 0, INT_MAX, INT_MAX},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ZELRef<Range> r = MakeRange(row.lo, row.hi, row.value);
        // Only the two step columns depend on the precision; the position of the value does not.
        r->SetDecimalPrecision(row.precision);
        EXPECT_EQ(r->GetValueAsInt(), row.valueAsInt);
        EXPECT_EQ(r->GetStepAsInt(), row.stepAsInt);
        EXPECT_EQ(r->GetBigStepAsInt(), row.bigStepAsInt);
    }
}

TEST_F(SoftHardRangeTest, StepIsTenToTheMinusPrecision)
{
    // Negative precisions are valid and count upwards: -2 gives a step of 100. One control runs
    // through all rows, so the step must follow each change and not stay at an earlier result.
    const std::pair<int, double> rows[] = {{0, 1}, {1, 0.1}, {2, 0.01}, {3, 0.001}, {-1, 10}, {-2, 100}, {6, 1e-6}};
    ZELRef<Range> r = Make<Range>();
    for (const auto& [precision, step] : rows) {
        r->SetDecimalPrecision(precision);
        EXPECT_DOUBLE_EQ(r->GetStep(), step) << precision;
    }
}

TEST_F(SoftHardRangeTest, SetValueAsIntIsTheInverseMapWithoutRounding)
{
    struct Row
    {
        const char* name;
        double lo, hi, value;
        int point;
        double expected;
    };
    // The map is lo + (hi - lo) * point / 10000. For -4..6 the point 5000 gives -4 + 10 * 0.5 = 1.
    // Reading 1 in 0..3 gives 3333, and setting 3333 gives 3 * 0.3333 = 0.9999.
    const Row rows[] = {
        {"a quarter of 0..10", 0, 10, 5, 2500, 2.5},
        // Not back on 1: the inverse lands on the grid of (hi - lo) / 10000.
        {"a third of 0..3", 0, 3, 1, 3333, 0.9999},
        {"offset range", -4, 6, 0, 5000, 1.0},
        // Nothing is clamped: beyond the scale the value leaves the range (which widens).
        {"beyond the scale", 0, 10, 5, 12000, 12.0},
        // Decided here: an unbounded range maps no point, and the value stays.
        {"unbounded", -DBL_MAX, DBL_MAX, 0.5, 5000, 0.5},
        {"empty", 2, 2, 2, 7000, 2.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ZELRef<Range> r = MakeRange(row.lo, row.hi, row.value);
        r->SetValueAsInt(row.point);
        EXPECT_DOUBLE_EQ(r->GetValue(), row.expected);
    }
    ZELRef<Range> wide = MakeRange(0, 10, 5);
    wide->SetValueAsInt(12000);
    EXPECT_DOUBLE_EQ(wide->GetSoftMaximum(), 12.0);
    // The point set was 12000, but the value 12 widened the maximum to 12, so the value now sits
    // at the upper end and reads back as 10000.
    EXPECT_EQ(wide->GetValueAsInt(), 10000);
}

// A soft range with one bound left at the largest double is finite but huge: a point's
// value is the fraction of the span, which does not overflow; a point whose value is not
// finite is refused with a Warning, and value and range stay usable.
TEST_F(SoftHardRangeTest, PointsOfAHugeRangeAreSetWithoutOverflowAndNonFiniteOnesRefused)
{
    struct Row
    {
        const char* name;
        double lo, hi;
        int point;
        double expected; // the value afterwards; the start value 0 when refused
        bool refused;
    };
    // Multiplying the span by the point before dividing would overflow even for point 5000 of
    // 0..DBL_MAX, although the result DBL_MAX / 2 is representable. The refused rows have no
    // finite result in any order: 20000 asks for twice DBL_MAX, and INT_MAX / 10000 is about
    // 214748, which takes 1e305 to about 2e310.
    const Row rows[] = {
        {"middle, maximum at its default", 0, DBL_MAX, 5000, DBL_MAX / 2, false},
        {"upper end, maximum at its default", 0, DBL_MAX, 10000, DBL_MAX, false},
        {"a notch, maximum at its default", 0, DBL_MAX, 1, DBL_MAX / 10000, false},
        {"middle, minimum at its default", -DBL_MAX, 0, 5000, -DBL_MAX / 2, false},
        {"twice the scale, maximum at its default", 0, DBL_MAX, 20000, 0, true},
        {"far beyond the scale of a large range", 0, 1e305, INT_MAX, 0, true},
        {"far below the scale of a large range", -1e305, 0, INT_MIN, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TraceOn trace;
        // The start value 0 lies in each of these ranges, so it widens none of them, and a refused
        // point is recognised by the 0 still being there.
        ZELRef<Range> r = MakeRange(row.lo, row.hi, 0);
        r->SetValueAsInt(row.point);
        EXPECT_EQ(r->GetValue(), row.expected);
        // The effective bounds follow the value, so an infinite value would make a bound infinite
        // too and leave a range that no point can be mapped to.
        EXPECT_TRUE(std::isfinite(r->GetSoftMinimum()) && std::isfinite(r->GetSoftMaximum()));
        const std::string warning = "Integral value " + std::to_string(row.point) + " ignored";
        // Compares with the flag, so the check works both ways: a refused point must be named in
        // the warning, and an accepted one must not be.
        EXPECT_EQ(trace.sink.Contains(warning, "ZELRbaUIScalarSoftHardRange"), row.refused);
        // A refused point was not stored, so reading it back means nothing.
        if (!row.refused) {
            EXPECT_EQ(r->GetValueAsInt(), row.point);
        }
    }
}

// The slider of the style sets a point on release and reads the point back: every point
// of the scale must read back as itself, or the slider jumps back a notch. The ranges are
// those whose grid of (hi - lo) / 10000 is not exact in binary.
TEST_F(SoftHardRangeTest, EveryPointOfTheScaleReadsBackAsItself)
{
    const std::pair<double, double> ranges[] = {
        {0, 3}, {0, 10}, {-4, 6}, {0.1, 0.7}, {1e-3, 2e-3}, {-1e6, 1e6}, {273.15, 373.15}, {0, DBL_MAX}, {-7.3, -0.2},
    };
    for (const auto& [lo, hi] : ranges) {
        ZELRef<Range> r = MakeRange(lo, hi, lo);
        // Mismatches are counted and checked once per range; an expectation inside the loop could
        // print up to 10001 failures for a single cause.
        int wrong = 0, first = -1;
        // Both ends are included. Point 0 leaves the value at lo, where MakeRange already put it.
        for (int i = Range::IntegralMinimum; i <= Range::IntegralMaximum; ++i) {
            r->SetValueAsInt(i);
            // The increment runs only on a mismatch, because && stops early otherwise, so `first`
            // keeps the first failing point and `wrong` counts them all.
            if (r->GetValueAsInt() != i && wrong++ == 0)
                first = i;
        }
        EXPECT_EQ(wrong, 0) << lo << " .. " << hi << ": first at " << first;
        // Values that come from no point are still truncated.
        r->SetValue(lo + (hi - lo) * 0.99999);
        // The value sits at 9999.9 on the scale. Truncation gives 9999 where rounding would give
        // 10000, so the exact read-back above cannot be had by simply rounding.
        EXPECT_EQ(r->GetValueAsInt(), 9999) << lo << " .. " << hi;
    }
}

// Each change announces what changed, in a fixed order; a change that is none announces
// nothing. Every name announced is one of the class's properties (no check report).
TEST_F(SoftHardRangeTest, ChangesAnnounceTheirPropertiesInOrder)
{
    ZELRef<ZELICkeMagnitude> length = ZELRef<ZELICkeMagnitude>::Adopt(ZELCkeCreateMagnitude("Length"));
    ASSERT_TRUE(length);
    // These three name lists follow the order in which the control announces, and the log is
    // compared as a sequence.
    const Names value = {"Value", "ValueAsInt", "ValueAsText"};
    // Moving a bound leaves the value alone but changes where it sits on the scale and how wide a
    // step is there, which is why the three integral properties are part of a bound's
    // announcement.
    const Names softMax = {"StepAsInt", "BigStepAsInt", "ValueAsInt", "SoftMaximum", "SoftRangeAsText"};
    const Names softMin = {"StepAsInt", "BigStepAsInt", "ValueAsInt", "SoftMinimum", "SoftRangeAsText"};
    // Takes its first list by value, so appending does not alter the shared `value` list that
    // other rows use.
    const auto join = [](Names a, const Names& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Row
    {
        const char* name;
        std::function<void(Range&)> act;
        Names expected;
    };
    // The starting range is 0..10 with value 5. Setting 12 tells the value first and then the
    // widened maximum, so ValueAsInt appears twice. The minimum rows fix the tolerance of the
    // bounds: a move of 0.0005 from 0 counts as no change, one of 0.001 does. Precision 1 is the
    // default, so setting it announces nothing.
    const std::vector<Row> rows = {
        {"SetValueAsInt inside", [](Range& r) { r.SetValueAsInt(2500); }, value},
        {"SetValue above the soft range", [](Range& r) { r.SetValue(12); }, join(value, softMax)},
        {"SetValue below the soft range", [](Range& r) { r.SetValue(-3); }, join(value, softMin)},
        {"SetValue, same value", [](Range& r) { r.SetValue(5); }, {}},
        {"SetSoftMaximum", [](Range& r) { r.SetSoftMaximum(4); }, softMax},
        {"SetSoftMinimum", [](Range& r) { r.SetSoftMinimum(1); }, softMin},
        {"SetSoftMinimum by 0.0005", [](Range& r) { r.SetSoftMinimum(0.0005); }, {}},
        {"SetSoftMinimum by 0.001", [](Range& r) { r.SetSoftMinimum(0.001); }, softMin},
        {"SetHardMinimum", [](Range& r) { r.SetHardMinimum(-1); }, {"HardMinimum", "HardRangeAsText"}},
        {"SetHardMaximum", [](Range& r) { r.SetHardMaximum(20); }, {"HardMaximum", "HardRangeAsText"}},
        {"SetDecimalPrecision",
         [](Range& r) { r.SetDecimalPrecision(3); },
         {"ValueAsText", "SoftRangeAsText", "HardRangeAsText", "DecimalPrecision", "Step", "StepAsInt", "BigStepAsInt"}},
        {"SetDecimalPrecision, same", [](Range& r) { r.SetDecimalPrecision(1); }, {}},
        {"SetMagnitude",
         [&](Range& r) { r.SetMagnitude(length.get()); },
         {"Unit", "Suffix", "Magnitude", "ValueAsText", "SoftRangeAsText", "HardRangeAsText"}},
        {"SetMagnitude(null) without one", [](Range& r) { r.SetMagnitude(nullptr); }, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh control for each row, since an act such as SetValue(12) would leave a wider
        // range to the next one.
        ZELRef<Range> r = MakeRange(0, 10, 5);
        AnnouncementLog log(r.get());
        const long reports = ZELGetCheckReportCount();
        row.act(*r.get());
        EXPECT_EQ(log.names, row.expected);
        EXPECT_EQ(ZELGetCheckReportCount(), reports);
    }

    ZELRef<Range> r = MakeRange(0, 10, 5);
    r->SetMagnitude(length.get());
    AnnouncementLog log(r.get());
    r->SetMagnitude(length.get());
    EXPECT_TRUE(log.names.empty()) << "the same magnitude again";
    r->SetMagnitude(nullptr);
    // Clearing tells as many names as setting did in the table above, because unit, suffix and
    // texts depend on the magnitude in both directions.
    EXPECT_EQ(log.names.size(), 6u) << "clearing it";
}

TEST_F(SoftHardRangeTest, ASoftBoundInsideTheValueIsStoredButTheEffectiveBoundStaysAtTheValue)
{
    ZELRef<Range> r = MakeRange(0, 10, 5);
    r->SetSoftMaximum(4);
    // The getter returns the effective bound, the larger of the stored 4 and the value 5. The
    // scale uses the effective bound too, so the value reads as 10000, while the range text shows
    // the stored 4.
    EXPECT_EQ(r->GetSoftMaximum(), 5.0);
    EXPECT_EQ(r->GetValueAsInt(), 10000);
    EXPECT_EQ(r->GetSoftRangeAsText(), "From 0 to 4");
    // The value is never moved by a bound, nor are inverted bounds refused.
    r->SetSoftMinimum(8);
    EXPECT_EQ(r->GetValue(), 5.0);
    // The effective minimum is the smaller of the stored 8 and the value 5. With a stored maximum
    // of 4 both effective ends now meet at 5, so the value still lies within its range.
    EXPECT_EQ(r->GetSoftMinimum(), 5.0);
    EXPECT_EQ(r->GetSoftRangeAsText(), "From 8 to 4");
}

// A listener that writes back while the value is announced (as a bound widget does) is
// refused; the outer change completes as if nothing had happened.
TEST_F(SoftHardRangeTest, AWriteBackDuringTheAnnouncementIsRefusedAndTheOuterChangeCompletes)
{
    TraceOn trace;
    ZELRef<Range> r = MakeRange(0, 10, 5);
    AnnouncementLog log(r.get());
    int writes = 0;
    // The listener reacts to ValueAsInt only and tries each way into the value. Without the guard
    // every write would announce ValueAsInt again and call this listener anew.
    log.onAnnounce = [&](const std::string& p) {
        if (p != "ValueAsInt")
            return;
        ++writes;
        r->SetValue(99);                                          // directly,
        r->SetValueAsInt(1234);                                   // on the scale,
        // A refused write through the property table still returns S_OK, so a caller cannot tell
        // from the result that the value was left as it was.
        EXPECT_EQ(ZELSYPSetProperty(r.get(), "ValueAsInt", 42), S_OK); // and through the table
    };
    // Drops the lines written while the control was set up, so the count of refusals starts at
    // zero.
    trace.sink.Clear();
    r->SetValue(12);

    EXPECT_EQ(r->GetValue(), 12.0);
    EXPECT_EQ(writes, 2) << "ValueAsInt is announced for the value and for the widened maximum";
    const Names expected = {"Value", "ValueAsInt", "ValueAsText", "StepAsInt", "BigStepAsInt",
                            "ValueAsInt", "SoftMaximum", "SoftRangeAsText"};
    // The same sequence as without a listener: the refused writes add no names of their own and
    // cut none off.
    EXPECT_EQ(log.names, expected);
    int refused = 0;
    for (const std::string& line : trace.sink.GetTexts("ZELRbaUIScalarSoftHardRange"))
        refused += line == "Propagation locked" ? 1 : 0;
    // Two announcements of ValueAsInt with three attempts each. The property table ends in the
    // same guarded setter, so its attempt is logged like the direct ones.
    EXPECT_EQ(refused, 6);

    // The guard is released: the next change goes through.
    log.onAnnounce = nullptr;
    r->SetValue(3);
    EXPECT_EQ(r->GetValue(), 3.0);
}

TEST_F(SoftHardRangeTest, AListenerThatDropsTheLastReferenceLetsTheChangeFinish)
{
    ZELRef<Range> r = MakeRange(0, 10, 5);
    // Watches the control without keeping it alive, so it can tell afterwards whether the object
    // is gone.
    ZELBaseUnknown_WR weak(r.get());
    // Held by pointer so that its end can be placed explicitly, after the control has gone.
    auto log = std::make_unique<AnnouncementLog>(r.get());
    log->onAnnounce = [&](const std::string& p) {
        if (p == "ValueAsInt")
            r = ZELRef<Range>();
    };
    // The listener empties `r` in the middle of the call, so the call is made through a plain
    // pointer taken beforehand. That pointer must not be used once the call has returned.
    Range* raw = r.get();
    raw->SetValue(12); // the control goes once the change has been told
    // The control had to survive the rest of its own SetValue, including the names after
    // ValueAsInt, and yet be destroyed by the time the call returned. An extra reference that was
    // not given back would show here.
    EXPECT_FALSE(weak);
    log.reset();
}

TEST_F(SoftHardRangeTest, TextsAreInTheMagnitudesCurrentUnitWithThePrecisionsDecimals)
{
    ZELRef<ZELICkeMagnitude> length = ZELRef<ZELICkeMagnitude>::Adopt(ZELCkeCreateMagnitude("Length"));
    ASSERT_EQ(length->SetCurrentUnit("mm"), S_OK);
    // The value is held in metres and converted only for the text: 0.0125 shows as 12.50 in
    // millimetres with two decimals, and the maximum 10 as 10000.00.
    ZELRef<Range> r = MakeRange(0, 10, 0.0125);
    r->SetHardMaximum(20);
    r->SetDecimalPrecision(2);
    r->SetMagnitude(length.get());

    EXPECT_EQ(r->GetValueAsText(), "12.50");
    EXPECT_EQ(r->GetSuffix(), "mm");
    EXPECT_EQ(r->GetSoftRangeAsText(), "From 0.00 to 10000.00");
    // The lowest double in millimetres is beyond every double.
    EXPECT_EQ(r->GetHardRangeAsText(), "From -inf to 20000.00");

    // With a magnitude that shows no unit, the texts fall back to %g.
    ASSERT_EQ(length->SetCurrentUnit(nullptr), S_OK);
    // The unit was changed on the magnitude itself, not through the control, so the text must ask
    // for the current unit at each call. %g ignores the precision: two decimals would have given
    // 0.01.
    EXPECT_EQ(r->GetValueAsText(), "0.0125");
    EXPECT_EQ(r->GetSuffix(), "");

    ZELRef<Range> plain = Make<Range>();
    // %g keeps six significant digits and switches to an exponent for very large and very small
    // numbers, so 1234567 loses its last digit.
    const std::pair<double, const char*> percentG[] = {{1234567, "1.23457e+06"}, {0.00001, "1e-05"}, {-2.5, "-2.5"}};
    for (const auto& [v, text] : percentG) {
        plain->SetValue(v);
        EXPECT_EQ(plain->GetValueAsText(), text);
    }
}

TEST_F(SoftHardRangeTest, MagnitudeAndUnitGettersHandOutReferencesTheCallerReleases)
{
    ZELRef<ZELICkeMagnitude> length = ZELRef<ZELICkeMagnitude>::Adopt(ZELCkeCreateMagnitude("Length"));
    ZELRef<Range> r = Make<Range>();
    r->SetMagnitude(length.get());
    EXPECT_EQ(length->GetRefCount(), 2u) << "the control holds one";

    ZELICkeMagnitude* m = r->GetMagnitude();
    EXPECT_EQ(m, length.get());
    // The getter adds a reference for its caller, unlike the one of the scalar ratio, which lends
    // its pointer. A caller that omits Release keeps the magnitude alive after the control has
    // gone.
    EXPECT_EQ(length->GetRefCount(), 3u);
    m->Release();

    ZELICkeUnit* unit = r->GetUnit();
    ASSERT_NE(unit, nullptr);
    // The count is taken while the caller's reference is included, so giving it back must lower it
    // by exactly one.
    const unsigned long held = unit->GetRefCount();
    unit->Release();
    EXPECT_EQ(unit->GetRefCount(), held - 1);

    r = ZELRef<Range>();
    EXPECT_EQ(length->GetRefCount(), 1u) << "released with the control";
}

TEST_F(SoftHardRangeTest, LinesOnItsChannelNameEachChange)
{
    ZELRef<ZELICkeMagnitude> length = ZELRef<ZELICkeMagnitude>::Adopt(ZELCkeCreateMagnitude("Length"));
    ASSERT_EQ(length->SetCurrentUnit("mm"), S_OK);
    TraceOn trace;
    ZELRef<Range> r = MakeRange(0, 10, 5);
    // Returns only the lines of one act. The control carries its state on from step to step, so
    // the order of the expectations below matters.
    const auto lines = [&](const std::function<void()>& act) {
        trace.sink.Clear();
        act();
        return trace.sink.GetTexts("ZELRbaUIScalarSoftHardRange");
    };

    EXPECT_EQ(lines([&] { r->SetValue(12); }),
              (Names{"'Value' updated from 5 to 12", "'SoftMaximum' updated from 10.000 to 12.000"}));
    // The previous step widened the maximum to 12. These two calls restore the range 0..10 and the
    // value 5 that the next lines print.
    r->SetSoftMaximum(10);
    r->SetValue(5);
    // Reading alone writes a line here: the conversion is computed and logged at the request.
    EXPECT_EQ(lines([&] { r->GetValueAsInt(); }),
              Names{"Scalar value converted to integral value 5.000 -> 5000 { in = ( 0.000, 10.000 ), out = ( 0, 10000 ) }"});
    // The conversion is logged before the change it leads to. The second line prints the value
    // without decimals, so it says 2 although 2.5 is stored, as the text check further down
    // confirms.
    EXPECT_EQ(lines([&] { r->SetValueAsInt(2500); }),
              (Names{"Integral value converted to scalar       2500 -> 2.500 { in = ( 0, 10000 ), out = ( 0.000, 10.000 ) }",
                     "'Value' updated from 5 to 2"})); // "%.f" rounds 2.5 to even
    // Asking for the big step runs through the step and the single step, and each logs its own
    // result, which gives three lines for one call.
    EXPECT_EQ(lines([&] { r->GetBigStepAsInt(); }),
              (Names{"Step is 0.100", "Integral Single Step 0.100 -> 100 { in = ( 0.000, 10.000 ), out = ( 0, 10000 ) }",
                     "Integral Big Step is 1000"}));
    EXPECT_EQ(lines([&] { r->SetDecimalPrecision(2); }), Names{"'DecimalPrecision' updated from 1 to 2"});
    EXPECT_EQ(lines([&] { r->SetHardMinimum(-1); }), Names{"'HardMinimum' updated from " + F3(-DBL_MAX) + " to -1.000"});
    // The magnitude is named twice: by its address, with 0 standing for none, and by its own name
    // in a second line.
    EXPECT_EQ(lines([&] { r->SetMagnitude(length.get()); }),
              (Names{"'Magnitude' updated from 0 to " + Hex(length.get()), "Magnitude is Length"}));
    EXPECT_EQ(lines([&] { r->GetValueAsText(); }), Names{"2.500 { mks = 2500 } will be displayed as 2500.00"});
    EXPECT_EQ(lines([&] { r->SetMagnitude(nullptr); }),
              (Names{"'Magnitude' updated from " + Hex(length.get()) + " to 0", "Magnitude is none"}));
    EXPECT_EQ(lines([&] { r->GetValueAsText(); }), Names{}) << "no line without a unit";

    ZELRef<Range> unbounded = Make<Range>();
    // An unbounded range can map no point, so the single line replaces both the conversion and the
    // update line and gives the bounds as the reason.
    EXPECT_EQ(lines([&] { unbounded->SetValueAsInt(5000); }),
              Names{"Integral value 5000 ignored: the soft range ( " + F3(-DBL_MAX) + ", " + F3(DBL_MAX) + " ) is unbounded"});
}

TEST_F(SoftHardRangeTest, WithoutItsChannelTheControlWorksTheSameSilently)
{
    // Set before the control is made and kept to the end of the test, so the channel is off for
    // the whole life of the control.
    ScopedEnvironment off("ZELTrace", "-ZELRbaUIScalarSoftHardRange");
    ZELTraceTestSink sink;
    ZELRef<Range> r = MakeRange(0, 10, 5);
    AnnouncementLog log(r.get());
    r->SetValue(12);
    // Sets the value that is already stored. It must add no announcements, which the count below
    // relies on.
    r->SetValue(r->GetValue());
    EXPECT_EQ(r->GetValueAsInt(), 10000);
    // Three names for the value and five for the widened maximum, the same as with the channel on.
    EXPECT_EQ(log.names.size(), 8u);
    EXPECT_TRUE(sink.GetTexts("ZELRbaUIScalarSoftHardRange").empty());
}

TEST_F(SoftHardRangeTest, TheSlidersMagnifierShowsTheValueTextAndOtherSendersAreIgnored)
{
    ZELRef<ZELICkeMagnitude> angle = ZELRef<ZELICkeMagnitude>::Adopt(ZELCkeCreateMagnitude("Angle"));
    ASSERT_EQ(angle->SetCurrentUnit("deg"), S_OK);
    ZELRef<Range> r = MakeRange(0, 1, 0.5);
    r->SetMagnitude(angle.get());
    ZELVidCtlSlider* slider = ZELVidCtlSlider::CreateSlider(r.get(), "probe");
    auto* label = new ZELVidGPLabel(r.get(), "notASlider");
    // Adopt takes over the reference that comes with `new`, so the arguments are released at the
    // end of the test.
    ZELRef<ZELSYPEventArgs> args = ZELRef<ZELSYPEventArgs>::Adopt(new ZELSYPEventArgs);

    // The handler is called directly, so the test needs no real slider movement. It takes the text
    // from the control's value, not from the slider's own position.
    r->OnSliderValueChanged(slider, args.get());
    EXPECT_EQ(slider->GetValueMagnifier(), r->GetValueAsText());
    // 0.5 rad is 28.6479 degrees, shown with the default single decimal.
    EXPECT_EQ(slider->GetValueMagnifier(), "28.6");

    label->SetText("kept");
    // A sender that is no slider must be left untouched, and null for both sender and arguments
    // must be accepted without effect.
    r->OnSliderValueChanged(label, args.get());
    r->OnSliderValueChanged(nullptr, nullptr);
    EXPECT_EQ(label->GetText(), "kept");
}

namespace {

// A control whose introspection has no adapter behind it.
class WithoutAdapter : public ZELRbaUIScalarSoftHardRange
{
public:
    // Returning null leaves an announcement with nothing to go through, while the rest of the
    // control works as usual.
    ZELBaseUnknown* GetIntrospectableImpl() const override { return nullptr; }

protected:
    // Protected, so the control cannot be deleted directly or made as a local; its end comes
    // through its reference count.
    ~WithoutAdapter() override = default;
};

} // namespace

TEST_F(SoftHardRangeTest, AnAnnouncementWithoutAdapterIsReportedAndSkippedEachTime)
{
    ZELTraceTestSink sink;
    ZELRef<WithoutAdapter> r = Make<WithoutAdapter>();
    const long reports = ZELGetCheckReportCount();
    r->SetValue(2);
    EXPECT_EQ(r->GetValue(), 2.0) << "the change itself is kept";
    // The value 2 lies within the unbounded default range, so no bound is widened and only Value,
    // ValueAsInt and ValueAsText are due. Each of them is reported separately: the first failure
    // neither stops the others nor silences their reports.
    EXPECT_EQ(ZELGetCheckReportCount() - reports, 3) << "one report per property";
    EXPECT_TRUE(sink.Contains("Bad Introspectable implementation!", "ZELHost"));
    // The report must name the control's own source file, so that it points to the place of the
    // announcement.
    EXPECT_TRUE(sink.Contains("ZELRbaUIScalarSoftHardRange.cpp", "ZELHost"));
}
