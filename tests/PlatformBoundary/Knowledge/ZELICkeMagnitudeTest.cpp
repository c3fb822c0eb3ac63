// Magnitudes and units: lookup, conversions, formatting, current unit.
#include "ZELICkeMagnitude.h"
#include "ZELICkeUnit.h"

#include "ZELMetaClass.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace {

// Adopt takes over the reference that the creation returned without adding one, so the count stays
// at 1 and the handle's end releases it.
ZELRef<ZELICkeMagnitude> Make(const char* name) { return ZELRef<ZELICkeMagnitude>::Adopt(ZELCkeCreateMagnitude(name)); }

// Borrows a unit from the session's shared magnitude, so callers do not release it. Null when the
// magnitude is unknown.
ZELICkeUnit* Unit(const char* magnitude, const char* symbol)
{
    ZELICkeMagnitude* m = ZELCkeFindMagnitude(magnitude);
    return m ? m->FindUnit(symbol) : nullptr;
}

// Within a few roundings of the largest number the conversion went through.
void ExpectClose(double actual, double expected, double scale, const std::string& what)
{
    // Eight epsilons are about 1.8e-15, multiplied by the scale but by no less than 1. Absolute
    // zero in Fdeg has scale 459.67 and so may be off by about 8.2e-13; judged by its expected 0
    // alone, the way back would get only 1.8e-15.
    EXPECT_NEAR(actual, expected, 8 * std::numeric_limits<double>::epsilon() * std::max(1.0, scale)) << what;
}

} // namespace

TEST(ZELICkeMagnitude, EveryNamedMagnitudeIsFoundAndShowsItsBaseUnit)
{
    const auto names = ZELCkeGetMagnitudeNames();
    ASSERT_GE(names.size(), 5u);
    for (const ZELUnicodeString& name : names) {
        ZELICkeMagnitude* m = ZELCkeFindMagnitude(name.ConvertToUtf8());
        ASSERT_NE(m, nullptr) << name.ConvertToUtf8();
        EXPECT_EQ(m->GetName(), name);
        ASSERT_GT(m->GetUnitCount(), 0);
        EXPECT_EQ(m->GetMKSUnit(), m->GetUnit(0));
        // Holds only while no test changes the current unit of a shared magnitude; the tests that
        // set one work on a magnitude from Make.
        EXPECT_EQ(m->GetCurrentUnit(), m->GetMKSUnit());
        // An index equal to the count is one past the last unit; it and a negative index give null
        // instead of reading outside the list.
        EXPECT_EQ(m->GetUnit(m->GetUnitCount()), nullptr);
        EXPECT_EQ(m->GetUnit(-1), nullptr);
        // The base unit converts nothing.
        EXPECT_EQ(m->GetMKSUnit()->ConvertFromMKS(1.25), 1.25) << name.ConvertToUtf8();
    }
    for (const char* name : {"Length", "Angle", "Ratio", "Mass", "Temperature"})
        EXPECT_NE(ZELCkeFindMagnitude(name), nullptr) << name;
    // Lookup is by the exact name: case counts, and a name that merely begins with a known one is
    // not accepted.
    EXPECT_EQ(ZELCkeFindMagnitude("length"), nullptr);
    EXPECT_EQ(ZELCkeFindMagnitude(""), nullptr);
    EXPECT_EQ(ZELCkeCreateMagnitude("Lengthy"), nullptr);
}

TEST(ZELICkeMagnitude, TheSessionsMagnitudeIsSharedAndACreatedOneIsOwn)
{
    ZELICkeMagnitude* shared = ZELCkeFindMagnitude("Length");
    EXPECT_EQ(ZELCkeFindMagnitude("Length"), shared);
    ZELRef<ZELICkeMagnitude> own = Make("Length");
    EXPECT_NE(own.get(), shared);
    EXPECT_EQ(own->GetRefCount(), 1u);
    // Equality is identity here: two Length magnitudes differ even before the unit of either is
    // changed.
    EXPECT_FALSE(own->IsEqual(shared));
    EXPECT_TRUE(own->IsEqual(own.get()));
    EXPECT_FALSE(own->IsEqual(nullptr));

    // Changing the unit of one's own magnitude leaves the session's alone; the units
    // themselves are the same objects.
    ASSERT_EQ(own->SetCurrentUnit("mm"), S_OK);
    EXPECT_EQ(shared->GetCurrentUnit(), shared->GetMKSUnit());
    EXPECT_TRUE(own->GetCurrentUnit()->IsEqual(shared->FindUnit("mm")));
}

