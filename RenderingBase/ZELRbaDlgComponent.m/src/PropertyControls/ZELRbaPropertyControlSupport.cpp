/*
 * Turns doubles into ints and the start of a text into numbers, with a defined outcome for input
 * that a plain cast or parse would leave undefined. Both text readers share one helper that strips
 * white space and the sign, pass the unsigned rest to std::from_chars, and put the sign back
 * afterwards. They write their output argument only on success, so a caller's default survives a
 * failed read.
 */
#include "ZELRbaPropertyControlSupport.h"

#include "ZELVidStyleBuilder.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>

namespace {

// The property-bound controls take their look from the style layer: installed here so
// that it is loaded with the library, whoever links what.
[[maybe_unused]] const bool kStyleLayer = (ZELVidStyleBuilder::Install(), true);

// std::from_chars accepts neither leading white space nor a '+', so both go here. A '-' is taken
// off as well and only reported, so the caller must negate the result itself.
std::string_view AfterSpaceAndPlus(std::string_view text, bool& negative)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    return text;
}

} // namespace

int ZELRbaTruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    // Compared before the cast, because casting a double outside the int range is undefined
    // behaviour.
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

const char* ZELRbaNotFiniteReason(double value)
{
    return std::isnan(value) ? "not a number" : "not a finite number";
}

bool ZELRbaReadLeadingDouble(std::string_view text, double& value)
{
    bool negative = false;
    const std::string_view rest = AfterSpaceAndPlus(text, negative);
    // A second sign is not a number ("+-1").
    if (rest.empty() || rest.front() == '+' || rest.front() == '-')
        return false;
    double d = 0.0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), d, std::chars_format::general);
    if (end == rest.data() || error != std::errc())
        return false;
    value = negative ? -d : d;
    return true;
}

bool ZELRbaReadLeadingInt(std::string_view text, int& value)
{
    bool negative = false;
    const std::string_view rest = AfterSpaceAndPlus(text, negative);
    if (rest.empty() || rest.front() < '0' || rest.front() > '9')
        return false;
    long long n = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    if (end == rest.data() || error != std::errc())
        return false;
    // The text began with a digit, so n is not negative here and negating it cannot overflow. The
    // range is checked after the sign is applied, which lets "-2147483648" through while
    // "2147483648" is refused.
    if (negative)
        n = -n;
    if (n < INT_MIN || n > INT_MAX)
        return false;
    value = static_cast<int>(n);
    return true;
}
