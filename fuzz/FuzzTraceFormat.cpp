// The checked trace formatter: any format text against fixed argument lists of every kind
// the formatter captures. Whatever the format, no conversion may read past the arguments,
// misread one, execute %n, or make a line longer than the format and the field cap allow.
//
// Input: the format text (up to its first NUL, as a C string would be).
#include "FuzzSupport.h"

#include "ZELTraceFormat.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

enum class Colour : unsigned char { Red = 1, Blue = 200 };

// The longest text one conversion can give: a double written with %f and the largest
// precision (309 digits, a point and MaxField decimals, a sign), or a text argument.
constexpr std::size_t LongestText = 300;
constexpr std::size_t ConversionBound = 330 + ZELTraceFormat::MaxField + LongestText;

void Check(const std::string& format, const std::string& out)
{
    std::size_t percents = 0;
    for (char c : format)
        percents += c == '%';
    ZEL_FUZZ_CHECK(out.size() <= format.size() + percents * ConversionBound, "the line is bounded");
    // A NUL inside the line would cut it when it is written to a C interface.
    ZEL_FUZZ_CHECK(out.find('\0') == std::string::npos, "no NUL in the line");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string format = ZELFuzz::CString(ZELFuzz::Bytes(data, size));
    const char* f = format.c_str();

    Check(format, ZELTraceFormat::Format(f));
    Check(format, ZELTraceFormat::Format(nullptr, nullptr, 0));

    static const std::string longText(LongestText, 'x');
    static const std::string utf8 = "\xC2\xB5m \xE2\x82\xAC";
    int local = 7;
    const char* nullText = nullptr;
    Check(format, ZELTraceFormat::Format(f, -42, 42u, std::numeric_limits<long long>::min(),
                                         std::numeric_limits<unsigned long long>::max(), 3.5, -0.0,
                                         std::numeric_limits<double>::quiet_NaN(),
                                         -std::numeric_limits<double>::infinity(), 1e308, 1e-308, 2.5f, "text",
                                         nullText, longText, std::string_view(utf8), &local, nullptr, 'c',
                                         static_cast<signed char>(-1), static_cast<short>(-300), true,
                                         std::size_t{SIZE_MAX}, Colour::Blue, static_cast<long double>(1e300)));
    // Widths and precisions taken from the arguments ("*"): huge, negative and the extremes.
    Check(format, ZELTraceFormat::Format(f, INT_MAX, INT_MIN, std::numeric_limits<long long>::min(),
                                         std::numeric_limits<unsigned long long>::max(), -1, 0, 300, 1e308,
                                         "text", &local));
    return 0;
}
