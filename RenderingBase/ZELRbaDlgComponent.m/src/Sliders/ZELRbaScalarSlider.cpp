#include "ZELRbaScalarSlider.h"

#include "ZELDlgSliderDragNotification.h"
#include "ZELDlgSliderModifyNotification.h"
#include "ZELDlgSpinner.h"
#include "ZELRbaSlider.h"
#include "../Common/ZELRbaSinglePrecision.h"

namespace {
// The slider's frame is an invisible container, whatever the composite's own style.
constexpr ZELUInt64 SliderFrameStyle = ZELDlgFraNoFrame | ZELDlgFraNoTitle;
} // namespace

ZELRbaScalarSlider::ZELRbaScalarSlider(ZELDialog* parent, const ZELString& name, const int& width, const int& height,
                                       ZELUInt64 style)
    : ZELDlgFrame(parent, name, style)
{
    _slider = nullptr;
    _spinner = nullptr;
    _style = style & ZELRbaScalarSliderStyleMask;

    _slider = new ZELRbaSlider(this, name + "Slider", width, height, _style | SliderFrameStyle);
    _slider->SetMinMaxStep(0.0, 1.0, 0.01);
    AddAnalyseNotificationCB(_slider, _slider->GetSliderDragNotification(),
                             &ZELRbaScalarSlider::SliderDragNotificationCB, nullptr);
    AddAnalyseNotificationCB(_slider, _slider->GetSliderModifyNotification(),
                             &ZELRbaScalarSlider::SliderModifyNotificationCB, nullptr);

    const bool useDouble = (_style & ZELRbaScalarSliderDouble) != 0;
    _spinner = new ZELDlgSpinner(this, name + "Spinner", useDouble ? ZELDlgSpnDouble | ZELDlgSpnEntry : ZELDlgSpnEntry);
    // Listening before the initial range is given: that range change is reported by the
    // spinner (notify 1) and must be taken here rather than climb to the panel, which is
    // still building this control.
    AddAnalyseNotificationCB(_spinner, _spinner->GetSpinnerModifyNotification(),
                             &ZELRbaScalarSlider::SpinnerModifyNotificationCB, nullptr);
    if (useDouble)
        _spinner->SetMinMaxStep(0.0, 1.0, 0.01, 1);
    else
        _spinner->SetRange(0.0f, 1.0f, 100, 1);

    // One row, slider then spinner, each centred on it.
    SetHorizontalAttachment(1, ZELDlgAttachNear | ZELDlgAttachFar, _slider, _spinner, nullptr);
    SetVerticalAttachment(1, ZELDlgAttachNear, _slider, nullptr);
    SetVerticalAttachment(2, ZELDlgAttachNear, _spinner, nullptr);
    SetVerticalAttachment(3, ZELDlgAttachFar, _spinner, nullptr);

    _dragNotification = new ZELDlgSliderDragNotification;
    _modifyNotification = new ZELDlgSliderModifyNotification;
}

ZELRbaScalarSlider::~ZELRbaScalarSlider()
{
    if (_dragNotification)
        _dragNotification->Release();
    _dragNotification = nullptr;
    if (_modifyNotification)
        _modifyNotification->Release();
    _modifyNotification = nullptr;
    // The parts die after this class's part of the object: nothing they might still send
    // on their way may reach callbacks of a class that is already gone.
    if (_slider)
        RemoveAllAnalyseNotificationCB(_slider);
    if (_spinner)
        RemoveAllAnalyseNotificationCB(_spinner);
    _slider = nullptr;
    _spinner = nullptr;
}

// ---------------------------------------------------------------------------------------
// Mirroring

double ZELRbaScalarSlider::SpinnerValue() const
{
    if (_style & ZELRbaScalarSliderDouble)
        return _spinner->GetValue();
    return static_cast<double>(_spinner->GetCurrentValue());
}

bool ZELRbaScalarSlider::SameOnPath(double a, double b) const
{
    return (_style & ZELRbaScalarSliderDouble) ? a == b : ZELRbaToSingle(a) == ZELRbaToSingle(b);
}

void ZELRbaScalarSlider::MirrorSliderIntoSpinner()
{
    const double v = _slider->GetValue();
    if (_style & ZELRbaScalarSliderDouble)
        _spinner->SetValue(v, 0);
    else
        _spinner->SetCurrentValue(ZELRbaToSingle(v), 0);
    _lastValue = SpinnerValue();
}

void ZELRbaScalarSlider::SliderDragNotificationCB(ZELCommand*, ZELNotification*, void*)
{
    MirrorSliderIntoSpinner();
    SendNotification(GetFather(), _dragNotification);
}

void ZELRbaScalarSlider::SliderModifyNotificationCB(ZELCommand*, ZELNotification*, void*)
{
    MirrorSliderIntoSpinner();
    SendNotification(GetFather(), _modifyNotification);
}

void ZELRbaScalarSlider::SpinnerModifyNotificationCB(ZELCommand*, ZELNotification*, void*)
{
    if (!_slider || !_spinner)
        return;
    const double v = SpinnerValue();
    // On the float path the spinner holds v in single precision: 0.37 typed over a
    // slider at 0.37 is the same number there, and retyping it must send nothing.
    const double held = _slider->GetValue();
    const bool same = SameOnPath(held, v);
    // The composite's value is the spinner's: a change that the slider already shows
    // (0.37 typed over 0.375, which the slider shows as 0.37) is still a change.
    const bool changed = !SameOnPath(_lastValue, v);
    _lastValue = v;
    if (same && !changed)
        return;
    // The slider snaps and clamps v; the spinner keeps it as the user gave it. A value the
    // slider cannot show exactly (0.1551 on a slider of step 0.01) differs from it for
    // ever: confirmed again unchanged, it moves nothing and is no change.
    if (!same)
        _slider->SetValue(v, 0);
    if (!changed && SameOnPath(held, _slider->GetValue()))
        return;
    SendNotification(GetFather(), _modifyNotification);
}

