#pragma once
// A pair of values bound by their ratio, for the property panels of the widget framework.
//
// A primary value, a secondary value and the ratio primary / secondary. Changing one
// value moves the other so that the ratio stays; changing the ratio moves the secondary
// value; the pair can also be set as one point. Like ZELRbaUIScalarSoftHardRange it draws
// nothing: its look is the style "Default" of "ZELRbaUI.sypstyle", bound to its
// properties by name. Besides the values it publishes, for the style only (none of them
// is applied to the values): soft and hard ranges and a decimal precision for the
// values, a magnitude, bounds and a precision for the ratio read from the configuration
// catalog "ZELRbaUIScalarRatio" at every request, and three header texts of the message
// catalog "ZELRbaUIScalarRatio". Every change is announced property by property and
// logged on the trace channel "ZELRbaUIScalarRatio" when it is enabled.
//
// The ratio is never stored: primary / d, where d is the secondary value, or 1e-9 when
// the secondary value is below 1e-9 (zero and negative values included).
//
// When the ratio is 0 (the primary value is 0) or not a finite number, or when new
// primary / ratio is not one (beyond the largest double), it cannot carry a new primary
// value over to the secondary one: SetPrimaryValue then keeps the secondary value
// (logging "SecondaryValue not updated") and announces "Values", "PrimaryValue",
// "RatioValue". SetSecondaryValue and SetRatioValue, whose other value would not be
// finite, are refused with a Warning and change nothing.
//
// Not a number: the value, ratio, point and bound setters refuse NaN with the Warning
// "'<property>' ignored: not a number"; nothing changes and nothing is announced.
// Infinity: the value, ratio and point setters refuse +inf and -inf the same way, with
// "'<property>' ignored: not a finite number" (an infinite value leaves a ratio of 0 or
// infinity, from which no value comes back). The bounds, only published, take infinities.
//
// There is no re-entry guard: a setter called by a listener during an announcement runs
// at once. The magnitude getter returns a borrowed pointer (unlike the soft/hard range
// scalar's): the caller must not release it.
#include "ZELRbaDlgComponent_export.h"
#include "ZELISYPIntrospectable.h"
#include "ZELMathPoint2D.h"
#include "ZELMetaClass.h"
#include "ZELUnicodeString.h"
#include "ZELVidCtl.h"

class QRNSysTrace;
class ZELICkeMagnitude;
class ZELSYPIntrospectableAdapter;

class ZELRBADLGCOMPONENT_EXPORT ZELRbaUIScalarRatio : public ZELVidCtl, public ZELISYPIntrospectable
{
    ZEL_DECLARE_META_CLASS(ZELRbaUIScalarRatio)

public:
    // A secondary value (or a ratio) below this counts as this in the divisions.
    static constexpr double SmallestDivisor = 1e-9;

    ZELRbaUIScalarRatio();
    // The same control placed under `parent` (a panel or a widget) with a name.
    ZELRbaUIScalarRatio(ZELCommand* parent, const ZELString& name);

    double GetPrimaryValue() const { return _primaryValue; }
    double GetSecondaryValue() const { return _secondaryValue; }
    // Keep the ratio; announce "Values", "PrimaryValue", "SecondaryValue", "RatioValue".
    void SetPrimaryValue(const double& value);
    void SetSecondaryValue(const double& value);
    double GetRatioValue() const;
    // Moves the secondary value; announces "Values", "SecondaryValue", "RatioValue".
    void SetRatioValue(const double& ratio);
    // (primary, secondary).
    ZELMathPoint2D GetValues() const { return ZELMathPoint2D(_primaryValue, _secondaryValue); }
    // Both values; a point that single precision and the default tolerance cannot tell
    // from the stored pair changes nothing.
    void SetValues(const ZELMathPoint2D& values);

    double GetSoftMinimum() const { return _softMinimum; }
    double GetSoftMaximum() const { return _softMaximum; }
    double GetHardMinimum() const { return _hardMinimum; }
    double GetHardMaximum() const { return _hardMaximum; }
    // Each announces its own property.
    void SetSoftMinimum(const double& value);
    void SetSoftMaximum(const double& value);
    void SetHardMinimum(const double& value);
    void SetHardMaximum(const double& value);

    int GetDecimalPrecision() const { return _decimalPrecision; }
    void SetDecimalPrecision(const int& precision);

    // Borrowed; null if none.
    ZELICkeMagnitude* GetMagnitude() const { return _magnitude; }
    // May be null; announces "Magnitude".
    void SetMagnitude(ZELICkeMagnitude* magnitude);

    // From the configuration (keys RatioSoftMinimum, RatioSoftMaximum, RatioHardMinimum,
    // RatioHardMaximum, RatioDecimalPrecision); a missing key gives 0.5, 2.0, 0.01, 100.0
    // and 2 with a Warning line, a value that does not begin with a number the same with
    // an Error line. Text after the number is ignored.
    double GetRatioSoftMinimum() const;
    double GetRatioSoftMaximum() const;
    double GetRatioHardMinimum() const;
    double GetRatioHardMaximum() const;
    int GetRatioDecimalPrecision() const;

    // "RatioHeader.Label", "RatioHeader.ValuePresenter.Text" and
    // "RatioHeader.RatioPresenter.Text" of the catalog; empty when missing.
    ZELUnicodeString GetRatioHeaderLabel() const;
    ZELUnicodeString GetValuePresenterText() const;
    ZELUnicodeString GetRatioPresenterText() const;

    // Level 0: "ZELRbaUIScalarRatio"; otherwise the base class's for level - 1.
    const char* GetResourceFilename(int level) const override;

    ZELBaseUnknown* GetIntrospectableImpl() const override;

protected:
    ~ZELRbaUIScalarRatio() override;

private:
    void Initialize();
    void Store(double primary, double secondary, double oldRatio, const char* const* announced, int count);
    void SetBound(double& member, const char* property, double value);
    double ReadRatioBound(const char* key, double fallback, const char* infoFormat) const;
    ZELUnicodeString HeaderText(const char* key) const;

    QRNSysTrace* _trace = nullptr;
    double _primaryValue = 0.5;
    double _secondaryValue = 0.5;
    int _decimalPrecision = 1;
    double _hardMinimum = -1.7976931348623157e+308;
    double _hardMaximum = 1.7976931348623157e+308;
    double _softMinimum = -1.7976931348623157e+308;
    double _softMaximum = 1.7976931348623157e+308;
    ZELICkeMagnitude* _magnitude = nullptr;
    // The implementation behind ZELISYPIntrospectable, through which properties are
    // announced.
    ZELSYPIntrospectableAdapter* _introspection = nullptr;
};
