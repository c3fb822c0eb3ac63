#pragma once
// The display units of the standard controls, one row per ZELDlgControl::ZELDlgUnit: the
// unit's symbol, its conversion from the base unit of its quantity (metre, kilogram,
// pascal, kelvin, radian ...) and the quantity itself.
//
// A value v in base units is shown in unit u as (v + Offset) * Factor; a number n shown in
// u is the value n / Factor - Offset. The offset is non-zero only for Celsius and
// Fahrenheit. The three feet-and-inches units (LengthFeetInch64, LengthFeetInch16,
// LengthFeetInch1000) have no symbol (null): they are written and read by a rule of their
// own (ZELDlgUnitText); their factor is that of the foot. Rows 13, 14 and 44 are not
// units: an empty symbol, factor 1, offset 0 and no quantity, like NoneNoSymbol.
//
// The spinner converts with this table, and so does the scalar wheel's value text: there
// is one table in the process, never two that could drift apart.
#include "ZELDialog_export.h"
#include "ZELDlgControl.h"

#include <string_view>

class ZELDIALOG_EXPORT ZELDlgUnitTable
{
public:
    static constexpr int Count = 135;

    struct Row
    {
        const char* symbol; // null for the feet-and-inches units
        double factor;
        double offset;
        ZELDlgControl::ZELDlgMagnitude quantity; // MagnitudeNone for a unit of nothing
    };

    // The row of `unit`, or null for a number outside 0 .. 134.
    static const Row* Find(int unit);
    static bool IsFeetAndInches(int unit);
    // True when showing in `unit` changes nothing: factor 1, offset 0, no symbol.
    static bool IsPlainNumber(int unit);

    // Base value to the number shown in `unit`, and back. A unit outside the table
    // converts nothing.
    static double ToShown(double value, int unit);
    static double FromShown(double shown, int unit);

    // The base unit of `quantity`: its first row with factor 1, no offset and a symbol
    // ("m", "Kdeg", "rad"); -1 when it has none (the two ratios, whose base has no symbol).
    static int BaseUnit(ZELDlgControl::ZELDlgMagnitude quantity);

    // The unit of `quantity` whose symbol is `symbol`: `preferred` when its own symbol is
    // that, else the first such row; -1 when there is none. MagnitudeNone matches nothing.
    static int FindSymbol(std::string_view symbol, ZELDlgControl::ZELDlgMagnitude quantity, int preferred);
};
