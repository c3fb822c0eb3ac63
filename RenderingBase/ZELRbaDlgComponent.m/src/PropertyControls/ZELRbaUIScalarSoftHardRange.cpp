#include "ZELRbaUIScalarSoftHardRange.h"

#include "QRNSysTrace.h"
#include "ZELICkeMagnitude.h"
#include "ZELICkeUnit.h"
#include "ZELMsgCatalog.h"
#include "ZELRbaPropertyControlParts.h"
#include "ZELRbaPropertyControlSupport.h"
#include "ZELSYPHashMapComparatorDouble.h"
#include "ZELSYPIntrospectableAdapter.h"
#include "ZELVidCtlAbstractSlider.h"

#include <climits>
#include <cmath>
#include <iterator>

ZEL_IMPLEMENT_META_CLASS(ZELRbaUIScalarSoftHardRange, ZELVidCtlTweaker)

namespace {

// What each change announces, in order: the bound widgets read these again.
const char* const kValueAnnounced[] = {"Value", "ValueAsInt", "ValueAsText"};
const char* const kSoftMinimumAnnounced[] = {"StepAsInt", "BigStepAsInt", "ValueAsInt", "SoftMinimum",
                                             "SoftRangeAsText"};
const char* const kSoftMaximumAnnounced[] = {"StepAsInt", "BigStepAsInt", "ValueAsInt", "SoftMaximum",
                                             "SoftRangeAsText"};
const char* const kHardMinimumAnnounced[] = {"HardMinimum", "HardRangeAsText"};
const char* const kHardMaximumAnnounced[] = {"HardMaximum", "HardRangeAsText"};
const char* const kPrecisionAnnounced[] = {"ValueAsText", "SoftRangeAsText", "HardRangeAsText", "DecimalPrecision",
                                           "Step", "StepAsInt", "BigStepAsInt"};
const char* const kMagnitudeAnnounced[] = {"Unit", "Suffix", "Magnitude", "ValueAsText", "SoftRangeAsText",
                                           "HardRangeAsText"};

constexpr double kScale = ZELRbaUIScalarSoftHardRange::IntegralMaximum;

// Whether [lo, hi] can be mapped onto the integral scale: finite and not empty.
bool IsMappable(double lo, double hi)
{
    const double span = hi - lo;
    return std::isfinite(span) && span > 0.0;
}

// The value at point i of the integral scale on [lo, hi]. std::lerp takes the fraction
// of the span, never span x i, which overflows when one bound is near the largest
// double; it gives lo and hi exactly at 0 and 10000, and grows with i.
double PointValue(int i, double lo, double hi)
{
    return std::lerp(lo, hi, i / kScale);
}

} // namespace

ZELRbaUIScalarSoftHardRange::ZELRbaUIScalarSoftHardRange() : ZELVidCtlTweaker()
{
    Initialize();
}

ZELRbaUIScalarSoftHardRange::ZELRbaUIScalarSoftHardRange(ZELCommand* parent, const ZELString& name)
    : ZELVidCtlTweaker(parent, name)
{
    Initialize();
}

void ZELRbaUIScalarSoftHardRange::Initialize()
{
    ZELRbaOpenPropertyControl(this, "ZELRbaUIScalarSoftHardRange", _trace, _introspection);
    SetCustomStyle("ZELRbaUI.sypstyle", "Default", "");
}

ZELRbaUIScalarSoftHardRange::~ZELRbaUIScalarSoftHardRange()
{
    ZELRbaClosePropertyControl(_trace, _introspection, _magnitude);
}

ZELBaseUnknown* ZELRbaUIScalarSoftHardRange::GetIntrospectableImpl() const
{
    return _introspection;
}

// ---- Value ----

void ZELRbaUIScalarSoftHardRange::SetValue(const double& value)
{
    if (_propagationLocked) {
        if (_trace)
            _trace->Warning("Propagation locked");
        return;
    }
    const double v = value;
    // An infinite value would widen the soft range to infinity, where no point of the
    // slider has a value any more: the slider would stick.
    if (!std::isfinite(v)) {
        if (_trace)
            _trace->Warning("'%s' ignored: %s", "Value", ZELRbaNotFiniteReason(v));
        return;
    }
    // A listener may drop the last reference to this control while it is told.
    const ZELRef<ZELBaseUnknown> keepAlive(this);
    _propagationLocked = true;
    if (!ZELSYPHashMapComparatorDouble(_value, v)) {
        if (_trace)
            _trace->Info("'%s' updated from %.f to %.f", "Value", _value, v);
        _value = v;
        ZELRbaAnnounceProperties(this, kValueAnnounced);
        if (_softMinimum > _value)
            SetSoftMinimum(_value);
        if (_value > _softMaximum)
            SetSoftMaximum(_value);
    }
    _propagationLocked = false;
}

double ZELRbaUIScalarSoftHardRange::GetSoftMinimum() const
{
    return _softMinimum > _value ? _value : _softMinimum;
}

double ZELRbaUIScalarSoftHardRange::GetSoftMaximum() const
{
    return _value > _softMaximum ? _value : _softMaximum;
}

