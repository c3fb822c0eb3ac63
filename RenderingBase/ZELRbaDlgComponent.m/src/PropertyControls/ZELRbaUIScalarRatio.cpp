/*
 * Keeps two values and the ratio between them consistent, and announces each change so that bound
 * widgets read the properties again. Only the two values are stored; the ratio is computed from
 * them on demand. Each value setter refuses unusable input, returns early when nothing changes,
 * works out the complete new pair, and passes it to one common method that stores it and then
 * announces. Bounds and precision are kept for display and do not limit the values, while the
 * limits of the ratio are read from the configuration at each call.
 */
#include "ZELRbaUIScalarRatio.h"

#include "QRNSysTrace.h"
#include "ZELICkeMagnitude.h"
#include "ZELMsgCatalog.h"
#include "ZELRbaConfiguration.h"
#include "ZELRbaPropertyControlParts.h"
#include "ZELRbaPropertyControlSupport.h"
#include "ZELSYPHashMapComparatorDouble.h"
#include "ZELSYPIntrospectableAdapter.h"
#include "ZELTolerance.h"

#include <cmath>
#include <string_view>

ZEL_IMPLEMENT_META_CLASS(ZELRbaUIScalarRatio, ZELVidCtl)

namespace {

// The names announced after a change, in this order. The three lists differ in which of the two
// values moved: "Values" and "RatioValue" are in each, and a value that stayed the same is left
// out.
const char* const kBothAnnounced[] = {"Values", "PrimaryValue", "SecondaryValue", "RatioValue"};
const char* const kSecondaryAnnounced[] = {"Values", "SecondaryValue", "RatioValue"};
const char* const kPrimaryAnnounced[] = {"Values", "PrimaryValue", "RatioValue"};

// The log formats line up the three names.
constexpr const char* kPrimaryLine = "PrimaryValue   updated from %.3f to %.3f";
constexpr const char* kSecondaryLine = "SecondaryValue updated from %.3f to %.3f";
constexpr const char* kRatioLine = "RatioValue     updated from %.3f to %.3f";

// Raises a divisor below SmallestDivisor to that constant, so a secondary value or ratio of 0, or
// a negative one, never ends up as the divisor itself.
double Divisor(double d)
{
    return d >= ZELRbaUIScalarRatio::SmallestDivisor ? d : ZELRbaUIScalarRatio::SmallestDivisor;
}

// A nonzero result from the comparator counts as equal. The setters use this to return before
// announcing, which also ends the exchange when a listener writes the same value back.
bool Equal(double a, double b)
{
    return ZELSYPHashMapComparatorDouble(a, b) != 0;
}

// A value or bound that is not a number is refused: the ratio and every value made from
// it would be NaN from then on. Values must also be finite: an infinite one gives an
// infinite or a zero ratio, from which no finite value comes back. The bounds are only
// published, and may be infinite.
bool Refused(QRNSysTrace* trace, const char* property, double value, bool finiteOnly = true)
{
    if (!std::isnan(value) && (!finiteOnly || std::isfinite(value)))
        return false;
    if (trace)
        trace->Warning("'%s' ignored: %s", property, ZELRbaNotFiniteReason(value));
    return true;
}

// A value that the ratio makes beyond the largest double is refused likewise.
bool RefusedAsInfinite(QRNSysTrace* trace, const char* property, double value)
{
    if (std::isfinite(value))
        return false;
    // Names the value that would have become infinite, which is the one not being set: a refused
    // "SecondaryValue" blames PrimaryValue, and a refused "RatioValue" blames SecondaryValue.
    if (trace)
        trace->Warning("'%s' ignored: it would make %s %g", property,
                       std::string_view(property) == "SecondaryValue" ? "PrimaryValue" : "SecondaryValue", value);
    return true;
}

} // namespace

ZELRbaUIScalarRatio::ZELRbaUIScalarRatio() : ZELVidCtl()
{
    Initialize();
}

ZELRbaUIScalarRatio::ZELRbaUIScalarRatio(ZELCommand* parent, const ZELString& name) : ZELVidCtl(parent, name)
{
    Initialize();
}

