#pragma once
// A scalar with a soft and a hard range, for the property panels of the widget framework.
//
// The control draws nothing: its look is the style "Default" of the style file
// "ZELRbaUI.sypstyle", whose widgets (a slider on the integral scale, the value text with
// its unit, the two ranges as tooltips) are bound to its properties by name. The control
// is the model behind them:
//
//   - a value; a soft range, the span the slider covers, which widens by itself to hold
//     the value (the effective bounds are read by GetSoftMinimum / GetSoftMaximum; the
//     stored ones are shown in GetSoftRangeAsText); a hard range, only shown;
//   - a decimal precision, which sets the step: 10 to the power -precision;
//   - the value, the step and the span on an integral scale from 0 (the effective soft
//     minimum) to 10000 (the effective soft maximum), truncated towards zero, neither
//     rounded to the step nor clamped;
//   - texts for the value and the ranges in the display unit of an optional magnitude;
//   - after each change, the announcement of every property whose value changed, in a
//     fixed order (see the setters), so that the bound widgets read them again;
//   - a re-entry guard: while a new value is being announced, any other SetValue or
//     SetValueAsInt (a bound widget writing back what it was just told) is refused with
//     the Warning "Propagation locked";
//   - lines on the trace channel "ZELRbaUIScalarSoftHardRange" when it is enabled.
//
// Integral scale on a range it cannot map. The scale is defined for a finite, non-empty
// effective soft range. Otherwise:
//   - unbounded (the default ±1.7976931348623157e+308, whose span overflows to
//     infinity): GetValueAsInt is 0, GetStepAsInt and GetBigStepAsInt are 0, and
//     SetValueAsInt changes nothing (Warning "Integral value %d ignored: ...");
//   - empty (both effective bounds equal to the value): GetValueAsInt is 0,
//     GetStepAsInt and GetBigStepAsInt are 0, and SetValueAsInt sets the value it
//     already has (nothing happens).
// Integral results beyond the int range saturate at INT_MIN / INT_MAX. A point whose
// value is not finite (far outside the scale on a huge range) is refused with the Warning
// "Integral value %d ignored: ...".
//
// Round trip: the value that SetValueAsInt(i) sets reads back as i from GetValueAsInt on
// the same range, for every point i of the scale; other values are truncated.
//
// Not a number: SetValue and the four bound setters refuse NaN with the Warning
// "'<property>' ignored: not a number"; nothing changes and nothing is announced.
// Infinity: SetValue, SetSoftMinimum and SetSoftMaximum refuse +inf and -inf the same way,
// with "'<property>' ignored: not a finite number" (an infinite soft range has no value
// for any point of the slider, which would stick); an unbounded soft range is the default
// ±1.7976931348623157e+308 above. The hard bounds, only shown, take infinities.
//
// Ownership: the control holds one reference on its magnitude. Like every widget it is
// counted: the default constructor makes a root control owned by its creator (Release
// it, or Destroy()); the constructor with a parent places it in a panel or widget.
#include "ZELRbaDlgComponent_export.h"
#include "ZELISYPIntrospectable.h"
#include "ZELMetaClass.h"
#include "ZELUnicodeString.h"
#include "ZELVidCtlTweaker.h"

class QRNSysTrace;
class ZELICkeMagnitude;
class ZELICkeUnit;
class ZELSYPEventArgs;
class ZELSYPIntrospectableAdapter;

class ZELRBADLGCOMPONENT_EXPORT ZELRbaUIScalarSoftHardRange : public ZELVidCtlTweaker, public ZELISYPIntrospectable
{
    ZEL_DECLARE_META_CLASS(ZELRbaUIScalarSoftHardRange)

public:
    static constexpr int IntegralMinimum = 0;
    static constexpr int IntegralMaximum = 10000;
    // A bound change smaller than this (absolute) is ignored.
    static constexpr double BoundResolution = 0.001;

    ZELRbaUIScalarSoftHardRange();
    // The same control placed under `parent` (a panel or a widget) with a name.
    ZELRbaUIScalarSoftHardRange(ZELCommand* parent, const ZELString& name);

    double GetValue() const { return _value; }
    // Announces "Value", "ValueAsInt", "ValueAsText"; then, when the value lies beyond a
    // stored soft bound, sets that bound to it (with its own announcements). Refused
    // while a value is being announced. Nothing happens for the current value.
    void SetValue(const double& value);