TEST(ZELICkeMagnitude, MagnitudesAndUnitsAreKnownToTheIntrospection)
{
    ZELRef<ZELICkeMagnitude> m = Make("Angle");
    const ZELMetaClass* magnitude = QueryMetaObject("ZELICkeMagnitude");
    ASSERT_NE(magnitude, nullptr);
    EXPECT_TRUE(magnitude->IsInstance(m.get()));
    EXPECT_TRUE(m->IsAKindOf("ZELICkeMagnitude"));
    EXPECT_FALSE(m->IsAKindOf("ZELICkeUnit"));
    EXPECT_TRUE(m->GetCurrentUnit()->IsAKindOf("ZELICkeUnit"));
    EXPECT_EQ(ZELSysDynamicCast(magnitude, m->GetCurrentUnit()), nullptr);
}

TEST(ZELICkeMagnitude, TheCurrentUnitIsOneOfItsOwnOrNone)
{
    ZELRef<ZELICkeMagnitude> m = Make("Length");
    ZELICkeUnit* mm = m->FindUnit("mm");
    ASSERT_NE(mm, nullptr);
    EXPECT_EQ(m->FindUnit("Millimeter"), mm); // by name when no symbol matches
    EXPECT_EQ(m->SetCurrentUnit(mm), S_OK);
    EXPECT_EQ(m->GetCurrentUnit(), mm);

    struct Row
    {
        const char* name;
        HRESULT (*act)(ZELICkeMagnitude*);
    };
    // Each act runs while mm is current, so the loop sees that a refusal keeps the earlier unit
    // rather than falling back to the base unit or to none.
    const Row refused[] = {
        {"unit of another magnitude", [](ZELICkeMagnitude* x) { return x->SetCurrentUnit(Unit("Angle", "deg")); }},
        {"unknown symbol", [](ZELICkeMagnitude* x) { return x->SetCurrentUnit("furlong"); }},
        {"symbol of another case", [](ZELICkeMagnitude* x) { return x->SetCurrentUnit("MM"); }},
    };
    for (const Row& r : refused) {
        EXPECT_EQ(r.act(m.get()), E_INVALIDARG) << r.name;
        EXPECT_EQ(m->GetCurrentUnit(), mm) << r.name;
    }
    // The cast names the overload that takes a unit, since a bare nullptr could also stand for the
    // text one. Null is accepted and leaves no current unit, which is not the same as returning to
    // the base unit.
    EXPECT_EQ(m->SetCurrentUnit(static_cast<ZELICkeUnit*>(nullptr)), S_OK);
    EXPECT_EQ(m->GetCurrentUnit(), nullptr);
}

TEST(ZELICkeUnit, ConversionsMatchTheUnitsDefinitions)
{
    struct Row
    {
        const char* magnitude;
        const char* symbol;
        // The value in the magnitude's base unit; shown is the same quantity in the row's unit,
        // and both directions are checked from this one pair.
        double mks;
        double shown;
    };
    // Most rows need a factor, temperatures an offset too: 10 m/s times 3.6 gives 36 km/h, and
    // 273.15 K times 1.8 less 459.67 gives 32 Fdeg.
    const Row rows[] = {
        {"Length", "mm", 0.0125, 12.5},
        {"Length", "in", 0.0254, 1},
        {"Length", "ft", 0.3048 * 3, 3},
        {"Length", "km", 1500, 1.5},
        {"Angle", "deg", std::numbers::pi, 180},
        {"Angle", "grad", std::numbers::pi / 2, 100},
        {"Ratio", "%", 0.5, 50},
        {"Ratio", "", 0.5, 0.5},
        {"Mass", "lb", 0.45359237, 1},
        {"Mass", "g", 0.002, 2},
        // Shifted scales: the offset applies to the value, not to differences.
        {"Temperature", "Cdeg", 273.15, 0},
        {"Temperature", "Cdeg", 0, -273.15},
        {"Temperature", "Cdeg", 373.15, 100},
        {"Temperature", "Fdeg", 273.15, 32},
        {"Temperature", "Fdeg", 373.15, 212},
        {"Temperature", "Fdeg", 233.15, -40},
        {"Temperature", "Fdeg", 0, -459.67},
        {"Time", "h", 5400, 1.5},
        {"Speed", "km/h", 10, 36},
        {"Speed", "mph", 0.44704, 1},
        {"Pressure", "psi", 6894.757293168361, 1},
        {"Force", "lbf", 4.4482216152605, 1},
        {"Volume", "L", 0.002, 2},
        {"Area", "ft2", 0.09290304, 1},
    };
    for (const Row& r : rows) {
        const std::string what = std::string(r.magnitude) + " " + r.symbol + " " + std::to_string(r.mks);
        ZELICkeUnit* u = Unit(r.magnitude, r.symbol);
        ASSERT_NE(u, nullptr) << what;
        const double scale = std::max(std::fabs(r.mks), std::fabs(r.shown));
        ExpectClose(u->ConvertFromMKS(r.mks), r.shown, scale, what + " shown");
        ExpectClose(u->ConvertToMKS(r.shown), r.mks, scale, what + " back");
    }
}

