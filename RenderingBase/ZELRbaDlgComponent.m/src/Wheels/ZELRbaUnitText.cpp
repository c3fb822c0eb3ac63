/*
 * Builds a printf-style format in the control's own buffer, which CurrentValueText later reads to
 * write a value, either with the custom symbol or through the wheel's unit table.
 */
#include "ZELRbaUnitText.h"

#include "ZELNumberFormat.h"
#include "ZELRbaScalarWheel.h"

#include <cstdio>

namespace {

// Significant digits, then the unit symbol.
constexpr const char* FormatPattern = "%%.%dg %%s";

} // namespace

void ZELRbaUnitText::InitFormat()
{
    std::snprintf(_textFormat, FormatSize, FormatPattern, DefaultPrecision);
}

bool ZELRbaUnitText::SetPrecision(int precision, bool unitTextStyle)
{
    if (!unitTextStyle || precision < MinPrecision || precision > MaxPrecision)
        return false;
    // The longest result, "%.15g %s", takes 9 bytes with its terminator, so it fits FormatSize.
    std::snprintf(_textFormat, FormatSize, FormatPattern, precision);
    return true;
}

std::string ZELRbaUnitText::CurrentValueText(double value, ZELDlgControl::ZELDlgUnit unit,
                                             bool unitTextStyle) const
{
    // Tested before the style, so a custom symbol gives text even without unitTextStyle.
    if (!_customUnitSymbol.IsEmpty()) {
        char text[TextSize];
        // Adding zero turns a negative zero into zero, as the table's conversion does.
        ZELNumberFormat::Format(text, sizeof text, value + 0.0, _customUnitSymbol.c_str(), _textFormat,
                                DefaultFormat);
        return text;
    }
    if (!unitTextStyle)
        return std::string();
    // The returned std::string copies the characters, since the wheels share one static buffer
    // that the next call overwrites.
    return ZELRbaScalarWheel::WriteStringValue(value, unit, _textFormat);
}
