// The scalar wheels' unit table and the text of a value in a display unit.
#include "ZELDlgUnitTable.h"
#include "ZELDlgUnitText.h"
#include "ZELRbaScalarWheel.h"
#include "ZELRbaUnitText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using Unit = ZELDlgControl::ZELDlgUnit;

// WriteStringValue takes a writable format, as the control's own _textFormat is.
std::string Text(double value, int unit, const char* format = "%.5g %s")
{
    // The caller's constant format is copied into a local buffer that outlives the call below. A
    // null format is passed on as null, so a test can check that case too.
    std::vector<char> writable;
    char* f = nullptr;
    if (format) {
        // The extra byte copies the terminating zero. Without it the format would run on past the
        // end of the vector.
        writable.assign(format, format + std::strlen(format) + 1);
        f = writable.data();
    }
    // The cast lets a test pass numbers that are no enumerator, such as -1 or 100000.
    return ZELRbaScalarWheel::WriteStringValue(value, static_cast<Unit>(unit), f);
}

// One expected text, always written with the default format of Text. The unit is a plain number so
// that rows can be listed by table index.
struct TextRow
{
    const char* name;
    double value;
    int unit;
    const char* text;
};

void ExpectTexts(const std::vector<TextRow>& rows)
{
    for (const TextRow& r : rows)
        EXPECT_EQ(Text(r.value, r.unit), r.text) << r.name;
}

// The value-text state one scalar wheel keeps: its number format and custom symbol.
struct WheelText
{
    // The format and the symbol must stay declared before the text object, because members are
    // initialised in declaration order and the text object is built from both.
    char format[ZELRbaUnitText::FormatSize] = {};
    ZELString symbol;
    ZELRbaUnitText text{format, symbol};

    // The buffer starts as all zeros, which is an empty format. InitFormat puts the default "%.5g
    // %s" there before a test asks for a text.
    WheelText() { text.InitFormat(); }
};

} // namespace

TEST(UnitText, DocumentedExamples)
{
    // In the feet and inches rows the value is rounded to the unit's fraction before it is split.
    // 0.33 m is 12.9921 in, so 0.9921 in remain past the foot: 63.5 sixty-fourths give 63/64,
    // 15.87 sixteenths round to 16 and carry to a full inch, and thousandths give 0.992. For 1 m
    // the remaining 0.3701 in is 23.7 sixty-fourths or 5.9 sixteenths, and both reduce to 3/8.
    ExpectTexts({
        {"metre in mm", 1.0, 45, "1000 mm"},
        {"radian in deg", 1.0, 12, "57.296 deg"},
        {"ratio in %", 0.5, 25, "50 %"},
        {"ratio without symbol", 2.0, 24, "2 "},
        {"kelvin in Cdeg", 300.0, 96, "26.85 Cdeg"},
        {"kelvin in Fdeg", 300.0, 97, "80.33 Fdeg"},
        {"zero", 0.0, 50, "0\""},
        {"one inch", 0.0254, 50, "1\""},
        {"one foot, 1/64", 0.3048, 50, "1'"},
        {"one foot, 1/16", 0.3048, 51, "1'"},
        {"one foot, 1/1000", 0.3048, 52, "1'"},
        {"0.33 m, 1/64", 0.33, 50, "1' 0\" 63/64"},
        {"0.33 m, 1/16 carries", 0.33, 51, "1' 1\""},
        {"0.33 m, 1/1000", 0.33, 52, "1' 0.992\""},
        {"-0.33 m, 1/1000", -0.33, 52, "-1' 0.992\""},
        {"1 m, 1/64", 1.0, 50, "3' 3\" 3/8"},
        {"1 m, 1/16", 1.0, 51, "3' 3\" 3/8"},
        {"1 m, 1/1000", 1.0, 52, "3' 3.37\""},
        {"half inch", 0.0127, 52, "0.5\""},
        {"5 thousandths", 0.000127, 52, "0.005\""},
        {"50 thousandths", 0.00127, 52, "0.05\""},
        {"125 thousandths", 0.003175, 52, "0.125\""},
        {"negative rounding to zero", -0.0001, 51, "-0\""},
    });
}

