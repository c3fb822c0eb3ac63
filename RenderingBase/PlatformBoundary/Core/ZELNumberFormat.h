#pragma once
// Checked printf-style formatting of one number. A caller's format text goes to the C
// formatter only when it holds exactly one conversion of the expected kind, with
// bounded width and precision; anything else is refused, so no caller text can make
// the formatter read an argument that is not there or write past a buffer.
#include "ZELCore_export.h"
#include <cstddef>
#include <string>

class ZELCORE_EXPORT ZELNumberFormat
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

    // `format` with its fixed conversion (f, F) turned into the exponent one (e, E) of the
    // same flags, width and precision: "%.2f mm" gives "%.2e mm". Empty when `format` is
    // not a safe Floating format or its conversion is not a fixed one.
    static std::string ExponentForm(const char* format);

    // The significant digits of a general conversion (g, G) in `format`: its precision, 6
    // without one, 1 for ".0". Zero when `format` is not a safe Floating format or its
    // conversion is not a general one.
    static int GeneralDigits(const char* format);
    // `format` with its general conversion given `digits` (1 .. 99) significant digits, the
    // flags, width and text kept: "%g mm" with 3 gives "%.3g mm". Empty where GeneralDigits
    // gives zero, or for `digits` out of range.
    static std::string GeneralForm(const char* format, int digits);

    // True when `format` is literal text with one Floating conversion as above followed by
    // one text conversion "%s" ("%%" allowed): the text may have the flag "-", a width and a
    // precision of at most two digits each.
    static bool IsSafeWithText(const char* format);

    // The number then `text` (null reads as empty) written into `buffer` of `size` bytes with
    // `format`, or with `fallback` when `format` is not safe. The result is always terminated;
    // what does not fit is cut before the first UTF-8 character that would be split. Returns
    // the length written.
    static std::size_t Format(char* buffer, std::size_t size, double value, const char* text,
                              const char* format, const char* fallback = "%g %s");
};
