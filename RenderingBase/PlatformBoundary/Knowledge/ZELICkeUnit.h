#pragma once
// A unit of a physical magnitude: millimetre, degree, degree Celsius...
//
// Values are held in the magnitude's base unit (the MKS unit: metre, radian, kilogram,
// kelvin, second...) and shown in a unit. A unit converts both ways,
//     shown = base x scale + offset        base = (shown - offset) / scale,
// the offset being non-zero only for temperatures on a shifted scale (Celsius,
// Fahrenheit), and writes a shown value as text with a fixed count of decimals. Units
// are immutable and shared: the same unit object serves every magnitude of its kind,
// so IsEqual (identity) tells whether two magnitudes show the same unit.
#include "ZELKnowledge_export.h"
#include "ZELBaseUnknown.h"
#include "ZELMetaClass.h"
#include "ZELUnicodeString.h"

class ZELKNOWLEDGE_EXPORT ZELICkeUnit : public ZELBaseUnknown
{
    ZEL_DECLARE_META_CLASS(ZELICkeUnit)

public:
    // Most decimals Format writes; a double carries no more than this meaningfully.
    static constexpr int MaxDecimals = 15;

    // The unit's name in words ("Millimeter") and its symbol ("mm"; empty for a plain
    // ratio).
    virtual const ZELUnicodeString& GetName() const = 0;
    virtual const ZELUnicodeString& GetSymbol() const = 0;

    // From the base unit to this unit, and back.
    virtual double ConvertFromMKS(double mks) const = 0;
    virtual double ConvertToMKS(double value) const = 0;

    // `value` (already in this unit) with exactly `decimals` digits after the point,
    // rounded to nearest, without the symbol: 12.5 with 2 decimals gives "12.50". The
    // point is always '.', whatever the process locale. Decimals below 0 read as 0, above
    // MaxDecimals as MaxDecimals. A value that rounds to zero is written without a sign
    // ("0.00", never "-0.00"); infinities give "inf" and "-inf", not-a-number "nan".
    virtual ZELUnicodeString Format(double value, int decimals) const;

    // True when `other` is this very unit.
    bool IsEqual(const ZELBaseUnknown* other) const { return other == this; }

protected:
    ZELICkeUnit() = default;
    ~ZELICkeUnit() override = default;
};
