#pragma once
// A value as text in a display unit, and text typed in a display unit read back as a
// value: the rules of the spinner's field, shared with the scalar wheel's value text.
// Values are in base units; the units and their conversions are ZELDlgUnitTable's.
//
// Writing. A unit with a symbol: the shown number written with a number format (one
// floating conversion, see ZELNumberFormat), a blank and the symbol ("12.5 mm"); a unit
// with an empty symbol: the number alone. Feet and inches: "3' 3\" 3/8", "1' 0.992\"",
// "-0\"", the length rounded to 1/64, 1/16 or 1/1000 of an inch, a rounded fraction that
// reaches a whole inch carried into the inches and feet, negative zero without sign;
// lengths of more than 2147483647 inches (and infinities and NaN) as a plain number of
// inches, "%.5g\"" with the sign.
//
// A finite value is always written so that its text reads back to a finite value. When the
// number in the unit would pass the largest double (1e306 m is 1e309 mm), or the number as
// the format rounds it would read back beyond it (the largest double with "%.5g" is
// "1.7977e+308", in any unit), the value is written in the base unit of its quantity with the
// format ("1e+306 m" in a mm field), else with 17 significant digits in the unit, else in
// the base unit with them: "inf mm" and "1.7977e+308 m" would not read back. The two ratios
// have no base symbol: there the unit is kept (WrittenForm's unit is -1).
//
// Reading, in a unit with a quantity:
//   - a bare number is in the unit itself ("13" in a mm field is 0.013 m; in a
//     feet-and-inches field it is 13 feet);
//   - a number followed by the symbol of the unit or of another unit of the same quantity
//     ("2 cm" and "2cm" in a mm field are 0.02 m, "1 in" 0.0254 m, "80 Fdeg" in a Cdeg
//     field 299.8 K);
//   - for lengths, feet and inches as people write them and as they are written here:
//     `3' 4"`, `3'4"`, `3' 4 1/2"`, `1'-0 63/64"`, `4 1/2"`, `1/2"`, `12.5"`, `2'`, `3' 4`,
//     `1' 0" 63/64`, `-1' 0.992"`; "in" may stand for the inch mark (`4 1/2 in`).
// Anything else is refused: a symbol of another quantity, a unit the table does not know,
// text after the number that is not a unit. Units without a quantity (NoneNoSymbol and
// the rows that are not units) read as before units existed: the leading number, and any
// unit-like text after it is the caller's decoration (ReadNumber).
//
// Numbers: C locale, '.' as the decimal point, an optional exponent; no hexadecimal, no
// infinity or NaN; a sign only in front.
#include "ZELDialog_export.h"

#include <cstddef>
#include <string>

class ZELDIALOG_EXPORT ZELDlgUnitText
{
public:
    // `value` shown in `unit` with `numberFormat` (null or unsafe: "%g"). A unit outside
    // the table writes the plain number.
    static std::string Write(double value, int unit, const char* numberFormat);
    // The feet-and-inches text of `metres` for one of the three feet-and-inches units (any
    // other unit: whole inches), into `buffer` of `size` bytes, always terminated.
    static char* WriteFeetAndInches(char* buffer, std::size_t size, double metres, int unit);

    // How a value is written when `unit` and `numberFormat` are asked for (see above).
    struct Form
    {
        int unit;   // `unit`, its quantity's base unit, or -1: no form reads back
        bool exact; // the number with ExactFormat instead of `numberFormat`
    };
    // Enough significant digits for every double to read back as itself.
    static constexpr const char* ExactFormat = "%.17g";
    // `numberFormat` may be a number format or one with a text conversion after the number
    // ("%.5g %s", the scalar wheel's). Values that are not finite keep `unit`.
    static Form WrittenForm(double value, int unit, const char* numberFormat);

    // `text` read in `unit`, as above; `value` is left alone when the answer is false.
    static bool Read(const std::string& text, int unit, double& value);

    // The leading number of `text` (after blanks), optionally followed by blanks and a unit
    // text that starts with a letter or a sign such as '%' or a quote (a unit glued to the
    // number must not start with e or x, which would be a broken exponent or a hexadecimal
    // number). `value` is left alone when the answer is false.
    static bool ReadNumber(const std::string& text, double& value);
};