TEST(UnitText, FeetAndInchesRoundingCarriesAndReduces)
{
    const double in = 0.0254;
    // A carry has to pass through both places: 11.9999 in is 191.998 sixteenths, which rounds to
    // 192, so 12 inches, so one foot with no inches left to write. Rounding the fraction after the
    // split would give 12" instead. Fractions are shown in lowest terms, and 3 1/64 in is only a
    // quarter of a sixteenth past 3, so that fraction disappears.
    ExpectTexts({
        {"11.9999 in carries to a foot, 1/16", in * 11.9999, 51, "1'"},
        {"11.9999 in carries to a foot, 1/64", in * 11.9999, 50, "1'"},
        {"11.9999 in carries to a foot, 1/1000", in * 11.9999, 52, "1'"},
        {"23.9999 in carries to two feet", in * 23.9999, 51, "2'"},
        {"0.9999 in carries to an inch", in * 0.9999, 52, "1\""},
        {"negative carry", -in * 11.9999, 51, "-1'"},
        {"half inch past a foot, 1/64", in * 12.5, 50, "1' 0\" 1/2"},
        {"half inch past a foot, 1/1000", in * 12.5, 52, "1' 0.5\""},
        {"48/64 reduces to 3/4", in * (5 + 48.0 / 64), 50, "5\" 3/4"},
        {"smallest sixty-fourth", in / 64, 50, "0\" 1/64"},
        {"largest sixty-fourth", in * 63 / 64, 50, "0\" 63/64"},
        {"2/16 reduces to 1/8", in * 2 / 16, 51, "0\" 1/8"},
        {"15/16 stays", in * 15 / 16, 51, "0\" 15/16"},
        {"sixteenths ignore a 1/64", in * (3 + 1.0 / 64), 51, "3\""},
    });
}

TEST(UnitText, NegativeZeroHasNoSign)
{
    // Negative zero compares equal to zero but keeps its sign bit, and printf would write it as
    // "-0". The sign must therefore come from a comparison with zero. A value truly below zero,
    // like -1e-7, still shows its sign after rounding to nothing.
    const double negativeZero = -0.0;
    ExpectTexts({
        {"1/64", negativeZero, 50, "0\""},
        {"1/16", negativeZero, 51, "0\""},
        {"1/1000", negativeZero, 52, "0\""},
        {"mm", negativeZero, 45, "0 mm"},
        {"no symbol", negativeZero, 24, "0 "},
        {"a tiny negative length keeps its sign", -1e-7, 52, "-0\""},
    });
    WheelText w;
    w.text.SetCustomUnitSymbol("px");
    EXPECT_EQ(w.text.CurrentValueText(negativeZero, ZELDlgControl::LengthMm, true), "0 px");
}

TEST(UnitText, UnitsWithoutSymbolEndWithOneBlank)
{
    // 24, 78 and 121 are units without symbol; 13, 14 and 44 are no units and read like
    // them; so do values outside the table, instead of reading past it.
    for (int unit : {24, 78, 121, 13, 14, 44, -1, 135, 100000, std::numeric_limits<int>::min()})
        EXPECT_EQ(Text(2.0, unit), "2 ") << unit;
    // The blank belongs to the format, not to the symbol: an empty symbol fills the %s and the
    // blank before it stays.
    EXPECT_EQ(Text(2.0, 44, "%.2f %s"), "2.00 ");
    // "%s" alone has no place for the number, so it is refused and the default format writes the
    // text, even for a unit outside the table.
    EXPECT_EQ(Text(2.0, 500, "%s"), "2 ");
}

TEST(UnitText, TableShape)
{
    // Called for its side effect only: the first text written fills the static tables, and the
    // pointers read below are valid from then on.
    Text(1.0, 43);
    char** symbols = ZELRbaScalarWheel::_unitSymb;
    // These are assertions that end the test, because the loop below would otherwise index null
    // pointers.
    ASSERT_NE(symbols, nullptr);
    ASSERT_NE(ZELRbaScalarWheel::_unitMultFactor, nullptr);
    ASSERT_NE(ZELRbaScalarWheel::_unitPlusFactor, nullptr);
    for (int u = 0; u < ZELRbaScalarWheel::UnitCount; ++u) {
        bool feetAndInches = u >= 50 && u <= 52;
        // A null symbol marks the three feet and inches units, whose marks are part of the
        // number's text. A unit without symbol, or an index that is no unit, holds an empty string
        // instead, so the two cases must not be mixed up.
        EXPECT_EQ(symbols[u] == nullptr, feetAndInches) << u;
        bool temperatureWithOffset = u == 96 || u == 97;
        EXPECT_EQ(ZELRbaScalarWheel::_unitPlusFactor[u] != 0.0, temperatureWithOffset) << u;
        // Indices that are no units need a positive factor as well, since a value shown with them
        // is still multiplied.
        EXPECT_GT(ZELRbaScalarWheel::_unitMultFactor[u], 0.0) << u;
    }
    EXPECT_STREQ(symbols[0], "dapoise");
    EXPECT_STREQ(symbols[13], "");
    EXPECT_STREQ(symbols[44], "");
    EXPECT_STREQ(symbols[45], "mm");
    EXPECT_STREQ(symbols[134], "lb/in2");
    // Filled once: later uses keep the same tables.
    Text(1.0, 45);
    // The addresses are compared, not the contents: a second fill into new memory would fail here
    // even with equal symbols.
    EXPECT_EQ(ZELRbaScalarWheel::_unitSymb, symbols);
}

