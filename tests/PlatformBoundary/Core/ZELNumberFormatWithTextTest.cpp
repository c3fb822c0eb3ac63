// A number followed by a text: caller formats checked, and cut texts never split a
// UTF-8 character.
#include "ZELNumberFormat.h"

#include <gtest/gtest.h>

#include <string>

TEST(NumberFormatWithText, SafeAndUnsafeFormats)
{
    struct Row { const char* format; bool safe; };
    const Row rows[] = {
        {"%g %s", true},        {"%.5g %s", true},     {"%-8.3e|%-10.2s", true}, {"%% %f%s %%", true},
        {"%s %g", false},       {"%g", false},         {"%s", false},            {"%g %s %s", false},
        {"%g %d", false},       {"%g %0s", false},     {"%g %ls", false},        {"%g %*s", false},
        {"%g %100s", false},    {"%g %s%n", false},    {"%g %s%", false},        {"", false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ZELNumberFormat::IsSafeWithText(r.format), r.safe) << r.format;
    EXPECT_FALSE(ZELNumberFormat::IsSafeWithText(nullptr));
}

TEST(NumberFormatWithText, WritesIntoTheBufferAndCutsAtWholeCharacters)
{
    char buffer[8];
    EXPECT_EQ(ZELNumberFormat::Format(buffer, sizeof buffer, 2.5, "mm", "%g %s"), 6u);
    EXPECT_STREQ(buffer, "2.5 mm");
    EXPECT_EQ(ZELNumberFormat::Format(buffer, sizeof buffer, 2.5, nullptr, "%n%s"), 4u);
    EXPECT_STREQ(buffer, "2.5 ");

    struct Row { const char* text; const char* kept; };
    const Row rows[] = {
        {"abcdefgh", "1 abcde"},                  // plain bytes: 7 kept
        {"ab\xC2\xB5\xC2\xB5", "1 ab\xC2\xB5"},   // the second two-byte character would split
        {"abcd\xE2\x82\xAC", "1 abcd"},           // a three-byte character after 6 bytes
        {"\xF0\x9F\x98\x80xyz", "1 \xF0\x9F\x98\x80x"},
    };
    for (const Row& r : rows) {
        std::size_t n = ZELNumberFormat::Format(buffer, sizeof buffer, 1.0, r.text, "%g %s");
        EXPECT_STREQ(buffer, r.kept) << r.text;
        EXPECT_EQ(n, std::string(r.kept).size());
    }
    EXPECT_EQ(ZELNumberFormat::Format(buffer, 1, 1.0, "mm", "%g %s"), 0u);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(ZELNumberFormat::Format(nullptr, 0, 1.0, "mm", "%g %s"), 0u);
}
