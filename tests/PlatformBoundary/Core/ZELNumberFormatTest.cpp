// Caller formats reach the C formatter only when they are safe.
#include "ZELNumberFormat.h"
#include "ZELUnicodeString.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

TEST(NumberFormat, SafeAndUnsafeFormats)
{
    struct Row { const char* format; bool floating; bool integer; };
    const Row rows[] = {
        {"%g", true, false},       {"%.2f", true, false},   {"%-8.3e mm", true, false},
        {"%d", false, true},       {"%ld", false, true},    {"100%% %5.1f", true, false},
        {"%s", false, false},      {"%n", false, false},    {"%f %f", false, false},
        {"no conversion", false, false}, {"%999f", false, false}, {"%.123f", false, false},
        {"%", false, false},       {"%*d", false, false},   {"%lf", false, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ZELNumberFormat::IsSafe(r.format, ZELNumberFormat::Kind::Floating), r.floating) << r.format;
        EXPECT_EQ(ZELNumberFormat::IsSafe(r.format, ZELNumberFormat::Kind::Integer), r.integer) << r.format;
    }
    EXPECT_FALSE(ZELNumberFormat::IsSafe(nullptr, ZELNumberFormat::Kind::Floating));
}

TEST(NumberFormat, BuildFromNumFallsBackOnUnsafeFormats)
{
    ZELUnicodeString s;
    s.BuildFromNum(0.375, "%.2f");
    EXPECT_EQ(s, "0.38");
    s.BuildFromNum(0.375, "%s%s%n");
    EXPECT_EQ(s, "0.375");
    s.BuildFromNum(42, "%d items");
    EXPECT_EQ(s, "42 items");
    s.BuildFromNum(42, "%5d");
    EXPECT_EQ(s, "   42");
}

TEST(NumberFormat, ExponentFormOfAFixedFormat)
{
    struct Row { const char* format; const char* exponent; };
    const Row rows[] = {
        {"%.2f", "%.2e"}, {"%+08.3F mm", "%+08.3E mm"}, {"100%% %5.1f", "100%% %5.1e"},
        {"%g", ""},       {"%.1e", ""},                 {"%s", ""},
        {"%f %f", ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ZELNumberFormat::ExponentForm(r.format), r.exponent) << r.format;
    EXPECT_EQ(ZELNumberFormat::ExponentForm(nullptr), "");
}

TEST(NumberFormat, GeneralFormWithFewerDigits)
{
    struct Row { const char* format; int digits; const char* twoDigits; };
    const Row rows[] = {
        {"%g", 6, "%.2g"},          {"%.9G mm", 9, "%.2G mm"}, {"%+010.3g", 3, "%+010.2g"},
        {"100%% %#.0g", 1, "100%% %#.2g"}, {"%.2f", 0, ""},  {"%.1e", 0, ""},
        {"%g %g", 0, ""},           {"%d", 0, ""},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ZELNumberFormat::GeneralDigits(r.format), r.digits) << r.format;
        EXPECT_EQ(ZELNumberFormat::GeneralForm(r.format, 2), r.twoDigits) << r.format;
    }
    EXPECT_EQ(ZELNumberFormat::GeneralDigits(nullptr), 0);
    EXPECT_EQ(ZELNumberFormat::GeneralForm("%g", 0), "");
    EXPECT_EQ(ZELNumberFormat::GeneralForm("%g", 100), "");
    EXPECT_EQ(ZELNumberFormat::Format(987654321.0, ZELNumberFormat::GeneralForm("%g mm", 1).c_str()), "1e+09 mm");
}

// A program (or Qt, from the environment) may set a locale that writes a decimal comma:
// the numbers are read back with a point, so they are always written with one.
TEST(NumberFormat, WritesADecimalPointWhateverTheProcessLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    bool commaLocale = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE", "fr_FR"})
        if (std::setlocale(LC_NUMERIC, name)) {
            commaLocale = true;
            break;
        }
    if (!commaLocale)
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    const std::string fixed = ZELNumberFormat::Format(1.5, "%.2f");
    const std::string exponent = ZELNumberFormat::Format(3.4e38, ZELNumberFormat::ExponentForm("%.2f mm").c_str());
    const std::string fallback = ZELNumberFormat::Format(0.25, "%n");
    char buffer[32];
    ZELNumberFormat::Format(buffer, sizeof buffer, 2.5, "mm", "%.1f %s");
    const std::string withText = buffer;
    ZELUnicodeString built;
    built.BuildFromNum(0.375, "%.3f");
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(fixed, "1.50");
    EXPECT_EQ(exponent, "3.40e+38 mm");
    EXPECT_EQ(fallback, "0.25");
    EXPECT_EQ(withText, "2.5 mm");
    EXPECT_EQ(built, "0.375");
}