TEST(UnitText, EveryUnitsValueTextReadsBackInTheSpinnersUnit)
{
    // One table: the text WriteStringValue gives the scalar wheel's field is read by the
    // spinner in the same unit as the value it was written from, within the five
    // significant digits of the default format (or the inch fraction of feet and inches).
    for (int u = 0; u < ZELRbaScalarWheel::UnitCount; ++u) {
        if (!ZELDlgControl::IsUnit(u))
            continue;
        // The values cover a fraction, a negative number and one with six digits, which the
        // default format has to round: 123456 m is written as 1.2346e+05.
        for (double v : {0.0125, 1.0, -2.5, 300.0, 123456.0}) {
            const std::string text = Text(v, u);
            SCOPED_TRACE(testing::Message() << "unit " << u << ", \"" << text << "\"");
            double read = 0.0;
            ASSERT_TRUE(ZELDlgUnitText::Read(text, u, read));
            // Five significant digits are off by at most 5e-5 of the shown number, and dividing by
            // the factor turns that into the base unit. The shown number matters for temperatures:
            // 1 K is shown as -272.15 Cdeg, so the error allowed is about 0.0136 K, not 0.00005 K.
            double tolerance = std::fabs(ZELDlgUnitTable::ToShown(v, u)) * 5e-5 / ZELDlgUnitTable::Find(u)->factor;
            // Rounding to a fraction is off by at most half of it, so sixty-fourths allow 1/128
            // in, sixteenths 1/32 in and thousandths 1/2000 in.
            if (u == ZELDlgControl::LengthFeetInch64)
                tolerance = 0.0254 / 128;
            else if (u == ZELDlgControl::LengthFeetInch16)
                tolerance = 0.0254 / 32;
            else if (u == ZELDlgControl::LengthFeetInch1000)
                tolerance = 0.0254 / 2000;
            EXPECT_NEAR(read, v, tolerance + 1e-12);
        }
    }
}

