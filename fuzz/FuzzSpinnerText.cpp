// The spinner's typed text: any bytes as the text a user commits. A text is either refused
// or read as the number it starts with, followed only by blanks and a unit that starts as
// a unit does; the number read must be the one the C library reads from the same text.
//
// Input: the whole text (a NUL in it is a character like any other).
#include "FuzzSupport.h"

#include "ZELDlgSpinner.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool IsUnitStart(unsigned char c)
{
    return std::isalpha(c) || c >= 0x80 || c == '%' || c == '\'' || c == '"';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(ZELFuzz::Bytes(data, size));
    double value = 12345.0;
    if (!ZELDlgSpinner::ParseUserText(text, value)) {
        ZEL_FUZZ_CHECK(value == 12345.0, "a refused text leaves the value alone");
        return 0;
    }
    ZEL_FUZZ_CHECK(std::isfinite(value), "an accepted number is finite");

    // The C library, in the C locale, reads the same number and stops at the same place.
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    const char* begin = text.c_str() + start;
    char* end = nullptr;
    const double reference = std::strtod(begin, &end);
    ZEL_FUZZ_CHECK(end != begin, "an accepted text starts with a number");
    ZEL_FUZZ_CHECK(reference == value, "the number the C library reads");

    std::size_t rest = static_cast<std::size_t>(end - text.c_str());
    const std::size_t afterNumber = rest;
    while (rest < text.size() && (text[rest] == ' ' || text[rest] == '\t'))
        ++rest;
    if (rest < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[rest]);
        ZEL_FUZZ_CHECK(IsUnitStart(c), "what follows the number starts a unit");
        ZEL_FUZZ_CHECK(rest > afterNumber || !std::strchr("eExX", c), "no unit glued as an exponent or hexadecimal");
    }
    return 0;
}