    int GetValueAsInt() const;
    // lo + (hi - lo) x (i / 10000), then SetValue. See the class comment for ranges the
    // scale cannot map.
    void SetValueAsInt(const int& value);
    int GetMinimumAsInt() const { return IntegralMinimum; }
    int GetMaximumAsInt() const { return IntegralMaximum; }

    // The effective bounds: the value when it lies beyond the stored bound.
    double GetSoftMinimum() const;
    double GetSoftMaximum() const;
    // Announce "StepAsInt", "BigStepAsInt", "ValueAsInt", then "SoftMinimum" (or
    // "SoftMaximum"), "SoftRangeAsText". Neither moves the value nor checks the order.
    void SetSoftMinimum(const double& value);
    void SetSoftMaximum(const double& value);
    double GetHardMinimum() const { return _hardMinimum; }
    double GetHardMaximum() const { return _hardMaximum; }
    // Announce "HardMinimum" (or "HardMaximum"), "HardRangeAsText".
    void SetHardMinimum(const double& value);
    void SetHardMaximum(const double& value);

    int GetDecimalPrecision() const { return _decimalPrecision; }
    // Announces "ValueAsText", "SoftRangeAsText", "HardRangeAsText", "DecimalPrecision",
    // "Step", "StepAsInt", "BigStepAsInt".
    void SetDecimalPrecision(const int& precision);
    // 10 to the power -precision: 0.1 for 1, 100 for -2.
    double GetStep() const;
    int GetStepAsInt() const;
    // Ten steps.
    int GetBigStepAsInt() const;

    // The magnitude with one added reference that the caller releases; null if none.
    ZELICkeMagnitude* GetMagnitude() const;
    // May be null. Announces "Unit", "Suffix", "Magnitude", "ValueAsText",
    // "SoftRangeAsText", "HardRangeAsText". Setting the same magnitude does nothing.
    void SetMagnitude(ZELICkeMagnitude* magnitude);
    // The magnitude's current unit with one added reference that the caller releases;
    // null without magnitude or unit.
    ZELICkeUnit* GetUnit() const;
    // The unit's symbol; empty without unit.
    ZELUnicodeString GetSuffix() const;

    // In the unit with the decimal precision's count of decimals; without a unit, as
    // "%g" writes it (0.5, 1.23457e+06).
    ZELUnicodeString GetValueAsText() const;
    // The stored bounds written as the value is, in the message "TooltipTemplate" of the
    // catalog "ZELRbaUIScalarSoftHardRange" (parameter 1 the minimum, 2 the maximum).
    ZELUnicodeString GetSoftRangeAsText() const;
    ZELUnicodeString GetHardRangeAsText() const;

    // For the style's slider: a slider sender shows the value text in its magnifier; any
    // other sender is ignored.
    void OnSliderValueChanged(ZELBaseUnknown* sender, ZELSYPEventArgs* arguments);

    // Level 0: "ZELRbaUIScalarSoftHardRange"; otherwise the base class's for level - 1.
    const char* GetResourceFilename(int level) const override;

    ZELBaseUnknown* GetIntrospectableImpl() const override;

protected:
    ~ZELRbaUIScalarSoftHardRange() override;

private:
    void Initialize();
    // `finiteOnly`: infinities are refused as NaN is.
    void SetBound(double& member, const char* property, double value, bool finiteOnly, const char* const* announced,
                  int count);
    ZELUnicodeString WriteValue(double value, ZELICkeUnit* unit) const;
    ZELUnicodeString RangeText(double minimum, double maximum) const;
    // The step on the integral scale, with its trace line.
    int StepAsInt() const;

    QRNSysTrace* _trace = nullptr;
    double _value = 0.5;
    int _decimalPrecision = 1;
    double _hardMinimum = -1.7976931348623157e+308;
    double _hardMaximum = 1.7976931348623157e+308;
    double _softMinimum = -1.7976931348623157e+308;
    double _softMaximum = 1.7976931348623157e+308;
    ZELICkeMagnitude* _magnitude = nullptr;
    bool _propagationLocked = false;
    // The implementation behind ZELISYPIntrospectable, through which properties are
    // announced.
    ZELSYPIntrospectableAdapter* _introspection = nullptr;
};
