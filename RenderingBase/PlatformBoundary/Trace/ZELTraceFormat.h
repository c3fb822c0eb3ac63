#pragma once
// Checked printf-style formatting for trace lines.
//
// Trace formats come from callers and are often older than the code that calls them:
// a pointer logged with "%x", a count with "%d" that has since become a size_t, a format
// with one conversion more than its arguments. Handing such a format to the C formatter is
// undefined behaviour. Here every argument is first captured with its real type, then
// each conversion of the format is matched with the next captured argument and written
// with a conversion that suits that argument:
//
//   - integers of any width and signedness through d i u o x X c (the length modifier
//     is chosen from the argument, the caller's h l ll j z t are ignored);
//   - floating-point numbers through f F e E g G a A; an integer given to one of these
//     is converted to double, a double given to an integer conversion is written with
//     the format's precision as %f would (so "%d" of 2.5 gives "2.500000", never garbage);
//   - pointers through p, and through x X written in full hexadecimal, all 64 bits,
//     without "0x" (the old "%x" of a pointer kept its text but lost the upper half);
//   - texts (const char*, std::string, std::string_view, anything with c_str()) through s;
//     a null text reads "(null)";
//   - "*" width or precision takes an integer argument, as in C.
//
// A conversion without an argument left is written as its own text ("%d") and never reads
// anything; "%n" is never executed and writes nothing; extra arguments are ignored; a
// malformed conversion (an unknown letter, or a '%' at the end) is kept as text. Widths
// and precisions are capped at 256 so a caller cannot make a line of gigabytes.
#include "ZELTrace_export.h"
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

class ZELTRACE_EXPORT ZELTraceArgument
{
public:
    enum class Kind { Signed, Unsigned, Floating, Text, Pointer };

    template <typename T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    ZELTraceArgument(T value) // NOLINT: implicit on purpose, built from a pack
        : _size(sizeof(T))
    {
        if constexpr (std::is_signed_v<T>) {
            _kind = Kind::Signed;
            _signed = static_cast<std::int64_t>(value);
        } else {
            _kind = Kind::Unsigned;
            _unsigned = static_cast<std::uint64_t>(value);
        }
    }
    ZELTraceArgument(bool value) : _kind(Kind::Signed), _size(sizeof(int)), _signed(value ? 1 : 0) {}
    template <typename T>
        requires std::is_enum_v<T>
    ZELTraceArgument(T value) : ZELTraceArgument(static_cast<std::underlying_type_t<T>>(value)) {}
    ZELTraceArgument(float value) : _kind(Kind::Floating), _double(value) {}
    ZELTraceArgument(double value) : _kind(Kind::Floating), _double(value) {}
    ZELTraceArgument(long double value) : _kind(Kind::Floating), _double(static_cast<double>(value)) {}
    ZELTraceArgument(const char* text) : _kind(Kind::Text), _isNullText(text == nullptr), _text(text ? text : "") {}
    ZELTraceArgument(char* text) : ZELTraceArgument(static_cast<const char*>(text)) {}
    ZELTraceArgument(const std::string& text) : _kind(Kind::Text), _text(text) {}
    ZELTraceArgument(std::string_view text) : _kind(Kind::Text), _text(text) {}
    ZELTraceArgument(std::nullptr_t) : _kind(Kind::Pointer), _size(sizeof(void*)) {}
    // Platform strings and anything else that offers c_str().
    template <typename T>
        requires requires(const T& t) { { t.c_str() } -> std::convertible_to<const char*>; }
    ZELTraceArgument(const T& text) : ZELTraceArgument(static_cast<const char*>(text.c_str())) {}
    template <typename T>
        requires(!std::is_same_v<std::remove_cv_t<T>, char>)
    ZELTraceArgument(T* pointer)
        : _kind(Kind::Pointer), _size(sizeof(void*)),
          _unsigned(reinterpret_cast<std::uintptr_t>(pointer))
    {
    }

    Kind GetKind() const { return _kind; }
    std::size_t GetSize() const { return _size; }
    std::int64_t GetSigned() const { return _signed; }
    std::uint64_t GetUnsigned() const { return _unsigned; }
    double GetDouble() const { return _double; }
    std::string_view GetText() const { return _text; }
    bool IsNullText() const { return _isNullText; }

private:
    Kind _kind;
    std::size_t _size = 0;
    bool _isNullText = false;
    std::int64_t _signed = 0;
    std::uint64_t _unsigned = 0;
    double _double = 0.0;
    std::string_view _text;
};

class ZELTRACE_EXPORT ZELTraceFormat
{
public:
    // Maximum width or precision honoured in a conversion.
    static constexpr int MaxField = 256;

    // `format` (null reads as empty) with its conversions filled from `arguments`.
    static std::string Format(const char* format, const ZELTraceArgument* arguments, std::size_t count);

    template <typename... Args>
    static std::string Format(const char* format, const Args&... args)
    {
        if constexpr (sizeof...(Args) == 0) {
            return Format(format, nullptr, 0);
        } else {
            const ZELTraceArgument captured[] = {ZELTraceArgument(args)...};
            return Format(format, captured, sizeof...(Args));
        }
    }
};
