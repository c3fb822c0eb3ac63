/*
 * Runs the slider's model and leaves the drawing to the Show methods of a subclass. A setter that
 * changes nothing returns early; otherwise it stores first and shows afterwards, so the Show
 * methods can read the new state. Setters, steps and range changes all reach the value through
 * ChangeValue, the one place that writes it and fires the event.
 */
#include "ZELVidCtlAbstractSlider.h"
#include "ZELVidSliderMapping.h"

#include <string>

ZELVidCtlAbstractSlider::ZELVidCtlAbstractSlider(ZELCommand* parent, const ZELString& name, ZELVidNoView)
    : ZELVidCtl(parent, name, ZELVidNoView{})
{
}

ZELVidCtlAbstractSlider::~ZELVidCtlAbstractSlider() = default;

void ZELVidCtlAbstractSlider::SetValue(int value)
{
    ChangeValue(value, ZELVidChangeOrigin::Program);
}

void ZELVidCtlAbstractSlider::ChangeValue(int value, ZELVidChangeOrigin origin)
{
    value = ZELVidSliderMapping::Clamp(_minimum, _maximum, value);
    // Compared after clamping: with a range of 0 to 100 and a value of 100, SetValue(150) becomes
    // 100 and fires nothing.
    if (value == _value)
        return;
    _value = value;
    _magnifier = ZELUnicodeString();
    ShowValue();
    ShowMagnifier();
    FireEvent(ValueChanged(), origin);
}

void ZELVidCtlAbstractSlider::SetMinimumValue(int minimum)
{
    ChangeRange(minimum, _maximum);
}

void ZELVidCtlAbstractSlider::SetMaximumValue(int maximum)
{
    ChangeRange(_minimum, maximum);
}

void ZELVidCtlAbstractSlider::SetRange(int minimum, int maximum)
{
    // Moving both ends at once avoids a passing range. From 0 to 100 with value 50, SetRange(200,
    // 300) fires once, with 200; setting the minimum first would give 200 to 100 and fire with 100
    // before the maximum brings it to 200.
    ChangeRange(minimum, maximum);
}

void ZELVidCtlAbstractSlider::ChangeRange(int minimum, int maximum)
{
    if (minimum == _minimum && maximum == _maximum)
        return;
    // Both ends are stored before ChangeValue runs, because it clamps against these members.
    _minimum = minimum;
    _maximum = maximum;
    ShowRange();
    // The range may have pushed the value to an end: that is a change like any other.
    ChangeValue(_value, ZELVidChangeOrigin::Program);
}

void ZELVidCtlAbstractSlider::SetSingleStep(unsigned int step)
{
    if (step == _singleStep)
        return;
    _singleStep = step;
    ShowSteps();
}

void ZELVidCtlAbstractSlider::SetPageStep(unsigned int step)
{
    if (step == _pageStep)
        return;
    _pageStep = step;
    ShowSteps();
}

void ZELVidCtlAbstractSlider::StepBy(int singleSteps)
{
    ChangeValue(ZELVidSliderMapping::StepValue(_minimum, _maximum, _value, _singleStep, singleSteps),
                ZELVidChangeOrigin::Program);
}

void ZELVidCtlAbstractSlider::PageBy(int pageSteps)
{
    ChangeValue(ZELVidSliderMapping::StepValue(_minimum, _maximum, _value, _pageStep, pageSteps),
                ZELVidChangeOrigin::Program);
}

void ZELVidCtlAbstractSlider::SetOrientation(ZELVidOrientation orientation)
{
    if (orientation == _orientation)
        return;
    _orientation = orientation;
    ShowOrientation();
}

void ZELVidCtlAbstractSlider::SetValueMagnifier(ZELUnicodeString text)
{
    if (text == _magnifier)
        return;
    _magnifier = std::move(text);
    ShowMagnifier();
}

ZELUnicodeString ZELVidCtlAbstractSlider::GetValueMagnifier() const
{
    // Empty means no text was set, so passing an empty text to SetValueMagnifier brings the
    // decimal value back.
    if (!_magnifier.IsEmpty())
        return _magnifier;
    return ZELUnicodeString(std::to_string(_value));
}

const char* ZELVidCtlAbstractSlider::GetResourceFilename(int level) const
{
    return level <= 0 ? "ZELVidCtlAbstractSlider" : ZELVidCtl::GetResourceFilename(level - 1);
}
