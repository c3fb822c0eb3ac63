#pragma once
// Checked printf-style formatting of one number. A caller's format text goes to the C
// formatter only when it holds exactly one conversion of the expected kind, with
// bounded width and precision; anything else is refused, so no caller text can make
// the formatter read an argument that is not there or write past a buffer.
#include <string>

class ZELNumberFormat
{
public:
    enum class Kind { Floating, Integer };

    // True when `format` is literal text with one conversion of `kind` ("%%" allowed):
    // flags from "-+ #0", a width and a precision of at most two digits each, and for
    // Floating one of f F e E g G, for Integer one of d i (with an optional l).
    static bool IsSafe(const char* format, Kind kind);

    // The number written with `format`, or with `fallback` when `format` is not safe.
    static std::string Format(double value, const char* format, const char* fallback = "%g");
    static std::string Format(long value, const char* format, const char* fallback = "%ld");
};
