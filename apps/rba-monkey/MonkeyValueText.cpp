/*
 * Parses the text of a spinner back into a value and a tolerance. ReadInUnit tries the unit
 * itself, then the base unit of its quantity; both tries go through ReadInOwnUnit, which undoes
 * the unit's factor and offset or, for a unit without a symbol, hands over to ReadFeetInches. The
 * whole text must match, so trailing characters make a reading fail.
 */
#include "MonkeyValueText.h"

#include "ZELDlgUnitTable.h"
#include "ZELRbaScalarWheel.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {
// Half a unit in the last of `significant` digits of `number`, with room for the
// rounding of the conversion.
double HalfLastDigit(double number, int significant)
{
    const double magnitude = number == 0.0 ? 1e-300 : std::fabs(number);
    // For 123.4 with 3 digits the exponent is 2 - 2 = 0, so the last digit is worth 1 and the
    // tolerance is about 0.5.
    const double lastDigit = std::pow(10.0, std::floor(std::log10(magnitude)) - (significant - 1));
    return lastDigit * 0.5 * 1.001 + 1e-300;
}

// Moves p past the number it read. Text without a number leaves p alone, and an infinity or NaN is
// refused.
bool ReadNumber(const char*& p, double& number)
{
    char* end = nullptr;
    number = std::strtod(p, &end);
    if (end == p)
        return false;
    p = end;
    return std::isfinite(number);
}
} // namespace

int MonkeyValueText::SignificantDigits(const char* format)
{
    if (!format)
        return 6;
    const char* dot = std::strstr(format, "%.");
    if (!dot)
        return 6;
    const int n = std::atoi(dot + 2);
    // "%.4g %s" gives 4. A precision of 0 counts as 1, as printf treats it for %g.
    return n > 0 ? n : 1;
}

bool MonkeyValueText::ReadWithSymbol(const std::string& text, const std::string& symbol, int significant,
                                     Reading& out)
{
    const char* p = text.c_str();
    double number = 0.0;
    if (!ReadNumber(p, number) || *p != ' ')
        return false;
    if (std::string(p + 1) != symbol)
        return false;
    out.value = number;
    out.tolerance = HalfLastDigit(number, significant);
    return true;
}

bool MonkeyValueText::ReadInUnit(const std::string& text, ZELDlgControl::ZELDlgUnit unit, int significant,
                                 Reading& out)
{
    if (ReadInOwnUnit(text, unit, significant, out))
        return true;
    // A value that its unit cannot write so that it reads back (beyond the largest double
    // there, or rounded past it) is written in the base unit of its quantity.
    const ZELDlgUnitTable::Row* row = ZELDlgUnitTable::Find(static_cast<int>(unit));
    const int base = row ? ZELDlgUnitTable::BaseUnit(row->quantity) : -1;
    // No second try when the unit is already the base unit, as it would read the same text the
    // same way.
    return base >= 0 && base != static_cast<int>(unit) &&
           ReadInOwnUnit(text, static_cast<ZELDlgControl::ZELDlgUnit>(base), significant, out);
}

bool MonkeyValueText::ReadInOwnUnit(const std::string& text, ZELDlgControl::ZELDlgUnit unit, int significant,
                                    Reading& out)
{
    const int u = static_cast<int>(unit);
    if (u < 0 || u >= ZELRbaScalarWheel::UnitCount || !ZELRbaScalarWheel::_unitSymb)
        return false;
    const char* symbol = ZELRbaScalarWheel::_unitSymb[u];
    if (!symbol)
        return ReadFeetInches(text, unit, out);
    Reading shown;
    if (!ReadWithSymbol(text, symbol, significant, shown))
        return false;
    const double factor = ZELRbaScalarWheel::_unitMultFactor[u];
    const double offset = ZELRbaScalarWheel::_unitPlusFactor[u];
    if (factor == 0.0)
        return false;
    // The inverse of shown = (value + offset) * factor. The tolerance is a difference, so it is
    // divided by the factor but takes no offset.
    out.value = shown.value / factor - offset;
    out.tolerance = shown.tolerance / std::fabs(factor) + 1e-12 * std::fabs(out.value);
    return true;
}

bool MonkeyValueText::ReadFeetInches(const std::string& text, ZELDlgControl::ZELDlgUnit unit, Reading& out)
{
    // [-]F'  |  [-]F' I" [n/d]  |  [-]F' I.ddd"  |  [-]I" [n/d]  |  [-]I.ddd"
    const char* p = text.c_str();
    // The sign is taken off first because it covers the whole length: in -0' 6" a parsed -0 would
    // lose it for the inches.
    const bool negative = *p == '-';
    if (negative)
        ++p;
    double first = 0.0;
    if (!ReadNumber(p, first) || first < 0.0)
        return false;
    double inches = 0.0;
    if (*p == '\'') {
        inches = first * 12.0;
        ++p;
        if (*p == '\0') {
            p = "";
        } else {
            if (*p != ' ')
                return false;
            ++p;
            double more = 0.0;
            if (!ReadNumber(p, more) || more < 0.0 || *p != '"')
                return false;
            inches += more;
            ++p;
        }
    } else {
        if (*p != '"')
            return false;
        inches = first;
        ++p;
    }
    // For -1' 6" 1/2 the sum is 12 + 6 + 0.5 = 18.5 inches, which gives -0.4699 m.
    if (*p == ' ') {
        ++p;
        char* end = nullptr;
        const long n = std::strtol(p, &end, 10);
        if (end == p || *end != '/')
            return false;
        p = end + 1;
        const long d = std::strtol(p, &end, 10);
        // Only a proper fraction counts: 1/2 passes, while 0/2, 2/2 and 3/2 are refused.
        if (end == p || d <= 0 || n <= 0 || n >= d)
            return false;
        p = end;
        inches += static_cast<double>(n) / static_cast<double>(d);
    }
    if (*p != '\0')
        return false;
    // The text may be off by half a step: for sixteenths that is 1/32 inch, about 0.00079 m.
    double step = 1.0 / 1000.0;
    if (unit == ZELDlgControl::LengthFeetInch64)
        step = 1.0 / 64.0;
    else if (unit == ZELDlgControl::LengthFeetInch16)
        step = 1.0 / 16.0;
    out.value = (negative ? -inches : inches) * 0.0254;
    out.tolerance = step * 0.5 * 0.0254 * 1.001 + 1e-12 * std::fabs(out.value);
    // Beyond the whole inches an int holds, the length is written as "%.5g\"" inches.
    if (inches > 2147483647.0)
        out.tolerance += HalfLastDigit(inches, 5) * 0.0254;
    return true;
}