TEST(UnitText, FactorsAgreeWithIndependentConversions)
{
    Text(1.0, 43);
    const double* f = ZELRbaScalarWheel::_unitMultFactor;
    const double* o = ZELRbaScalarWheel::_unitPlusFactor;
    const double pi = std::acos(-1.0);
    // These lengths and the gallon are exact by definition in metres and cubic metres, so the
    // expected factors do not depend on the table being tested.
    const double in = 0.0254, ft = 0.3048, mile = 1609.344, gallon = 0.003785411784;
    // The table's pound and pound-force; every other row in those units must follow them.
    const double perPound = f[62], perPoundForce = f[32];
    // The tolerance is relative to the expected factor, and zero demands the exact double.
    struct Row { int unit; double expected; double tolerance; };
    // A factor turns a base value into the shown one, so a length in the unit's denominator
    // multiplies and one in its numerator divides. Miles per hour is 3600 / 1609.344, about 2.237,
    // while pounds per square inch is in * in * perPound.
    const Row rows[] = {
        {9, 1 / ft, 1e-12},        {10, 1 / in, 1e-12},          {12, 180 / pi, 1e-12},
        {15, 200 / pi, 1e-12},     {17, 1e6, 0},                 {19, 1 / (in * in), 1e-12},
        {20, 1 / (ft * ft), 1e-12}, {38, 1 / std::pow(in, 4), 1e-12}, {39, 1 / std::pow(ft, 4), 1e-12},
        {42, 1 / (ft * ft), 1e-12}, {45, 1000, 0},               {47, 0.001, 0},
        {48, 1 / in, 1e-12},       {49, 1 / ft, 1e-12},          {50, 1 / ft, 1e-12},
        {85, 3600 / mile, 1e-12},  {86, 3.6, 0},                 {87, 60 / ft, 1e-9},
        {88, 3600 / ft, 1e-9},     {101, 1 / 3600.0, 1e-12},     {109, 1 / std::pow(in, 3), 1e-12},
        {110, 1 / std::pow(ft, 3), 1e-12}, {114, 3600 / std::pow(ft, 3), 1e-12},
        {115, 60 / gallon, 1e-6},  {118, 60 / std::pow(ft, 3), 1e-12}, {125, 180 / pi, 1e-12},
        {129, 200 / pi, 1e-12},    {130, 1 / 1.8, 1e-12},
        // Pound rows against the international pound only loosely; against the table's
        // own pound exactly.
        {62, 1 / 0.45359237, 1e-6},
        {64, 3600 * perPound, 1e-12}, {66, 60 * perPound, 1e-11}, {22, std::pow(ft, 3) * perPound, 1e-12},
        {23, std::pow(in, 3) * perPound, 1e-12}, {54, ft * perPound, 1e-12}, {55, in * perPound, 1e-12},
        {134, in * in * perPound, 1e-12},
        {32, 1 / (0.45359237 * 9.80665), 1e-6},
        {5, ft * ft * perPoundForce, 1e-12}, {6, in * in * perPoundForce, 1e-12},
        {74, in * in * perPoundForce, 1e-12}, {92, in * in * perPoundForce, 1e-12},
        {30, perPoundForce / ft, 1e-12}, {57, ft * perPoundForce, 1e-12}, {58, in * perPoundForce, 1e-12},
        {104, ft * perPoundForce, 1e-12}, {105, in * perPoundForce, 1e-12},
        {70, perPoundForce / in, 1e-12}, {77, perPoundForce / in, 1e-12},
        {123, std::pow(in, 3) * perPoundForce, 1e-12},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(f[r.unit], r.expected, std::fabs(r.expected) * r.tolerance) << "unit " << r.unit;
    // Celsius and Fahrenheit: the freezing and boiling points of water.
    EXPECT_NEAR((273.15 + o[96]) * f[96], 0.0, 1e-12);
    // The offset is added before the factor is applied. Two fixed points are needed to pin down
    // both: with a factor of 1.8 the offset is about -255.372, so 273.15 gives 17.778 * 1.8 = 32
    // and 373.15 gives 117.778 * 1.8 = 212.
    EXPECT_NEAR((273.15 + o[97]) * f[97], 32.0, 1e-12);
    EXPECT_NEAR((373.15 + o[97]) * f[97], 212.0, 1e-12);
}

TEST(UnitText, CustomSymbolReplacesTheTableUntilAUnitIsSet)
{
    WheelText w;
    EXPECT_STREQ(w.text.GetFormat(), "%.5g %s");
    // Without the unit-text style and without a custom symbol there is no text.
    EXPECT_EQ(w.text.CurrentValueText(3.0, ZELDlgControl::LengthMm, false), "");
    EXPECT_EQ(w.text.CurrentValueText(3.0, ZELDlgControl::LengthMm, true), "3000 mm");

    w.text.SetCustomUnitSymbol("px");
    // Unconverted, whatever the unit and the style.
    EXPECT_EQ(w.text.CurrentValueText(3.0, ZELDlgControl::LengthMm, true), "3 px");
    // A custom symbol is enough to produce a text even with the style off, and the temperature's
    // offset is not applied.
    EXPECT_EQ(w.text.CurrentValueText(3.0, ZELDlgControl::TemperatureCdeg, false), "3 px");
    // The custom symbol also takes precedence over the feet and inches path, which would write 9'
    // 10" 7/64 here.
    EXPECT_EQ(w.text.CurrentValueText(3.0, ZELDlgControl::LengthFeetInch64, true), "3 px");

    // Setting a unit empties the custom symbol, so conversion and the style flag count again in
    // the texts below.
    w.text.SetUnit(ZELDlgControl::LengthMm);
    EXPECT_TRUE(w.symbol.IsEmpty());
    EXPECT_EQ(w.text.CurrentValueText(3.0, ZELDlgControl::LengthMm, true), "3000 mm");
    EXPECT_EQ(w.text.CurrentValueText(3.0, ZELDlgControl::LengthMm, false), "");
}

TEST(UnitText, PrecisionRebuildsTheFormatOnlyInRangeAndWithTheStyle)
{
    WheelText w;
    for (int p = 1; p <= 15; ++p) {
        ASSERT_TRUE(w.text.SetPrecision(p, true)) << p;
        EXPECT_EQ(std::string(w.text.GetFormat()), "%." + std::to_string(p) + "g %s");
    }
    struct Row { int precision; const char* text; };
    for (const Row& r : {Row{1, "3 rad"}, Row{3, "3.14 rad"}, Row{15, "3.14159265358979 rad"}}) {
        w.text.SetPrecision(r.precision, true);
        EXPECT_EQ(w.text.CurrentValueText(std::acos(-1.0), ZELDlgControl::AngleRad, true), r.text);
    }

    // Starts from a known format, so the loop can show that a refused precision leaves it
    // untouched.
    w.text.SetPrecision(3, true);
    for (int p : {0, -1, 16, 100, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        EXPECT_FALSE(w.text.SetPrecision(p, true)) << p;
        EXPECT_STREQ(w.text.GetFormat(), "%.3g %s") << p;
    }
    // 7 is within the range, so only the missing style can be the reason for this refusal.
    EXPECT_FALSE(w.text.SetPrecision(7, false));
    EXPECT_STREQ(w.text.GetFormat(), "%.3g %s");

    // The custom symbol's text uses the same format.
    w.text.SetCustomUnitSymbol("u");
    EXPECT_EQ(w.text.CurrentValueText(2.0 / 3.0, ZELDlgControl::AngleRad, false), "0.667 u");
}

TEST(UnitText, CallerFormatsAreCheckedAndTextsStayInTheBuffer)
{
    struct Row { const char* format; std::string text; };
    const std::string fallback = "1000 mm";
    const std::string longLiteral(100, 'x');
    // The row below keeps only a pointer to these characters, so the string has to live as long as
    // the rows.
    const std::string longFormat = longLiteral + "%g %s";
    // An accepted format has one floating-point conversion followed by one %s, with widths and
    // precisions of at most two digits and no star or length modifier; %% is allowed. Anything
    // else could make printf read arguments that were not passed, or read them as the wrong type.
    // In the long row, "1000." takes 5 bytes, so 58 of the 99 zeros fit into 63.
    const Row rows[] = {
        // Refused: the default format is used instead.
        {nullptr, fallback}, {"", fallback}, {"%s", fallback}, {"%n", fallback},
        {"%f %f", fallback}, {"%s %f", fallback}, {"%d %s", fallback}, {"%.2f", fallback},
        {"%.5g %s %s", fallback}, {"%.5g %s%n", fallback}, {"%999g %s", fallback},
        {"%.100f %s", fallback}, {"%*g %s", fallback}, {"%.*g %s", fallback}, {"%Lg %s", fallback},
        {"%.2lf %s", fallback}, {"%.2f %0s", fallback}, {"%.2f %#s", fallback}, {"%.2f %ls", fallback},
        {"%.2f %123s", fallback}, {"%", fallback}, {"%.5g %s%", fallback}, {"%a %s", fallback},
        // Accepted.
        {"%.2f %s", "1000.00 mm"},
        {"[%g|%-4s]", "[1000|mm  ]"},
        {"%.5g %.1s", "1000 m"},
        {"100%% %g %s", "100% 1000 mm"},
        // Accepted, and cut at 63 bytes.
        {"%99.99f %s", "1000." + std::string(58, '0')},
        {longFormat.c_str(), longLiteral.substr(0, 63)},
    };
    for (const Row& r : rows) {
        std::string text = Text(1.0, 45, r.format);
        EXPECT_EQ(text, r.text) << (r.format ? r.format : "(null)");
        EXPECT_LE(text.size(), 63u);
    }
}

TEST(UnitText, LongCustomSymbolsAreCutAtWholeCharacters)
{
    struct Row { std::string symbol; std::string text; };
    std::string micro, euro, face;
    for (int i = 0; i < 100; ++i) {
        micro += "\xC2\xB5";
        euro += "\xE2\x82\xAC";
        face += "\xF0\x9F\x98\x80"; // beyond U+FFFF
    }
    // The text holds 63 bytes and "3 " takes two, leaving 61 for the symbol. Only whole characters
    // are kept: after "x" there is room for 60 bytes, exactly 15 four-byte characters, but after
    // "xx" only 59 are left, so 14 characters or 56 bytes fit.
    const Row rows[] = {
        {std::string(200, 'a'), "3 " + std::string(61, 'a')},
        {micro, "3 " + micro.substr(0, 60)}, // 30 two-byte characters; a 31st would split
        {euro, "3 " + euro.substr(0, 60)},   // 20 three-byte characters
        {face, "3 " + face.substr(0, 60)},   // 15 four-byte characters
        {"x" + face, "3 x" + face.substr(0, 60)},
        {"xx" + face, "3 xx" + face.substr(0, 56)},
        {"xxx" + face, "3 xxx" + face.substr(0, 56)},
    };
    for (const Row& r : rows) {
        WheelText w;
        // The highest precision still writes 3 as a single digit, since %g drops trailing zeros,
        // so the number's share of the buffer stays the same.
        w.text.SetPrecision(15, true);
        w.text.SetCustomUnitSymbol(ZELString(r.symbol));
        EXPECT_EQ(w.text.CurrentValueText(3.0, ZELDlgControl::LengthMm, true), r.text);
    }
}

TEST(UnitText, HugeAndNonFiniteValues)
{
    const double in = 0.0254;
    const double inf = std::numeric_limits<double>::infinity();
    // Feet and inches are counted in whole inches up to 2147483647; beyond that, and for values
    // that are not finite, the text is plain inches to five digits. Just below, 2147483646.5 in is
    // 178956970 feet and 6.5 in. The largest double in km needs all its digits too: rounded to
    // 1.7977e+305 km it would read back as more metres than a double can hold.
    ExpectTexts({
        {"beyond the inch counter", 1e10, 50, "3.937e+11\""},
        {"negative beyond the inch counter", -1e10, 51, "-3.937e+11\""},
        {"just above the counter", 2147483647.0 * 1.0001 * in, 52, "2.1477e+09\""},
        {"just below the counter", 2147483646.5 * in, 51, "178956970' 6\" 1/2"},
        {"infinity", inf, 52, "inf\""},
        {"negative infinity", -inf, 50, "-inf\""},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), 50, "nan\""},
        // Beyond every double in the unit: written in the base unit, which reads back.
        {"overflow on conversion", 1e300, 36, "1e+300 m4"},
        {"huge length in mm", 1e306, 45, "1e+306 m"},
        {"huge length in feet and inches", -1e307, 50, "-1e+307 m"},
        // "1.7977e+308" passes the largest double: all the digits instead.
        {"huge temperature in Fdeg", std::numeric_limits<double>::max(), 97, "1.7976931348623157e+308 Kdeg"},
        {"largest double in m", std::numeric_limits<double>::max(), 43, "1.7976931348623157e+308 m"},
        {"largest double in km", std::numeric_limits<double>::max(), 47, "1.7976931348623156e+305 km"},
        {"negative largest double in lb", -std::numeric_limits<double>::max(), 62, "-1.7976931348623157e+308 kg"},
    });
}