// Shared by both constructors. It fills _trace and _introspection, which the destructor hands to
// the matching close call together with the magnitude.
void ZELRbaUIScalarRatio::Initialize()
{
    ZELRbaOpenPropertyControl(this, "ZELRbaUIScalarRatio", _trace, _introspection);
    SetCustomStyle("ZELRbaUI.sypstyle", "Default", "");
}

ZELRbaUIScalarRatio::~ZELRbaUIScalarRatio()
{
    ZELRbaClosePropertyControl(_trace, _introspection, _magnitude);
}

ZELBaseUnknown* ZELRbaUIScalarRatio::GetIntrospectableImpl() const
{
    return _introspection;
}

// ---- Values ----

double ZELRbaUIScalarRatio::GetRatioValue() const
{
    // Derived at each call, so it cannot disagree with the stored pair: 10 and 4 give 2.5. When
    // the secondary value is below SmallestDivisor, the ratio is taken against that constant
    // instead.
    return _primaryValue / Divisor(_secondaryValue);
}

// Both values are in place before the first announcement, so a listener that reads any of the
// properties sees the finished pair. The old ratio has to be passed in because GetRatioValue
// already returns the new one by the time it is logged.
void ZELRbaUIScalarRatio::Store(double primary, double secondary, double oldRatio, const char* const* announced,
                                int count)
{
    // A listener may drop the last reference to this control while it is told.
    const ZELRef<ZELBaseUnknown> keepAlive(this);
    _primaryValue = primary;
    _secondaryValue = secondary;
    if (_trace)
        _trace->Info(kRatioLine, oldRatio, GetRatioValue());
    for (int i = 0; i < count; ++i)
        ZELRbaAnnounceProperty(this, announced[i]);
}

// Keeps the ratio and moves the secondary value with the primary. From 10 and 4, whose ratio is
// 2.5, setting 20 gives a secondary value of 8.
void ZELRbaUIScalarRatio::SetPrimaryValue(const double& value)
{
    const double p = value;
    if (Refused(_trace, "PrimaryValue", p) || Equal(p, _primaryValue))
        return;
    const double r = GetRatioValue();
    if (_trace)
        _trace->Info(kPrimaryLine, _primaryValue, p);
    if (r == 0.0 || !std::isfinite(r) || !std::isfinite(p / r)) {
        // A ratio of 0 (or none), or one that takes the new primary value beyond the
        // largest double, cannot carry it over: p / r would be infinite or not a number,
        // so the secondary value stays.
        if (_trace)
            _trace->Info("SecondaryValue not updated");
        // Here the ratio changes instead of the secondary value. From 0 and 4, setting 10 leaves
        // the 4 alone and the ratio goes from 0 to 2.5, which is why the shorter list of names is
        // announced.
        Store(p, _secondaryValue, r, kPrimaryAnnounced, ZELRbaCountOf(kPrimaryAnnounced));
        return;
    }
    const double s = p / r;
    if (_trace)
        _trace->Info(kSecondaryLine, _secondaryValue, s);
    Store(p, s, r, kBothAnnounced, ZELRbaCountOf(kBothAnnounced));
}

// Keeps the ratio and moves the primary value. From 10 and 4, setting 6 gives a primary value of
// 15. A ratio of 0 needs no special case as it does in SetPrimaryValue, because multiplying by it
// simply gives 0.
void ZELRbaUIScalarRatio::SetSecondaryValue(const double& value)
{
    const double s = value;
    if (Refused(_trace, "SecondaryValue", s) || Equal(s, _secondaryValue))
        return;
    const double r = GetRatioValue();
    const double p = s * r;
    // Checked before anything is stored, so a refused value leaves the pair as it was. The test
    // also catches a product that is not a number, such as 0 times an infinite ratio.
    if (RefusedAsInfinite(_trace, "SecondaryValue", p))
        return;
    if (_trace) {
        _trace->Info(kPrimaryLine, _primaryValue, p);
        _trace->Info(kSecondaryLine, _secondaryValue, s);
    }
    Store(p, s, r, kBothAnnounced, ZELRbaCountOf(kBothAnnounced));
}

