// Checked number formats: any format text is either refused (and the fallback used) or
// safe to hand to the C formatter with one number (and one text). Each result must be
// what that format writes, whole, and a text cut to a buffer must not end inside a
// UTF-8 character.
//
// Input: a first line with the value (read with strtod: "1e308", "nan", "-0", "0x1p-1074"),
// then the format text (up to its first NUL).
#include "FuzzSupport.h"

#include "ZELNumberFormat.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// What the C formatter writes, without any limit: the reference for a format found safe.
template <typename... Args>
std::string Reference(const char* format, Args... args)
{
    const int n = std::snprintf(nullptr, 0, format, args...);
    if (n < 0)
        return {};
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), format, args...);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

long ToLong(double v)
{
    if (!(v == v))
        return 0;
    if (v >= static_cast<double>(LONG_MAX))
        return LONG_MAX;
    if (v <= static_cast<double>(LONG_MIN))
        return LONG_MIN;
    return static_cast<long>(v);
}

// "%ld" for the integer conversion a safe Integer format holds, as Format(long) uses it.
std::string WithLong(const std::string& format)
{
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        out += format[i];
        if (format[i] != '%')
            continue;
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += format[++i];
            continue;
        }
        while (++i < format.size() && !std::strchr("dil", format[i]))
            out += format[i];
        if (i < format.size() && format[i] == 'l')
            ++i;
        out += 'l';
        if (i < format.size())
            out += format[i];
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input = ZELFuzz::Bytes(data, size);
    const std::string valueText = ZELFuzz::CString(ZELFuzz::TakeLine(input));
    const std::string format = ZELFuzz::CString(input);
    const double value = std::strtod(valueText.c_str(), nullptr);
    const long whole = ToLong(value);
    const char* f = format.c_str();

    const bool floating = ZELNumberFormat::IsSafe(f, ZELNumberFormat::Kind::Floating);
    const bool integer = ZELNumberFormat::IsSafe(f, ZELNumberFormat::Kind::Integer);
    const bool withText = ZELNumberFormat::IsSafeWithText(f);
    ZEL_FUZZ_CHECK(!(floating && integer) && !(floating && withText) && !(integer && withText),
                   "a format is safe for one use at most");
    ZEL_FUZZ_CHECK(!ZELNumberFormat::IsSafe(nullptr, ZELNumberFormat::Kind::Floating), "null is not safe");

    const std::string asDouble = ZELNumberFormat::Format(value, f);
    ZEL_FUZZ_CHECK(asDouble == Reference(floating ? f : "%g", value), "the number as the format writes it");
    const std::string asLong = ZELNumberFormat::Format(whole, f);
    ZEL_FUZZ_CHECK(asLong == Reference(integer ? WithLong(format).c_str() : "%ld", whole), "the integer as written");

    static const char* const texts[] = {"", "mm", "\xC2\xB5m\xC2\xB2", "\xE2\x82\xAC/m\xC2\xB3", "\xF0\x9F\x93\x8F",
                                        nullptr};
    for (const char* text : texts) {
        const std::string reference = Reference(withText ? f : "%g %s", value, text ? text : "");
        for (std::size_t room : {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{16}, std::size_t{64},
                                 std::size_t{600}}) {
            char buffer[600];
            std::memset(buffer, 'Z', sizeof buffer);
            const std::size_t n = ZELNumberFormat::Format(buffer, room, value, text, f);
            ZEL_FUZZ_CHECK(n < room && buffer[n] == '\0' && std::strlen(buffer) == n, "terminated, length returned");
            ZEL_FUZZ_CHECK(room == sizeof buffer || buffer[room] == 'Z', "nothing written past the room given");
            ZEL_FUZZ_CHECK(reference.compare(0, n, buffer, n) == 0, "a prefix of what the format writes");
            ZEL_FUZZ_CHECK(n == reference.size() || n + 4 >= room, "cut only for want of room");
            if (ZELFuzz::IsValidUtf8(reference))
                ZEL_FUZZ_CHECK(ZELFuzz::IsValidUtf8(std::string_view(buffer, n)), "cut between characters");
        }
    }
    ZEL_FUZZ_CHECK(ZELNumberFormat::Format(nullptr, 8, value, "mm", f) == 0, "no buffer, nothing written");
    return 0;
}
