// Trace formats are checked conversion by conversion against the arguments they get.
#include "ZELTraceFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

TEST(TraceFormat, WellFormedCallsMatchTheCFormatter)
{
    // The lines the property-bound controls write, with the arguments they pass.
    EXPECT_EQ(ZELTraceFormat::Format("Step is %.3f", 0.1), "Step is 0.100");
    // %.f rounds to a whole number, and an exact half goes to the even neighbour: 2.5 gives 2 and
    // 3.5 gives 4.
    EXPECT_EQ(ZELTraceFormat::Format("'%s' updated from %.f to %.f", "Value", 2.5, 3.5), "'Value' updated from 2 to 4");
    // In C, a zero value with precision zero prints no digits, so "%.d" with 0 leaves just the two
    // blanks around it.
    EXPECT_EQ(ZELTraceFormat::Format("Integral Single Step %.3f -> %.d { in = ( %.3f, %.3f ), out = ( %d, %d ) }",
                                     0.01, 0, 0.0, 1.0, 0, 10000),
              "Integral Single Step 0.010 ->  { in = ( 0.000, 1.000 ), out = ( 0, 10000 ) }");
    EXPECT_EQ(ZELTraceFormat::Format("%s key not found into catalog %s { default = %d }", "RatioDecimalPrecision",
                                     "ZELRbaUIScalarRatio", 2),
              "RatioDecimalPrecision key not found into catalog ZELRbaUIScalarRatio { default = 2 }");

    struct Row { const char* format; std::string got; std::string expected; };
    char expected[64];
    // The C library supplies the expected text for this row. Rows such as an int64 through %d are
    // written out by hand, because snprintf would have undefined behaviour with them.
    std::snprintf(expected, sizeof expected, "[%-6d|%+.2e|%#o|%5.1s|%c|%%]", 42, 1234.5, 8u, "abc", 'z');
    // A negative star width means left-aligned, so -4 pads "7" to "7   ". The argument's own type
    // decides how a number is read, so 64-bit values come out whole through a plain %d.
    const Row rows[] = {
        {"widths and flags", ZELTraceFormat::Format("[%-6d|%+.2e|%#o|%5.1s|%c|%%]", 42, 1234.5, 8u, "abc", 'z'), expected},
        {"star width and precision", ZELTraceFormat::Format("[%*.*f]", 8, 2, 3.14159), "[    3.14]"},
        {"negative star width", ZELTraceFormat::Format("[%*d]", -4, 7), "[7   ]"},
        {"negative int through %x", ZELTraceFormat::Format("%x", -1), "ffffffff"},
        {"int64 through %d", ZELTraceFormat::Format("%d", INT64_MIN), "-9223372036854775808"},
        {"uint64 through %d", ZELTraceFormat::Format("%d", UINT64_MAX), "18446744073709551615"},
        {"no conversion", ZELTraceFormat::Format("plain 100%%"), "plain 100%"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.got, r.expected) << r.format;
}

TEST(TraceFormat, PointerThroughHexIsWrittenInFull)
{
    // A pointer above 4 GiB: the old "%x" showed only its lower half.
    const auto address = std::uintptr_t{0x7f12345678ab};
    // The address is only printed and never followed, so nothing has to live there.
    const void* pointer = reinterpret_cast<const void*>(address);
    EXPECT_EQ(ZELTraceFormat::Format("'%s' updated from %x to %x", "Magnitude", static_cast<const void*>(nullptr), pointer),
              "'Magnitude' updated from 0 to 7f12345678ab");
    EXPECT_EQ(ZELTraceFormat::Format("%X", pointer), "7F12345678AB");
    EXPECT_EQ(ZELTraceFormat::Format("%p", pointer), "0x7f12345678ab");
    int object = 0;
    // A 64-bit address needs at most 16 hex digits and the terminator, so 32 characters are
    // enough.
    char text[32];
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(&object)));
    EXPECT_EQ(ZELTraceFormat::Format("%x", &object), text);
}

TEST(TraceFormat, FormatsNeverReadWhatIsNotThere)
{
    struct Row { const char* name; std::string got; std::string expected; };
    // A typed variable, so that Format receives a null const char* and not a nullptr_t.
    const char* nullText = nullptr;
    // A conversion without an argument stays in the text, and one that does not fit its argument
    // prints the value by its real type. %n uses up its argument, so "a%nb%d" with 5 and 6 gives
    // "ab6", while the unknown %y uses none and leaves 4 for %d. Length modifiers do not narrow:
    // 300 through %hhd stays 300, where C would usually print 44.
    const Row rows[] = {
        {"missing arguments stay as text", ZELTraceFormat::Format("%s is %d and %.3f", "x"), "x is %d and %.3f"},
        {"missing star argument", ZELTraceFormat::Format("[%*d]"), "[%*d]"},
        {"extra arguments are ignored", ZELTraceFormat::Format("%d", 1, 2, 3), "1"},
        {"%n writes nothing and skips its argument", ZELTraceFormat::Format("a%nb%d", 5, 6), "ab6"},
        {"text given to %d", ZELTraceFormat::Format("%d", "seven"), "seven"},
        {"double given to %d", ZELTraceFormat::Format("%d", 2.5), "2.500000"},
        {"int given to %f", ZELTraceFormat::Format("%.1f", 3), "3.0"},
        {"number given to %s", ZELTraceFormat::Format("%s|%s", 12, 0.5), "12|0.5"},
        {"null text", ZELTraceFormat::Format("[%s]", nullText), "[(null)]"},
        {"lone percent at the end", ZELTraceFormat::Format("100%"), "100%"},
        {"unknown conversion kept", ZELTraceFormat::Format("%y %d", 4), "%y 4"},
        {"length modifiers ignored", ZELTraceFormat::Format("%lld %hhd %zu", 1, 300, 7u), "1 300 7"},
        {"null format", ZELTraceFormat::Format(nullptr, 1), ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.got, r.expected) << r.name;
}

TEST(TraceFormat, HugeWidthsAreCapped)
{
    // Tests both ways to ask for a huge field, a width and a precision, with the bar marking where
    // the first field ends.
    const std::string wide = ZELTraceFormat::Format("%999999999d|%.999999999f", 1, 1.0);
    // The first field is padded to exactly MaxField characters, so the bar stands at that index.
    EXPECT_EQ(wide.find('|'), std::size_t(ZELTraceFormat::MaxField));
    // The 8 spare characters leave room for the bar and for the "1." in front of the capped
    // decimals.
    EXPECT_LT(wide.size(), std::size_t(2 * ZELTraceFormat::MaxField + 8));
}
