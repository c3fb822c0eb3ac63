#pragma once
// Reads back what a spinner shows, so that a check can compare it with the control's
// value: a number in a spinner's format, a number with a unit symbol of the scalar
// wheel's unit table, a number with a custom symbol, or feet, inches and fractions of an
// inch. Each reading gives the value in base units and how far from the true value the
// text may lie, given the digits it shows.
#include "ZELDlgControl.h"

#include <string>

class MonkeyValueText
{
public:
    struct Reading
    {
        double value = 0.0;     // in base units
        double tolerance = 0.0; // in base units
    };

    // "<number> <symbol>" with the symbol of `unit` (feet and inches for the three
    // feet-and-inches units), or with the symbol of its quantity's base unit, where a value
    // goes that the unit cannot write so that it reads back; `significant` is the count of
    // significant digits of the number format (a text may show more). False when the text
    // is not written that way.
    static bool ReadInUnit(const std::string& text, ZELDlgControl::ZELDlgUnit unit, int significant, Reading& out);
    // "<number> <symbol>" with exactly `symbol`, the number unconverted.
    static bool ReadWithSymbol(const std::string& text, const std::string& symbol, int significant, Reading& out);
    // The significant digits of a "%.<N>g %s" format; 6 when it has none.
    static int SignificantDigits(const char* format);

private:
    static bool ReadInOwnUnit(const std::string& text, ZELDlgControl::ZELDlgUnit unit, int significant, Reading& out);
    static bool ReadFeetInches(const std::string& text, ZELDlgControl::ZELDlgUnit unit, Reading& out);
};
