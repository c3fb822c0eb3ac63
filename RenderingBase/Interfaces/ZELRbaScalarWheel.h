#pragma once
// A thumb wheel paired with a numeric spinner that can show its value as text with a
// display unit: a number and a unit symbol, or feet, inches and fractions of an inch.
//
// Values are held in the base unit of their quantity (metre, kilogram, pascal, kelvin,
// radian ...). The process-wide unit table converts them for display: a value v is
// shown in unit u as (v + _unitPlusFactor[u]) * _unitMultFactor[u] followed by
// _unitSymb[u]. The rows are the values of ZELDlgControl::ZELDlgUnit.
#include "ZELDlgControl.h"
#include "ZELString.h"

class ZELRbaUnitText;

// The composite's instance part (wheel, spinner, callbacks) comes with the scalar wheel.
class ZELRbaScalarWheel
{
public:
    // Number of rows of the unit table.
    static constexpr int UnitCount = 135;

    // The unit table, shared by every scalar wheel and filled once per process by the
    // first InitUnit or WriteStringValue; null before that, never released.
    //
    // _unitSymb[u] is the symbol of unit u, empty for units without one, and null for the
    // three feet-and-inches units (LengthFeetInch64, LengthFeetInch16, LengthFeetInch1000),
    // which are written by a rule of their own. Rows 13, 14 and 44 are not units: they
    // read as a unit without symbol, factor 1 and offset 0, so that a value given with
    // one of them is shown as its plain number in base units followed by one blank.
    static char** _unitSymb;
    static double* _unitMultFactor;
    static double* _unitPlusFactor;

    // The text of `value` (in base units) shown in `unit`, in a 64-byte buffer shared by
    // every caller and valid until the next call.
    //
    // Units with a symbol: `format` applied to the converted number and the symbol.
    // `format` must hold one floating conversion followed by one "%s", with widths and
    // precisions of at most two digits (see ZELNumberFormat::IsSafeWithText); any other
    // format, null included, is replaced by "%.5g %s". Text that would not fit in 63
    // bytes is cut.
    //
    // Feet and inches ("3' 3\" 3/8", "1' 0.992\"", "-0\""): the length in metres is
    // rounded to 1/64, 1/16 or 1/1000 of an inch; a rounded fraction that reaches a
    // whole inch carries into the inches and feet. Negative zero gets no sign. Lengths of
    // more than 2147483647 inches (and infinities and NaN) are written as a plain number
    // of inches, "%.5g\"" with the sign: "3.937e+11\"". `format` is not used.
    //
    // A unit outside the table (below 0 or above 134) is written like a unit without
    // symbol: the plain number in base units with `format` and an empty symbol.
    static char* WriteStringValue(double value, ZELDlgControl::ZELDlgUnit unit, char* format);

    // Writes this control's number format "%.5g %s" and fills the unit table on first use.
    void InitUnit();

    // Magnitude 32 on the spinner and `symbol` in place of the table's symbol: the value
    // is then written unconverted with the custom symbol, whatever the spinner's unit.
    void SetCustomUnitSymbol(ZELString symbol);
    // The unit goes to the spinner and the custom symbol is cleared.
    void SetUnit(ZELDlgControl::ZELDlgUnit unit);
    // Both arguments go to the spinner; with the unit-text style, a precision of 1 to 15
    // significant digits also rebuilds the number format. Others leave it unchanged.
    void SetPrecision(int precision, unsigned char option);

private:
    // Allocates and fills the three tables if they are still null.
    static void FillUnitTables();
    // This control's format and custom symbol seen through the value-text rules.
    ZELRbaUnitText UnitText();

    ZELString _customUnitSymbol;
    char _textFormat[16] = {};
};
