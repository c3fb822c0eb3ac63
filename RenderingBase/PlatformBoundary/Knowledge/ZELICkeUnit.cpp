/*
 * Writes a value as fixed-point text, handling non-finite values first and dropping the sign of a
 * zero result.
 */
#include "ZELICkeUnit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

ZEL_IMPLEMENT_META_CLASS(ZELICkeUnit, ZELBaseUnknown)

ZELUnicodeString ZELICkeUnit::Format(double value, int decimals) const
{
    if (std::isnan(value))
        return ZELUnicodeString("nan");
    if (std::isinf(value))
        return ZELUnicodeString(value > 0 ? "inf" : "-inf");
    // The clamp also bounds the length: sign, 309 digits, point and 15 decimals make 326
    // characters, within the buffer.
    decimals = std::clamp(decimals, 0, MaxDecimals);
    // The largest double written in fixed notation has 309 digits before the point.
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error != std::errc())
        return ZELUnicodeString("nan");
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    // With 2 decimals, -0.004 is written "-0.00" and loses its sign; "-0.01" contains a 1 and
    // keeps it.
    if (!text.empty() && text.front() == '-' && text.find_first_not_of("-0.") == std::string_view::npos)
        text.remove_prefix(1);
    return ZELUnicodeString(std::string(text));
}
