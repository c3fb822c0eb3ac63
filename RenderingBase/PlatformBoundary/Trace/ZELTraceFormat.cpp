#include "ZELTraceFormat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

struct Conversion
{
    std::string flags;
    int width = -1;     // -1: none
    int precision = -1; // -1: none
    bool leftFromStar = false; // a negative "*" width means left-justified, as in C
    char letter = 0;
};

bool IsFlag(char c) { return std::strchr("-+ #0", c) != nullptr && c != 0; }
bool IsLengthModifier(char c) { return std::strchr("hlLqjzt", c) != nullptr && c != 0; }
bool IsKnownLetter(char c) { return std::strchr("diouxXcfFeEgGaAspn", c) != nullptr && c != 0; }

int ClampField(long long value) { return static_cast<int>(std::clamp<long long>(value, 0, ZELTraceFormat::MaxField)); }

// Writes one value with a printf format built by us (never the caller's text).
template <typename T>
void Append(std::string& out, const std::string& cformat, T value)
{
    char small[512];
    const int n = std::snprintf(small, sizeof small, cformat.c_str(), value);
    if (n < 0)
        return;
    if (static_cast<std::size_t>(n) < sizeof small) {
        out.append(small, static_cast<std::size_t>(n));
        return;
    }
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), cformat.c_str(), value);
    out.append(big.data(), static_cast<std::size_t>(n));
}

std::string CFormat(const Conversion& c, const char* length, char letter, bool withPrecision = true)
{
    std::string cformat = "%";
    cformat += c.flags;
    if (c.width >= 0)
        cformat += std::to_string(c.width);
    if (withPrecision && c.precision >= 0) {
        cformat += '.';
        cformat += std::to_string(c.precision);
    }
    cformat += length;
    cformat += letter;
    return cformat;
}

// Only the flags that mean something for the conversion we actually use are kept, so the
// C formatter never sees a combination the standard leaves undefined ('#' with d, ...).
Conversion WithFlags(Conversion c, const char* allowed)
{
    std::string kept;
    for (char f : c.flags)
        if (std::strchr(allowed, f) && kept.find(f) == std::string::npos)
            kept += f;
    c.flags = kept;
    return c;
}

void WriteInteger(std::string& out, const Conversion& c, const ZELTraceArgument& a)
{
    const char letter = c.letter == 'i' ? 'd' : c.letter;
    if (letter == 'd') {
        const auto cformat = CFormat(WithFlags(c, "-+ 0"), "ll", 'd');
        if (a.GetKind() == ZELTraceArgument::Kind::Signed)
            Append(out, cformat, static_cast<long long>(a.GetSigned()));
        else if (a.GetUnsigned() <= static_cast<std::uint64_t>(INT64_MAX))
            Append(out, cformat, static_cast<long long>(a.GetUnsigned()));
        else
            Append(out, CFormat(WithFlags(c, "-0"), "ll", 'u'), static_cast<unsigned long long>(a.GetUnsigned()));
        return;
    }
    // u o x X: a negative signed value shows its two's complement at its own width, as
    // printf shows a negative int through %x.
    std::uint64_t bits = a.GetUnsigned();
    if (a.GetKind() == ZELTraceArgument::Kind::Signed) {
        bits = static_cast<std::uint64_t>(a.GetSigned());
        if (a.GetSize() < 8)
            bits &= (std::uint64_t{1} << (8 * a.GetSize())) - 1;
    }
    Append(out, CFormat(WithFlags(c, letter == 'u' ? "-0" : "-#0"), "ll", letter), static_cast<unsigned long long>(bits));
}

double AsDouble(const ZELTraceArgument& a)
{
    switch (a.GetKind()) {
    case ZELTraceArgument::Kind::Signed: return static_cast<double>(a.GetSigned());
    case ZELTraceArgument::Kind::Unsigned:
    case ZELTraceArgument::Kind::Pointer: return static_cast<double>(a.GetUnsigned());
    case ZELTraceArgument::Kind::Floating: return a.GetDouble();
    case ZELTraceArgument::Kind::Text: return 0.0;
    }
    return 0.0;
}

void WriteText(std::string& out, const Conversion& c, std::string_view text)
{
    if (c.precision >= 0 && text.size() > static_cast<std::size_t>(c.precision))
        text = text.substr(0, static_cast<std::size_t>(c.precision));
    const std::size_t width = c.width > 0 ? static_cast<std::size_t>(c.width) : 0;
    const std::size_t pad = width > text.size() ? width - text.size() : 0;
    const bool left = c.flags.find('-') != std::string::npos;
    if (!left)
        out.append(pad, ' ');
    out.append(text);
    if (left)
        out.append(pad, ' ');
}

