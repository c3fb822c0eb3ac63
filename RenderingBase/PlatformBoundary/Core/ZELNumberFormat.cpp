#include "ZELNumberFormat.h"

#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <locale.h> // newlocale, uselocale (POSIX)

namespace {

// The C formatter writes the decimal separator of the locale (which Qt sets from the
// environment, so a German desktop gives "1,50"), while every reader of these texts takes a
// point: within this scope the thread writes numbers as the C locale does.
class PointLocale
{
public:
    PointLocale() : _previous(uselocale(Numbers())) {}
    ~PointLocale() { uselocale(_previous); }
    PointLocale(const PointLocale&) = delete;
    PointLocale& operator=(const PointLocale&) = delete;

private:
    // Null when it cannot be made: uselocale(null) changes nothing.
    static locale_t Numbers()
    {
        static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
        return c;
    }
    locale_t _previous;
};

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

// The whole text of one number with a format already checked (or one of our fallbacks).
// A long literal text in the format may not fit the usual buffer: it is written again at
// its full length rather than cut, possibly inside a UTF-8 character.
template <typename T>
std::string Write(const char* format, T value)
{
    const PointLocale point;
    char buffer[512];
    const int n = std::snprintf(buffer, sizeof buffer, format, value);
    if (n < 0)
        return std::string();
    if (static_cast<std::size_t>(n) < sizeof buffer)
        return std::string(buffer, static_cast<std::size_t>(n));
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, value);
    text.resize(static_cast<std::size_t>(n));
    return text;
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

std::string ZELNumberFormat::ExponentForm(const char* format)
{
    if (!IsSafe(format, Kind::Floating))
        return std::string();
    std::string exponent(format);
    for (std::size_t i = 0; i < exponent.size(); ++i) {
        if (exponent[i] != '%')
            continue;
        if (exponent[++i] == '%')
            continue;
        // A safe format: flags, digits and a point, then the conversion.
        while (exponent[i] && std::strchr("-+ #0123456789.", exponent[i]))
            ++i;
        if (exponent[i] != 'f' && exponent[i] != 'F')
            return std::string();
        exponent[i] = exponent[i] == 'f' ? 'e' : 'E';
        return exponent;
    }
    return std::string();
}

namespace {

// The offsets of the precision (after its point, or where it would go) and of the
// conversion letter of a safe format's one conversion.
void FindConversion(const std::string& format, std::size_t& precision, std::size_t& conversion)
{
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        if (format[++i] == '%')
            continue;
        while (format[i] && std::strchr("-+ #0123456789", format[i]))
            ++i;
        precision = i;
        while (format[i] == '.' || std::isdigit(static_cast<unsigned char>(format[i])))
            ++i;
        conversion = i;
        return;
    }
}

} // namespace

int ZELNumberFormat::GeneralDigits(const char* format)
{
    if (!IsSafe(format, Kind::Floating))
        return 0;
    const std::string text(format);
    std::size_t precision = 0, conversion = 0;
    FindConversion(text, precision, conversion);
    if (text[conversion] != 'g' && text[conversion] != 'G')
        return 0;
    if (precision == conversion)
        return 6;
    const int digits = std::atoi(text.c_str() + precision + 1);
    return digits > 0 ? digits : 1;
}

std::string ZELNumberFormat::GeneralForm(const char* format, int digits)
{
    if (digits < 1 || digits > 99 || GeneralDigits(format) == 0)
        return std::string();
    std::string text(format);
    std::size_t precision = 0, conversion = 0;
    FindConversion(text, precision, conversion);
    text.replace(precision, conversion - precision, "." + std::to_string(digits));
    return text;
}

std::string ZELNumberFormat::Format(double value, const char* format, const char* fallback)
{
    return Write(IsSafe(format, Kind::Floating) ? format : fallback, value);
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
        return Write(fixed.c_str(), value);
    }
    return Write(used, value);
}

bool ZELNumberFormat::IsSafeWithText(const char* format)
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
        // The text comes second; for it only "-" is a defined flag ("0" and "#" are not,
        // and a width cannot start with 0 without being read as that flag).
        const char* flags = conversions == 0 ? "-+ #0" : "-";
        while (*p && std::strchr(flags, *p))
            ++p;
        if (conversions == 1 && *p == '0')
            return false;
        if (!SkipShortNumber(p))
            return false;
        if (*p == '.') {
            ++p;
            if (!SkipShortNumber(p))
                return false;
        }
        const char* kinds = conversions == 0 ? "fFeEgG" : "s";
        if (!*p || !std::strchr(kinds, *p) || conversions == 2)
            return false;
        ++conversions;
    }
    return conversions == 2;
}

std::size_t ZELNumberFormat::Format(char* buffer, std::size_t size, double value, const char* text,
                                    const char* format, const char* fallback)
{
    if (!buffer || size == 0)
        return 0;
    const char* used = IsSafeWithText(format) ? format : fallback;
    const PointLocale point;
    int n = std::snprintf(buffer, size, used, value, text ? text : "");
    if (n < 0) {
        buffer[0] = '\0';
        return 0;
    }
    std::size_t kept = static_cast<std::size_t>(n);
    if (kept < size)
        return kept;
    // Cut: drop a last character whose UTF-8 sequence lost its tail bytes.
    kept = size - 1;
    std::size_t lead = kept;
    while (lead > 0 && kept - lead < 4 && (static_cast<unsigned char>(buffer[lead - 1]) & 0xC0) == 0x80)
        --lead;
    if (lead > 0) {
        unsigned char b = static_cast<unsigned char>(buffer[lead - 1]);
        // A stray tail byte (b < 0xC0) counts as one character: not ours to mend.
        std::size_t length = b < 0xC0 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        if (lead - 1 + length > kept)
            kept = lead - 1;
    }
    buffer[kept] = '\0';
    return kept;
}
