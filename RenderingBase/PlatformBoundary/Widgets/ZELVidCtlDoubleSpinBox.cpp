/*
 * Keeps a double within a range and decides which values the spin box takes. Program values, typed
 * numbers and arrow steps all meet in ChangeValue, which clamps, stores and reports the change
 * with its origin, and does nothing when the value stays the same. A new range sends the current
 * value along the same path. FormatValue rounds just the text, so the stored value keeps its full
 * precision.
 */
#include "ZELVidCtlDoubleSpinBox.h"
#include "QRNSysTrace.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <cmath>

namespace {
// Rounds to `decimals` places where that is meaningful: beyond 2^53 a double has no
// fractional digits left to round, and a non-finite value has none at all.
double RoundToPlaces(double v, int decimals)
{
    // At 2 places 0.375 becomes 37.5, rounds to 38 and returns 0.38; halves go away from zero.
    // 1e300 at 15 places overflows to infinity in `scaled`, so it is returned unchanged.
    const double scale = std::pow(10.0, decimals);
    const double scaled = v * scale;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9007199254740992.0)
        return v;
    return std::round(scaled) / scale;
}
} // namespace

ZELVidCtlDoubleSpinBox::ZELVidCtlDoubleSpinBox(ZELCommand* parent, const ZELString& name)
    : ZELVidCtlAbstractSpinBox(parent, name, ZELVidNoView{})
{
    ShowText();
}

ZELVidCtlDoubleSpinBox::~ZELVidCtlDoubleSpinBox() = default;

double ZELVidCtlDoubleSpinBox::Clamp(double value) const
{
    // std::clamp requires the low end first, so a reversed range such as 100 ... 0 is sorted here
    // while the members keep the order given.
    return std::clamp(value, std::min(_minimum, _maximum), std::max(_minimum, _maximum));
}

void ZELVidCtlDoubleSpinBox::SetValue(double value)
{
    if (std::isnan(value)) {
        ZELHostTrace().Error("%s.SetValue: not a number", GetName().c_str());
        return;
    }
    ChangeValue(value, ZELVidChangeOrigin::Program);
}

// NaN has to be turned away before this call: it would pass through the clamp, differ from _value
// and be stored. An infinity simply lands on an end of the range.
void ZELVidCtlDoubleSpinBox::ChangeValue(double value, ZELVidChangeOrigin origin)
{
    value = Clamp(value);
    if (value == 0.0)
        value = 0.0; // no "-0.00" in the field
    if (value == _value)
        return;
    _value = value;
    ValueMoved(origin);
}

void ZELVidCtlDoubleSpinBox::SetMinimumValue(double minimum)
{
    ChangeRange(minimum, _maximum);
}

void ZELVidCtlDoubleSpinBox::SetMaximumValue(double maximum)
{
    ChangeRange(_minimum, maximum);
}

void ZELVidCtlDoubleSpinBox::SetRange(double minimum, double maximum)
{
    ChangeRange(minimum, maximum);
}

void ZELVidCtlDoubleSpinBox::ChangeRange(double minimum, double maximum)
{
    if (std::isnan(minimum) || std::isnan(maximum)) {
        ZELHostTrace().Error("%s: a range end that is not a number is refused", GetName().c_str());
        return;
    }
    if (minimum == _minimum && maximum == _maximum)
        return;
    // Both ends are stored before the value is checked, so that Clamp uses the new range: a value
    // of 80 moves to 50 when the range becomes 0 ... 50.
    _minimum = minimum;
    _maximum = maximum;
    ShowText(); // the arrows' states
    ChangeValue(_value, ZELVidChangeOrigin::Program);
}

void ZELVidCtlDoubleSpinBox::SetDecimalPlaces(int places)
{
    places = std::clamp(places, 0, MaximumDecimalPlaces);
    if (places == _decimals)
        return;
    _decimals = places;
    ShowText();
}

void ZELVidCtlDoubleSpinBox::SetSingleStepValue(double step)
{
    if (!std::isfinite(step)) {
        ZELHostTrace().Error("%s.SetSingleStepValue: %g is not a step", GetName().c_str(), step);
        return;
    }
    _step = std::fabs(step);
    ShowText(); // the step that assistive technology reads
}

ZELUnicodeString ZELVidCtlDoubleSpinBox::FormatValue() const
{
    // A value that rounds to zero is shown without its sign: "-0.00" reads as a fault.
    const double shown = RoundToPlaces(_value, _decimals) == 0.0 ? 0.0 : _value;
    return ZELUnicodeString(QString::number(shown, 'f', _decimals).toStdString());
}

bool ZELVidCtlDoubleSpinBox::CommitNumber(const QString& number)
{
    QString text = number;
    if (!text.contains(QLatin1Char('.')))
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    if (!ok || std::isnan(v))
        return false;
    // True means that the text was a number, not that it was taken as typed: 250 in a range of 0
    // ... 100 stores 100.
    ChangeValue(v, ZELVidChangeOrigin::User);
    return true;
}

void ZELVidCtlDoubleSpinBox::StepByUser(int steps)
{
    if (_step == 0.0 || steps == 0)
        return;
    // From 0.371, one step of 0.1 at 2 places gives 0.47. Rounding comes before the clamp in
    // ChangeValue, so it cannot push the value past an end.
    ChangeValue(RoundToPlaces(_value + steps * _step, _decimals), ZELVidChangeOrigin::User);
}

bool ZELVidCtlDoubleSpinBox::CanStepUp() const
{
    return _step > 0.0 && _value < std::max(_minimum, _maximum);
}

bool ZELVidCtlDoubleSpinBox::CanStepDown() const
{
    return _step > 0.0 && _value > std::min(_minimum, _maximum);
}

bool ZELVidCtlDoubleSpinBox::IsNumberCharacter(QChar c) const
{
    return ZELVidCtlAbstractSpinBox::IsNumberCharacter(c) || c == QLatin1Char('.') || c == QLatin1Char(',')
        || c == QLatin1Char('e') || c == QLatin1Char('E');
}

const char* ZELVidCtlDoubleSpinBox::GetResourceFilename(int level) const
{
    return level <= 0 ? "ZELVidCtlDoubleSpinBox" : ZELVidCtlAbstractSpinBox::GetResourceFilename(level - 1);
}
