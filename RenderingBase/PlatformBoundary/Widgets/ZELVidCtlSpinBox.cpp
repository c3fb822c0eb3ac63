/*
 * Keeps an int between two ends that may be given in either order, for a spin box. Setters, typed
 * numbers and arrow steps all meet in ChangeValue, which clamps, drops changes without effect and
 * hands the rest to ValueMoved with their origin: Program for setters and range changes, User for
 * typing and stepping.
 */
#include "ZELVidCtlSpinBox.h"
#include "ZELVidSliderMapping.h"

#include <QLocale>
#include <QString>

#include <climits>
#include <cstdlib>
#include <string>

ZELVidCtlSpinBox::ZELVidCtlSpinBox(ZELCommand* parent, const ZELString& name)
    : ZELVidCtlAbstractSpinBox(parent, name, ZELVidNoView{})
{
    ShowText();
}

ZELVidCtlSpinBox::~ZELVidCtlSpinBox() = default;

void ZELVidCtlSpinBox::SetValue(int value)
{
    ChangeValue(value, ZELVidChangeOrigin::Program);
}

void ZELVidCtlSpinBox::ChangeValue(int value, ZELVidChangeOrigin origin)
{
    // Clamping comes before the comparison, so with value 100 in 0 ... 100 a request for 150
    // becomes 100 and ends here without ValueMoved.
    value = ZELVidSliderMapping::Clamp(_minimum, _maximum, value);
    if (value == _value)
        return;
    _value = value;
    ValueMoved(origin);
}

void ZELVidCtlSpinBox::SetMinimumValue(int minimum)
{
    ChangeRange(minimum, _maximum);
}

void ZELVidCtlSpinBox::SetMaximumValue(int maximum)
{
    ChangeRange(_minimum, maximum);
}

void ZELVidCtlSpinBox::SetRange(int minimum, int maximum)
{
    ChangeRange(minimum, maximum);
}

void ZELVidCtlSpinBox::ChangeRange(int minimum, int maximum)
{
    if (minimum == _minimum && maximum == _maximum)
        return;
    _minimum = minimum;
    _maximum = maximum;
    // ChangeValue returns early when the value still fits, so the text is refreshed here for the
    // new range. Going from 0 ... 100 to 0 ... 40 with value 50 then moves the value to 40.
    ShowText();
    ChangeValue(_value, ZELVidChangeOrigin::Program);
}

void ZELVidCtlSpinBox::SetSingleStepValue(int step)
{
    // INT_MIN has no positive twin: the largest step does the same job.
    _step = step == INT_MIN ? INT_MAX : std::abs(step);
    ShowText(); // the step that assistive technology reads
}

ZELUnicodeString ZELVidCtlSpinBox::FormatValue() const
{
    return ZELUnicodeString(std::to_string(_value));
}

bool ZELVidCtlSpinBox::CommitNumber(const QString& number)
{
    bool ok = false;
    const int v = QLocale::c().toInt(number, &ok);
    if (!ok)
        return false;
    // A number outside the range still counts as committed: 250 in 0 ... 100 sets 100 and returns
    // true.
    ChangeValue(v, ZELVidChangeOrigin::User);
    return true;
}

void ZELVidCtlSpinBox::StepByUser(int steps)
{
    // The slider's saturating step: a step towards the maximum is a step "up".
    const int lo = std::min(_minimum, _maximum), hi = std::max(_minimum, _maximum);
    ChangeValue(ZELVidSliderMapping::StepValue(lo, hi, _value, static_cast<unsigned int>(_step), steps),
                ZELVidChangeOrigin::User);
}

// The ends may be reversed, so the larger one is the limit; a step of 0 rules out both directions.
bool ZELVidCtlSpinBox::CanStepUp() const
{
    return _step > 0 && _value < std::max(_minimum, _maximum);
}

bool ZELVidCtlSpinBox::CanStepDown() const
{
    return _step > 0 && _value > std::min(_minimum, _maximum);
}

const char* ZELVidCtlSpinBox::GetResourceFilename(int level) const
{
    return level <= 0 ? "ZELVidCtlSpinBox" : ZELVidCtlAbstractSpinBox::GetResourceFilename(level - 1);
}
