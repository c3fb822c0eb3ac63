#pragma once
// The value text of one scalar wheel: its number format and its custom unit symbol.
//
// The state belongs to the control (its _textFormat and _customUnitSymbol members); this
// class only binds to it, so the rules can be used and tested without a composite. The
// unit itself is the spinner's and is given to CurrentValueText by the caller.
#include "ZELDlgControl.h"
#include "ZELString.h"

#include <string>

class ZELRbaUnitText
{
public:
    // Room of a number format, terminator included.
    static constexpr int FormatSize = 16;
    // Room of a value text, terminator included.
    static constexpr int TextSize = 64;
    static constexpr int DefaultPrecision = 5;
    static constexpr int MinPrecision = 1;
    static constexpr int MaxPrecision = 15;
    // What a caller's format that is not safe is replaced by.
    static constexpr const char* DefaultFormat = "%.5g %s";

    ZELRbaUnitText(char (&textFormat)[FormatSize], ZELString& customUnitSymbol)
        : _textFormat(textFormat), _customUnitSymbol(customUnitSymbol)
    {
    }

    // Number format "%.5g %s".
    void InitFormat();
    // With the unit-text style and 1 <= precision <= 15, the format becomes "%.<precision>g %s"
    // and the answer is true; otherwise the format is left as it was.
    bool SetPrecision(int precision, bool unitTextStyle);

    void SetCustomUnitSymbol(const ZELString& symbol) { _customUnitSymbol = symbol; }
    // A unit taken from the table ends the custom symbol. The unit is kept by the spinner.
    void SetUnit(ZELDlgControl::ZELDlgUnit) { _customUnitSymbol = ZELString(); }

    const char* GetFormat() const { return _textFormat; }
    const ZELString& GetCustomUnitSymbol() const { return _customUnitSymbol; }

    // The text of the control's value `value` (base units) while the spinner's unit is
    // `unit`: with a custom symbol, the value unconverted in the number format and then the
    // symbol; otherwise, with the unit-text style, ZELRbaScalarWheel::WriteStringValue;
    // otherwise there is no text and the answer is empty. Never longer than 63 bytes: a long
    // custom symbol is cut at a whole UTF-8 character.
    std::string CurrentValueText(double value, ZELDlgControl::ZELDlgUnit unit, bool unitTextStyle) const;

private:
    char (&_textFormat)[FormatSize];
    ZELString& _customUnitSymbol;
};
