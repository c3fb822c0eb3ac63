#include "ZELNumberFormat.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Skips an optional run of at most two digits; false when there are more.
bool SkipShortNumber(const char*& p)
{
    int digits = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        ++p;
        if (++digits > 2)
            return false;
    }
    return true;
}

} // namespace

bool ZELNumberFormat::IsSafe(const char* format, Kind kind)
{
    if (!format)
        return false;
    int conversions = 0;
    for (const char* p = format; *p; ++p) {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        while (*p && std::strchr("-+ #0", *p))
            ++p;
        if (!SkipShortNumber(p))
            return false;
        if (*p == '.') {
            ++p;
            if (!SkipShortNumber(p))
                return false;
        }
        if (kind == Kind::Floating) {
            if (!*p || !std::strchr("fFeEgG", *p))
                return false;
        } else {
            if (*p == 'l')
                ++p;
            if (!*p || !std::strchr("di", *p))
                return false;
        }
        ++conversions;
    }
    return conversions == 1;
}

std::string ZELNumberFormat::Format(double value, const char* format, const char* fallback)
{
    const char* used = IsSafe(format, Kind::Floating) ? format : fallback;
    char buffer[512];
    int n = std::snprintf(buffer, sizeof buffer, used, value);
    if (n < 0)
        return std::string();
    return std::string(buffer);
}

std::string ZELNumberFormat::Format(long value, const char* format, const char* fallback)
{
    const char* used = fallback;
    if (IsSafe(format, Kind::Integer)) {
        // Normalise "%d" to "%ld" so that the argument type always matches.
        std::string fixed;
        for (const char* p = format; *p; ++p) {
            fixed += *p;
            if (*p != '%')
                continue;
            if (p[1] == '%') {
                fixed += *++p;
                continue;
            }
            ++p;
            while (*p && !std::strchr("dil", *p))
                fixed += *p++;
            if (*p == 'l')
                ++p;
            fixed += 'l';
            fixed += *p;
        }
        char buffer[512];
        int n = std::snprintf(buffer, sizeof buffer, fixed.c_str(), value);
        return n < 0 ? std::string() : std::string(buffer);
    }
    char buffer[512];
    int n = std::snprintf(buffer, sizeof buffer, used, value);
    return n < 0 ? std::string() : std::string(buffer);
}
