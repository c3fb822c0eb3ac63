/*
 * Checks and stores the unit, magnitude and precision of a control, leaving their display to
 * derived classes. The setters store first and call PresentationChanged afterwards, so an override
 * can read the new value through the getters. A refused value is logged and changes nothing, and
 * repeating the current unit or magnitude returns S_FALSE without the call.
 */
#include "ZELDlgControl.h"
#include "ZELDlgLog.h"

#include <cstdio>

bool ZELDlgControl::IsUnit(int value)
{
    // The range has holes: 43 and 134 pass, while 44 and 135 do not.
    return value >= DynamicViscosityDapoise && value <= MassPerAreaLbPerin2 && value != Unused13 &&
           value != Unused14 && value != Unused44;
}

bool ZELDlgControl::IsMagnitude(int value)
{
    return value >= MagnitudeNone && value <= MagnitudeMassPerArea;
}

HRESULT ZELDlgControl::SetUnit(ZELDlgUnit unit)
{
    if (!IsUnit(unit)) {
        qCWarning(ZELDlgLog, "%s: unit %d refused", GetName().c_str(), static_cast<int>(unit));
        return E_INVALIDARG;
    }
    if (unit == _unit)
        return S_FALSE;
    _unit = unit;
    PresentationChanged(Presentation::Unit);
    return S_OK;
}

HRESULT ZELDlgControl::SetMagnitude(ZELDlgMagnitude magnitude)
{
    if (!IsMagnitude(magnitude)) {
        qCWarning(ZELDlgLog, "%s: magnitude %d refused", GetName().c_str(), static_cast<int>(magnitude));
        return E_INVALIDARG;
    }
    if (magnitude == _magnitude)
        return S_FALSE;
    _magnitude = magnitude;
    PresentationChanged(Presentation::Magnitude);
    return S_OK;
}

HRESULT ZELDlgControl::SetPrecision(int digits, unsigned char kind)
{
    if (digits < 0 || digits > 17) {
        qCWarning(ZELDlgLog, "%s: precision %d refused (0 .. 17)", GetName().c_str(), digits);
        return E_INVALIDARG;
    }
    // Any non-zero kind is stored as 1, so a kind of 7 reads back as 1.
    const unsigned char normalised = kind ? 1 : 0;
    _precision = digits;
    _precisionKind = normalised;
    // Called even when nothing changed: a spinner whose format was set by text goes back
    // to the precision's format, which is what the caller asks for here.
    PresentationChanged(Presentation::Precision);
    return S_OK;
}

std::string ZELDlgControl::GetPrecisionFormat() const
{
    // The longest result, "%.17g", takes 6 bytes with its terminator. Precision 2 with kind 0
    // gives "%.2f".
    char format[8];
    std::snprintf(format, sizeof format, "%%.%d%c", _precision, _precisionKind ? 'g' : 'f');
    return format;
}
