#pragma once
// The host's units: a scale given as a ratio of two numbers (shown units per base unit)
// and an offset in shown units. A ratio rather than one factor because most unit
// definitions are exact ratios (an inch is 254 / 10000 m, a degree pi / 180 rad): writing
// 10000 / 254 keeps the conversion within a rounding or two of the exact result, where a
// decimal factor such as 39.370078740157 is off in its last digits.
#include "ZELKnowledge_export.h"
#include "ZELICkeUnit.h"

class ZELKNOWLEDGE_EXPORT ZELCkeUnit : public ZELICkeUnit
{
    ZEL_DECLARE_META_CLASS(ZELCkeUnit)

public:
    // shown = base x numerator / denominator + offset. A zero numerator or denominator,
    // or one that is not finite, would lose every value; such a unit reads as scale 1.
    ZELCkeUnit(const char* name, const char* symbol, double numerator, double denominator, double offset = 0.0);

    const ZELUnicodeString& GetName() const override { return _name; }
    const ZELUnicodeString& GetSymbol() const override { return _symbol; }
    double ConvertFromMKS(double mks) const override { return mks * _numerator / _denominator + _offset; }
    double ConvertToMKS(double value) const override { return (value - _offset) * _denominator / _numerator; }

protected:
    ~ZELCkeUnit() override = default;

private:
    ZELUnicodeString _name;
    ZELUnicodeString _symbol;
    double _numerator;
    double _denominator;
    double _offset;
};