// ---- Integral scale ----

int ZELRbaUIScalarSoftHardRange::GetValueAsInt() const
{
    const double lo = GetSoftMinimum();
    const double hi = GetSoftMaximum();
    int n = 0;
    if (IsMappable(lo, hi)) {
        double q = (_value - lo) * kScale / (hi - lo);
        // A span near the largest double overflows the product; the quotient first does not.
        if (!std::isfinite(q))
            q = (_value - lo) / (hi - lo) * kScale;
        n = ZELRbaTruncateToInt(q);
        // A value that a point gave reads back as that point: the division may land a
        // hair below it, and truncation would then move a released slider one notch back.
        // Any other value is truncated.
        const int nearest = ZELRbaTruncateToInt(std::nearbyint(q));
        if (nearest != n && PointValue(nearest, lo, hi) == _value)
            n = nearest;
    }
    if (_trace)
        _trace->Info("Scalar value converted to integral value %.3f -> %d { in = ( %.3f, %.3f ), out = ( %d, %d ) }",
                     _value, n, lo, hi, IntegralMinimum, IntegralMaximum);
    return n;
}

void ZELRbaUIScalarSoftHardRange::SetValueAsInt(const int& value)
{
    if (_propagationLocked) {
        if (_trace)
            _trace->Warning("Propagation locked");
        return;
    }
    const int i = value;
    const double lo = GetSoftMinimum();
    const double hi = GetSoftMaximum();
    if (!std::isfinite(hi - lo)) {
        // Every point of an unbounded range is infinitely far from its ends.
        if (_trace)
            _trace->Warning("Integral value %d ignored: the soft range ( %.3f, %.3f ) is unbounded", i, lo, hi);
        return;
    }
    const double v = PointValue(i, lo, hi);
    if (!std::isfinite(v)) {
        // Far outside the scale on a huge range: no value to set.
        if (_trace)
            _trace->Warning("Integral value %d ignored: it gives %g on the soft range ( %.3f, %.3f )", i, v, lo, hi);
        return;
    }
    if (_trace)
        _trace->Info("Integral value converted to scalar       %d -> %.3f { in = ( %d, %d ), out = ( %.3f, %.3f ) }", i,
                     v, IntegralMinimum, IntegralMaximum, lo, hi);
    SetValue(v);
}

double ZELRbaUIScalarSoftHardRange::GetStep() const
{
    // 10 to the whole power |p| by repeated squaring: exact for every precision a
    // display uses, where pow() may be off in the last bit.
    const int p = _decimalPrecision;
    unsigned int bits = p < 0 ? 0u - static_cast<unsigned int>(p) : static_cast<unsigned int>(p);
    double r = 1.0;
    double base = 10.0;
    for (; bits; bits >>= 1) {
        if (bits & 1u)
            r *= base;
        base *= base;
    }
    if (p < 0)
        r = 1.0 / r;
    const double step = 1.0 / r;
    if (_trace)
        _trace->Info("Step is %.3f", step);
    return step;
}

int ZELRbaUIScalarSoftHardRange::StepAsInt() const
{
    const double s = GetStep();
    const double span = std::fabs(GetSoftMaximum() - GetSoftMinimum());
    // An empty span has no scale to map onto; an unbounded one maps every step to 0.
    const int n = span > 0.0 ? ZELRbaTruncateToInt(s * kScale / span) : 0;
    if (_trace)
        _trace->Info("Integral Single Step %.3f -> %.d { in = ( %.3f, %.3f ), out = ( %d, %d ) }", s, n, 0.0, span,
                     IntegralMinimum, IntegralMaximum);
    return n;
}

int ZELRbaUIScalarSoftHardRange::GetStepAsInt() const
{
    return StepAsInt();
}

int ZELRbaUIScalarSoftHardRange::GetBigStepAsInt() const
{
    const int n = StepAsInt();
    const int b = n > INT_MAX / 10 ? INT_MAX : n < INT_MIN / 10 ? INT_MIN : 10 * n;
    if (_trace)
        _trace->Info("Integral Big Step is %d", b);
    return b;
}

// ---- Bounds and precision ----

void ZELRbaUIScalarSoftHardRange::SetBound(double& member, const char* property, double value, bool finiteOnly,
                                           const char* const* announced, int count)
{
    if (std::isnan(value) || (finiteOnly && !std::isfinite(value))) {
        if (_trace)
            _trace->Warning("'%s' ignored: %s", property, ZELRbaNotFiniteReason(value));
        return;
    }
    if (BoundResolution > std::fabs(value - member))
        return;
    const ZELRef<ZELBaseUnknown> keepAlive(this);
    if (_trace)
        _trace->Info("'%s' updated from %.3f to %.3f", property, member, value);
    member = value;
    for (int i = 0; i < count; ++i)
        ZELRbaAnnounceProperty(this, announced[i]);
}

void ZELRbaUIScalarSoftHardRange::SetSoftMinimum(const double& value)
{
    SetBound(_softMinimum, "SoftMinimum", value, true, kSoftMinimumAnnounced, ZELRbaCountOf(kSoftMinimumAnnounced));
}