// Keeps the primary value and solves for the secondary. From 10 and 4, a ratio of 5 gives a
// secondary value of 2.
void ZELRbaUIScalarRatio::SetRatioValue(const double& ratio)
{
    const double wanted = ratio;
    if (Refused(_trace, "RatioValue", wanted))
        return;
    const double r = GetRatioValue();
    if (Equal(wanted, r))
        return;
    // A wanted ratio below SmallestDivisor is replaced by that constant in the division, so the
    // ratio read back afterwards can differ from the one asked for.
    const double s = _primaryValue / Divisor(wanted);
    if (RefusedAsInfinite(_trace, "RatioValue", s))
        return;
    if (_trace) {
        _trace->Info("PrimaryValue   not updated");
        _trace->Info(kSecondaryLine, _secondaryValue, s);
    }
    Store(_primaryValue, s, r, kSecondaryAnnounced, ZELRbaCountOf(kSecondaryAnnounced));
}

// Sets both values at once, without preserving the old ratio; the new one follows from the pair.
// Both coordinates are checked before either is used, so one bad coordinate refuses the whole
// pair.
void ZELRbaUIScalarRatio::SetValues(const ZELMathPoint2D& values)
{
    const ZELMathPoint2D wanted = values;
    if (Refused(_trace, "Values", wanted.x) || Refused(_trace, "Values", wanted.y))
        return;
    // Compared as the single-precision pair a style's widgets hold, within the default
    // tolerance: what those cannot tell apart is no change.
    const ZELTolerance& tolerance = ZELGetDefaultTolerance();
    // Both coordinates must match for the call to be ignored. Rounding serves only this
    // comparison: when the pair is stored, it is stored in the precision it came in.
    const bool same =
        tolerance.IsSame(ZELRbaRoundToSingle(_primaryValue), ZELRbaRoundToSingle(wanted.x)) &&
        tolerance.IsSame(ZELRbaRoundToSingle(_secondaryValue), ZELRbaRoundToSingle(wanted.y));
    if (same)
        return;
    const double r = GetRatioValue();
    if (_trace) {
        _trace->Info(kPrimaryLine, _primaryValue, wanted.x);
        _trace->Info(kSecondaryLine, _secondaryValue, wanted.y);
    }
    Store(wanted.x, wanted.y, r, kBothAnnounced, ZELRbaCountOf(kBothAnnounced));
}

// ---- Bounds, precision, magnitude ----

void ZELRbaUIScalarRatio::SetBound(double& member, const char* property, double value)
{
    // The last argument lets infinite bounds through, while NaN is still refused. The property
    // name serves both the log and the announcement, so it must be the published name of the
    // member passed with it.
    if (Refused(_trace, property, value, false) || Equal(value, member))
        return;
    const ZELRef<ZELBaseUnknown> keepAlive(this);
    if (_trace)
        _trace->Info("'%s' updated from %.3f to %.3f", property, member, value);
    member = value;
    ZELRbaAnnounceProperty(this, property);
}

// The bounds are independent of one another and of the values: setting one neither moves another
// nor clamps a value already held.
void ZELRbaUIScalarRatio::SetSoftMinimum(const double& value) { SetBound(_softMinimum, "SoftMinimum", value); }
void ZELRbaUIScalarRatio::SetSoftMaximum(const double& value) { SetBound(_softMaximum, "SoftMaximum", value); }
void ZELRbaUIScalarRatio::SetHardMinimum(const double& value) { SetBound(_hardMinimum, "HardMinimum", value); }
void ZELRbaUIScalarRatio::SetHardMaximum(const double& value) { SetBound(_hardMaximum, "HardMaximum", value); }

void ZELRbaUIScalarRatio::SetDecimalPrecision(const int& precision)
{
    const int p = precision;
    if (p == _decimalPrecision)
        return;
    const ZELRef<ZELBaseUnknown> keepAlive(this);
    if (_trace)
        _trace->Info("'%s' updated from %d to %d", "DecimalPrecision", _decimalPrecision, p);
    _decimalPrecision = p;
    ZELRbaAnnounceProperty(this, "DecimalPrecision");
}

void ZELRbaUIScalarRatio::SetMagnitude(ZELICkeMagnitude* magnitude)
{
    if (!ZELRbaIsOtherMagnitude(_magnitude, magnitude))
        return;
    // Held before the replacement, so the control outlives its listeners' reactions. The new
    // magnitude is in place before it is announced, and a listener reading it back gets the new
    // one.
    const ZELRef<ZELBaseUnknown> keepAlive(this);
    ZELRbaReplaceMagnitude(_magnitude, magnitude, _trace);
    ZELRbaAnnounceProperty(this, "Magnitude");
}