TEST(ZELICkeUnit, EveryUnitConvertsThereAndBack)
{
    const double values[] = {0.0, 1.0, -1.0, 0.001, 273.15, 1e-9, 12345.678, -1e6, 3.0e8};
    for (const ZELUnicodeString& name : ZELCkeGetMagnitudeNames()) {
        ZELICkeMagnitude* m = ZELCkeFindMagnitude(name.ConvertToUtf8());
        for (int i = 0; i < m->GetUnitCount(); ++i) {
            ZELICkeUnit* u = m->GetUnit(i);
            for (double v : values) {
                const double back = u->ConvertToMKS(u->ConvertFromMKS(v));
                // An offset of a few hundred costs the small values their low digits.
                const double allowed = 1e-12 * std::max(std::fabs(v), 500.0);
                // The floor of 500 allows 5e-10 for 273.15 and everything smaller, while 3.0e8 may
                // differ by 3e-4.
                EXPECT_NEAR(back, v, allowed) << name.ConvertToUtf8() << " " << u->GetSymbol().ConvertToUtf8();
            }
        }
    }
}

TEST(ZELICkeUnit, FormattingWritesTheGivenCountOfDecimals)
{
    // Format does not convert: 12.5 is taken as already being in mm and comes out as 12.50, with
    // no symbol added.
    ZELICkeUnit* mm = Unit("Length", "mm");
    struct Row
    {
        double value;
        int decimals;
        const char* expected;
    };
    // An infinity keeps its sign but a NaN loses it, and a result that rounds to zero is written
    // without a minus.
    const Row rows[] = {
        {12.5, 2, "12.50"},
        {12.5, 0, "12"}, // the exact half goes to the even neighbour
        {13.5, 0, "14"},
        {1234.5678, 1, "1234.6"},
        {0.1, 3, "0.100"},
        {2.675, 2, "2.67"}, // 2.675 is stored as 2.67499999...
        {-3.14159, 3, "-3.142"},
        {-0.0001, 2, "0.00"}, // no negative zero
        {-0.0, 1, "0.0"},
        {1e21, 0, "1000000000000000000000"},
        {0.5, -1, "0"},                     // negative decimals read as none
        {0.1, 40, "0.100000000000000"},     // capped at 15
        {std::numeric_limits<double>::infinity(), 2, "inf"},
        {-std::numeric_limits<double>::infinity(), 2, "-inf"},
        {std::nan(""), 2, "nan"},
        {-std::nan(""), 2, "nan"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(mm->Format(r.value, r.decimals), r.expected) << r.value << " with " << r.decimals;

    const std::string huge = mm->Format(std::numeric_limits<double>::max(), 2).ConvertToUtf8();
    // The largest double, about 1.797e308, has 309 digits before the point; the point and two
    // decimals make 312 characters, so the text must not be cut to a short fixed length.
    EXPECT_EQ(huge.size(), 309u + 3u);
    EXPECT_EQ(huge.substr(0, 6), "179769");
}

TEST(ZELICkeUnit, FormattingIgnoresTheProcessLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because the string setlocale returns may be overwritten by the next call to
    // it.
    const std::string saved = previous ? previous : "C";
    bool commaLocale = false;
    // A locale that is not installed makes setlocale return null and change nothing, so a skip
    // after the loop has nothing to restore.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"})
        if (std::setlocale(LC_NUMERIC, name)) {
            commaLocale = true;
            break;
        }
    if (!commaLocale)
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    const std::string text = Unit("Length", "mm")->Format(1.5, 1).ConvertToUtf8();
    // The locale belongs to the whole process, so it is put back before the check and later tests
    // do not inherit the comma.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(text, "1.5");
}

TEST(ZELICkeUnit, SymbolsAndNamesAreThoseOfTheApplication)
{
    struct Row
    {
        const char* magnitude;
        const char* symbol;
        const char* name;
    };
    const Row rows[] = {
        {"Length", "m", "Meter"},      {"Length", "mm", "Millimeter"}, {"Angle", "deg", "Degree"},
        {"Ratio", "", "Ratio"},        {"Ratio", "%", "Percent"},      {"Temperature", "Kdeg", "Kelvin"},
        {"Temperature", "Cdeg", "Celsius"}, {"Mass", "kg", "Kilogram"},
    };
    for (const Row& r : rows) {
        ZELICkeUnit* u = Unit(r.magnitude, r.symbol);
        ASSERT_NE(u, nullptr) << r.symbol;
        EXPECT_EQ(u->GetSymbol(), r.symbol);
        EXPECT_EQ(u->GetName(), r.name);
    }
}