// Whatever the precision, the text of a value at the top of the double range reads back in
// its field, close to the value: nothing is shown that the field would refuse as typed.
TEST(UnitText, TheTopOfTheDoubleRangeReadsBackInEveryUnit)
{
    const double max = std::numeric_limits<double>::max();
    for (int u = 0; u < ZELDlgUnitTable::Count; ++u) {
        // Each value sits near a limit. Just under the maximum, five digits round up to
        // 1.7977e+308, which is no double; 0.9999 of it survives five digits but becomes 2e+308
        // with one. The values near a thousandth of the maximum reach the same limits once a
        // factor of 1000 is applied.
        for (double v : {max, -max, max * (1 - 1e-6), max * 0.9999, max * 1e-3, max * 0.99e-3}) {
            for (int precision : {1, 5, 15}) {
                WheelText w;
                w.text.SetPrecision(precision, true);
                const auto unit = static_cast<ZELDlgControl::ZELDlgUnit>(u);
                // A ratio has no base unit to fall back to: the spinner refuses such values.
                if (ZELDlgUnitText::WrittenForm(v, u, w.format).unit < 0)
                    continue;
                const std::string text = w.text.CurrentValueText(v, unit, true);
                double read = 0.0;
                ASSERT_TRUE(ZELDlgUnitText::Read(text, u, read))
                    << "unit " << u << ", value " << v << ", precision " << precision << ": " << text;
                // Huge lengths in feet and inches are inches to five digits, whatever the precision.
                const int digits = ZELDlgUnitTable::IsFeetAndInches(u) ? 5 : precision;
                // Rounding to n significant digits is off by at most half of 10^(1 - n) of the
                // value, so this bound leaves a factor of two: 1e-4 of the value for five digits,
                // and the whole value for one.
                EXPECT_NEAR(read, v, std::fabs(v) * std::pow(10.0, 1 - digits)) << text;
            }
        }
    }
}