// The conversion filled from one argument of any kind.
void WriteConversion(std::string& out, const Conversion& c, const ZELTraceArgument& a)
{
    using Kind = ZELTraceArgument::Kind;
    switch (c.letter) {
    case 'd': case 'i': case 'u': case 'o': case 'x': case 'X':
        if (a.GetKind() == Kind::Floating) {
            Append(out, CFormat(WithFlags(c, "-+ 0"), "", 'f'), a.GetDouble());
            return;
        }
        if (a.GetKind() == Kind::Text) {
            WriteText(out, c, a.IsNullText() ? "(null)" : a.GetText());
            return;
        }
        if (a.GetKind() == Kind::Pointer && (c.letter == 'x' || c.letter == 'X')) {
            // All the pointer's digits, whatever width the caller thought a pointer had.
            Append(out, CFormat(WithFlags(c, "-#0"), "ll", c.letter), static_cast<unsigned long long>(a.GetUnsigned()));
            return;
        }
        WriteInteger(out, c, a);
        return;
    case 'c':
        if (a.GetKind() == Kind::Signed || a.GetKind() == Kind::Unsigned) {
            // Only a byte; a value outside 0..255 has no single-byte meaning.
            const auto v = a.GetKind() == Kind::Signed ? static_cast<std::uint64_t>(a.GetSigned()) : a.GetUnsigned();
            const char byte = v <= 0xff && v != 0 ? static_cast<char>(v) : '?';
            WriteText(out, Conversion{c.flags, c.width, -1, false, 's'}, std::string_view(&byte, 1));
            return;
        }
        WriteConversion(out, Conversion{c.flags, c.width, c.precision, false, 's'}, a);
        return;
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
        if (a.GetKind() == Kind::Text) {
            WriteText(out, Conversion{c.flags, c.width, -1, false, 's'}, a.IsNullText() ? "(null)" : a.GetText());
            return;
        }
        Append(out, CFormat(WithFlags(c, "-+ #0"), "", c.letter), AsDouble(a));
        return;
    case 's':
        if (a.GetKind() == Kind::Text) {
            WriteText(out, c, a.IsNullText() ? "(null)" : a.GetText());
            return;
        }
        // A number given to %s is written in its natural form.
        {
            Conversion natural{c.flags, c.width, -1, false, 'd'};
            if (a.GetKind() == Kind::Floating)
                natural.letter = 'g';
            else if (a.GetKind() == Kind::Pointer)
                natural.letter = 'p';
            WriteConversion(out, natural, a);
        }
        return;
    case 'p':
        if (a.GetKind() == Kind::Pointer || a.GetKind() == Kind::Unsigned || a.GetKind() == Kind::Signed) {
            const auto v = a.GetKind() == Kind::Signed ? static_cast<std::uint64_t>(a.GetSigned()) : a.GetUnsigned();
            WriteText(out, Conversion{WithFlags(c, "-").flags, c.width, -1, false, 's'},
                      "0x" + [&] { std::string h; Append(h, "%llx", static_cast<unsigned long long>(v)); return h; }());
            return;
        }
        WriteConversion(out, Conversion{c.flags, c.width, c.precision, false, 's'}, a);
        return;
    default:
        return;
    }
}

} // namespace

std::string ZELTraceFormat::Format(const char* format, const ZELTraceArgument* arguments, std::size_t count)
{
    std::string out;
    if (!format)
        return out;
    std::size_t next = 0;
    const char* p = format;
    while (*p) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        const char* start = p++;
        if (*p == '%') {
            out += '%';
            ++p;
            continue;
        }
        Conversion c;
        bool missing = false;
        while (IsFlag(*p))
            c.flags += *p++;
        if (*p == '*') {
            ++p;
            if (next < count && (arguments[next].GetKind() == ZELTraceArgument::Kind::Signed ||
                                 arguments[next].GetKind() == ZELTraceArgument::Kind::Unsigned)) {
                const auto& a = arguments[next++];
                long long w = a.GetKind() == ZELTraceArgument::Kind::Signed
                                  ? a.GetSigned()
                                  : static_cast<long long>(std::min<std::uint64_t>(a.GetUnsigned(), INT64_MAX));
                if (w < 0) {
                    c.flags += '-';
                    w = w == INT64_MIN ? INT64_MAX : -w;
                }
                c.width = ClampField(w);
            } else {
                missing = true;
            }
        } else {
            long long w = -1;
            while (*p >= '0' && *p <= '9') {
                w = (w < 0 ? 0 : w) * 10 + (*p++ - '0');
                w = std::min<long long>(w, 1'000'000);
            }
            if (w >= 0)
                c.width = ClampField(w);
        }
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                ++p;
                if (!missing && next < count &&
                    (arguments[next].GetKind() == ZELTraceArgument::Kind::Signed ||
                     arguments[next].GetKind() == ZELTraceArgument::Kind::Unsigned)) {
                    const auto& a = arguments[next++];
                    const long long v = a.GetKind() == ZELTraceArgument::Kind::Signed
                                            ? a.GetSigned()
                                            : static_cast<long long>(std::min<std::uint64_t>(a.GetUnsigned(), INT64_MAX));
                    // A negative precision is taken as if it were omitted, as in C.
                    c.precision = v < 0 ? -1 : ClampField(v);
                } else {
                    missing = true;
                }
            } else {
                long long v = 0;
                while (*p >= '0' && *p <= '9') {
                    v = std::min<long long>(v * 10 + (*p++ - '0'), 1'000'000);
                }
                c.precision = ClampField(v);
            }
        }
        while (IsLengthModifier(*p))
            ++p;
        if (!IsKnownLetter(*p)) {
            // Not a conversion: keep the text as it stands, up to the offending character.
            out.append(start, static_cast<std::size_t>(p - start));
            continue;
        }
        c.letter = *p++;
        if (c.letter == 'n') {
            // Never executed; its argument is passed over so the next conversions keep theirs.
            if (next < count)
                ++next;
            continue;
        }
        if (missing || next >= count) {
            out.append(start, static_cast<std::size_t>(p - start));
            continue;
        }
        WriteConversion(out, c, arguments[next++]);
    }
    return out;
}