// ---- Configuration ----

double ZELRbaUIScalarRatio::ReadRatioBound(const char* key, double fallback, const char* infoFormat) const
{
    // Reads the configuration at each call and caches nothing. A missing key is logged as a
    // warning and an unreadable text as an error, and both give the fallback. Text after the
    // number is ignored, so "0.25x" reads as 0.25.
    const char* catalog = GetResourceFilename(0);
    ZELString text;
    if (ZELRbaConfiguration::GetHierarchicalValue(catalog, key, text) < 0) {
        if (_trace)
            _trace->Warning("%s key not found into catalog %s { default = %.3f }", key, catalog, fallback);
        return fallback;
    }
    double value = 0.0;
    if (!ZELRbaReadLeadingDouble(text.str(), value)) {
        if (_trace)
            _trace->ErrorAt(__FILE__, __LINE__, "Could not parse %s : %s { default = %.3f }", key, text, fallback);
        return fallback;
    }
    // The caller's format must take exactly one floating-point argument.
    if (_trace)
        _trace->Info(infoFormat, value);
    return value;
}

// The default limits are symmetric around a ratio of 1: 0.01 and 100 are reciprocals, as are the
// soft limits 0.5 and 2. Swapping the two values therefore stays within the same defaults.
double ZELRbaUIScalarRatio::GetRatioHardMinimum() const
{
    return ReadRatioBound("RatioHardMinimum", 0.01, "RatioHardMinimum is %.3f");
}

double ZELRbaUIScalarRatio::GetRatioHardMaximum() const
{
    return ReadRatioBound("RatioHardMaximum", 100.0, "RatioHardMaximum is %.3f");
}

double ZELRbaUIScalarRatio::GetRatioSoftMinimum() const
{
    return ReadRatioBound("RatioSoftMinimum", 0.5, "RatioSoftMinimum is %.3f");
}

double ZELRbaUIScalarRatio::GetRatioSoftMaximum() const
{
    return ReadRatioBound("RatioSoftMaximum", 2.0, "RatioSoftMaximum is %.3f");
}

int ZELRbaUIScalarRatio::GetRatioDecimalPrecision() const
{
    constexpr const char* key = "RatioDecimalPrecision";
    constexpr int fallback = 2;
    const char* catalog = GetResourceFilename(0);
    ZELString text;
    if (ZELRbaConfiguration::GetHierarchicalValue(catalog, key, text) < 0) {
        if (_trace)
            _trace->Warning("%s key not found into catalog %s { default = %d }", key, catalog, fallback);
        return fallback;
    }
    // Reading stops at the first character that is not a digit, so "2.7" gives 2, and a number
    // beyond the int range gives the fallback.
    int value = 0;
    if (!ZELRbaReadLeadingInt(text.str(), value)) {
        if (_trace)
            _trace->ErrorAt(__FILE__, __LINE__, "Could not parse %s : %s { default = %d }", key, text, fallback);
        return fallback;
    }
    return value;
}

// ---- Header texts ----

ZELUnicodeString ZELRbaUIScalarRatio::HeaderText(const char* key) const
{
    // The class's own resource name selects the message catalog, the same name that the ratio
    // limits pass as their configuration catalog.
    return ZELMsgCatalog::BuildMessage(GetResourceFilename(0), key, nullptr, 0, ZELUnicodeString(), nullptr);
}

ZELUnicodeString ZELRbaUIScalarRatio::GetRatioHeaderLabel() const { return HeaderText("RatioHeader.Label"); }
ZELUnicodeString ZELRbaUIScalarRatio::GetValuePresenterText() const
{
    return HeaderText("RatioHeader.ValuePresenter.Text");
}
ZELUnicodeString ZELRbaUIScalarRatio::GetRatioPresenterText() const
{
    return HeaderText("RatioHeader.RatioPresenter.Text");
}

// Level 0 or below names this class's own resource; a higher level is passed to the base class
// less one, so level 1 asks the base for its level 0.
const char* ZELRbaUIScalarRatio::GetResourceFilename(int level) const
{
    return level <= 0 ? "ZELRbaUIScalarRatio" : ZELVidCtl::GetResourceFilename(level - 1);
}