// ---------------------------------------------------------------------------------------
// Value and range

void ZELRbaScalarSlider::SetValue(double value, int notify)
{
    // With notify the spinner's report reaches the panel, which may destroy this composite.
    const std::shared_ptr<bool> alive = GetAliveToken();
    _spinner->SetValue(value, notify);
    if (!*alive)
        return;
    _slider->SetValue(_spinner->GetValue(), 0);
    _lastValue = SpinnerValue();
}

double ZELRbaScalarSlider::GetValue() const
{
    return _spinner->GetValue();
}

void ZELRbaScalarSlider::SetCurrentValue(float value, int notify)
{
    const std::shared_ptr<bool> alive = GetAliveToken();
    _spinner->SetCurrentValue(value, notify);
    if (!*alive)
        return;
    _slider->SetValue(static_cast<double>(_spinner->GetCurrentValue()), 0);
    _lastValue = SpinnerValue();
}

float ZELRbaScalarSlider::GetCurrentValue() const
{
    return _spinner->GetCurrentValue();
}

void ZELRbaScalarSlider::SetMinMaxStep(double minimum, double maximum, double step)
{
    double oldMin = 0.0, oldMax = 0.0, oldStep = 0.0;
    _slider->GetMinMaxStep(oldMin, oldMax, oldStep);
    _slider->SetMinMaxStep(minimum, maximum, step);
    // A range the spinner refuses (not finite, reversed, a negative step) is refused for
    // both parts, so that they never disagree.
    if (FAILED(_spinner->SetMinMaxStep(minimum, maximum, step, 1)))
        _slider->SetMinMaxStep(oldMin, oldMax, oldStep);
}

void ZELRbaScalarSlider::GetMinMaxStep(double& minimum, double& maximum, double& step) const
{
    _spinner->GetMinMaxStep(minimum, maximum, step);
}

void ZELRbaScalarSlider::SetRange(float minimum, float maximum, int steps)
{
    // Fewer than one step would give the slider an infinite step; the spinner refuses it.
    if (steps < 1)
        return;
    double oldMin = 0.0, oldMax = 0.0, oldStep = 0.0;
    _slider->GetMinMaxStep(oldMin, oldMax, oldStep);
    const double lo = minimum, hi = maximum;
    _slider->SetMinMaxStep(lo, hi, (hi - lo) / steps);
    if (FAILED(_spinner->SetRange(minimum, maximum, steps, 1)))
        _slider->SetMinMaxStep(oldMin, oldMax, oldStep);
}

void ZELRbaScalarSlider::GetRange(float& minimum, float& maximum, int& steps) const
{
    _spinner->GetRange(minimum, maximum, steps);
}

// ---------------------------------------------------------------------------------------
// Presentation, sensitivity, backgrounds

HRESULT ZELRbaScalarSlider::SetFormat(const char* format)
{
    return _spinner->SetFormat(format);
}

const char* ZELRbaScalarSlider::GetFormat() const
{
    return _spinner->GetFormat();
}

HRESULT ZELRbaScalarSlider::SetVisibleTextWidth(int characters)
{
    return _spinner->SetVisibleTextWidth(characters);
}

int ZELRbaScalarSlider::GetVisibleTextWidth() const
{
    return _spinner->GetVisibleTextWidth();
}

HRESULT ZELRbaScalarSlider::SetPrecision(int digits, unsigned char kind)
{
    return _spinner->SetPrecision(digits, kind);
}

int ZELRbaScalarSlider::GetPrecision() const
{
    return _spinner->GetPrecision();
}

HRESULT ZELRbaScalarSlider::SetUnit(ZELDlgControl::ZELDlgUnit unit)
{
    return _spinner->SetUnit(unit);
}

ZELDlgControl::ZELDlgUnit ZELRbaScalarSlider::GetUnit() const
{
    return _spinner->GetUnit();
}

HRESULT ZELRbaScalarSlider::SetMagnitude(ZELDlgControl::ZELDlgMagnitude magnitude)
{
    return _spinner->SetMagnitude(magnitude);
}

ZELDlgControl::ZELDlgMagnitude ZELRbaScalarSlider::GetMagnitude() const
{
    return _spinner->GetMagnitude();
}

HRESULT ZELRbaScalarSlider::SetSensitivity(unsigned long state)
{
    // Disabling ends a gesture held on the graphic part, which reports it through this
    // composite: the listener may destroy the composite.
    const std::shared_ptr<bool> alive = GetAliveToken();
    const HRESULT rc = _slider->SetSensitivity(state);
    if (FAILED(rc) || !*alive)
        return rc;
    return _spinner->SetSensitivity(state);
}

short ZELRbaScalarSlider::IsSetSensitivity() const
{
    return _spinner->IsSetSensitivity();
}

void ZELRbaScalarSlider::SetSliderBackgroundRep(ZEL2DRep* rep, int deleteIt)
{
    _slider->SetBackgroundRep(rep, deleteIt);
}

void ZELRbaScalarSlider::SetSliderBackgroundColor(float red, float green, float blue)
{
    _slider->SetBackgroundColor(red, green, blue);
}

void ZELRbaScalarSlider::SetSliderBackgroundGradient(float maxRed, float maxGreen, float maxBlue, float maxAlpha,
                                                     float minRed, float minGreen, float minBlue, float minAlpha,
                                                     int count)
{
    _slider->SetBackgroundGradient(maxRed, maxGreen, maxBlue, maxAlpha, minRed, minGreen, minBlue, minAlpha, count);
}