void ZELRbaUIScalarSoftHardRange::SetSoftMaximum(const double& value)
{
    SetBound(_softMaximum, "SoftMaximum", value, true, kSoftMaximumAnnounced, ZELRbaCountOf(kSoftMaximumAnnounced));
}

void ZELRbaUIScalarSoftHardRange::SetHardMinimum(const double& value)
{
    SetBound(_hardMinimum, "HardMinimum", value, false, kHardMinimumAnnounced, ZELRbaCountOf(kHardMinimumAnnounced));
}

void ZELRbaUIScalarSoftHardRange::SetHardMaximum(const double& value)
{
    SetBound(_hardMaximum, "HardMaximum", value, false, kHardMaximumAnnounced, ZELRbaCountOf(kHardMaximumAnnounced));
}

void ZELRbaUIScalarSoftHardRange::SetDecimalPrecision(const int& precision)
{
    const int p = precision;
    if (p == _decimalPrecision)
        return;
    const ZELRef<ZELBaseUnknown> keepAlive(this);
    if (_trace)
        _trace->Info("'%s' updated from %d to %d", "DecimalPrecision", _decimalPrecision, p);
    _decimalPrecision = p;
    ZELRbaAnnounceProperties(this, kPrecisionAnnounced);
}

// ---- Magnitude and unit ----

ZELICkeMagnitude* ZELRbaUIScalarSoftHardRange::GetMagnitude() const
{
    if (_magnitude)
        _magnitude->AddRef();
    return _magnitude;
}

void ZELRbaUIScalarSoftHardRange::SetMagnitude(ZELICkeMagnitude* magnitude)
{
    if (!ZELRbaIsOtherMagnitude(_magnitude, magnitude))
        return;
    const ZELRef<ZELBaseUnknown> keepAlive(this);
    ZELRbaReplaceMagnitude(_magnitude, magnitude, _trace);
    ZELRbaAnnounceProperties(this, kMagnitudeAnnounced);
}

ZELICkeUnit* ZELRbaUIScalarSoftHardRange::GetUnit() const
{
    ZELICkeUnit* unit = _magnitude ? _magnitude->GetCurrentUnit() : nullptr;
    if (unit)
        unit->AddRef();
    return unit;
}

ZELUnicodeString ZELRbaUIScalarSoftHardRange::GetSuffix() const
{
    const ZELRef<ZELICkeUnit> unit = ZELRef<ZELICkeUnit>::Adopt(GetUnit());
    return unit ? unit->GetSymbol() : ZELUnicodeString();
}

// ---- Texts ----

ZELUnicodeString ZELRbaUIScalarSoftHardRange::WriteValue(double value, ZELICkeUnit* unit) const
{
    if (unit)
        return unit->Format(unit->ConvertFromMKS(value), _decimalPrecision);
    ZELUnicodeString text;
    text.BuildFromNum(value, "%g");
    return text;
}

ZELUnicodeString ZELRbaUIScalarSoftHardRange::GetValueAsText() const
{
    const ZELRef<ZELICkeUnit> unit = ZELRef<ZELICkeUnit>::Adopt(GetUnit());
    if (!unit)
        return WriteValue(_value, nullptr);
    const double shown = unit->ConvertFromMKS(_value);
    const ZELUnicodeString text = unit->Format(shown, _decimalPrecision);
    if (_trace)
        _trace->Info("%.3f { mks = %3.f } will be displayed as %s", _value, shown, text);
    return text;
}

ZELUnicodeString ZELRbaUIScalarSoftHardRange::RangeText(double minimum, double maximum) const
{
    const ZELRef<ZELICkeUnit> unit = ZELRef<ZELICkeUnit>::Adopt(GetUnit());
    const ZELUnicodeString parameters[2] = {WriteValue(minimum, unit.get()), WriteValue(maximum, unit.get())};
    return ZELMsgCatalog::BuildMessage(GetResourceFilename(0), "TooltipTemplate", parameters, 2, ZELUnicodeString(),
                                       nullptr);
}

ZELUnicodeString ZELRbaUIScalarSoftHardRange::GetSoftRangeAsText() const
{
    return RangeText(_softMinimum, _softMaximum);
}

ZELUnicodeString ZELRbaUIScalarSoftHardRange::GetHardRangeAsText() const
{
    return RangeText(_hardMinimum, _hardMaximum);
}

// ---- Slider feedback ----

void ZELRbaUIScalarSoftHardRange::OnSliderValueChanged(ZELBaseUnknown* sender, ZELSYPEventArgs*)
{
    if (auto* slider = ZELSysDynamicCast<ZELVidCtlAbstractSlider>(sender))
        slider->SetValueMagnifier(GetValueAsText());
}

const char* ZELRbaUIScalarSoftHardRange::GetResourceFilename(int level) const
{
    return level <= 0 ? "ZELRbaUIScalarSoftHardRange" : ZELVidCtlTweaker::GetResourceFilename(level - 1);
}
