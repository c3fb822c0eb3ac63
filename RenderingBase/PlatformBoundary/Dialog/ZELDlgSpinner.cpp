#include "ZELDlgSpinner.h"
#include "ZELDlgFieldStyle.h"
#include "ZELDlgLineEdit.h"
#include "ZELDlgLog.h"
#include "ZELDlgSpinnerAccessible.h"
#include "ZELDlgSpinnerBtnDownNotification.h"
#include "ZELDlgSpinnerBtnUpNotification.h"
#include "ZELDlgSpinnerEdit.h"
#include "ZELDlgSpinnerModifyNotification.h"
#include "ZELDlgSpinnerView.h"
#include "ZELDlgUnitTable.h"
#include "ZELDlgUnitText.h"
#include "ZELDlgUserActionScope.h"
#include "ZELDlgUserInput.h"
#include "ZELNumberFormat.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QRect>
#include <QSignalBlocker>

#include <cfloat>
#include <cmath>
#include <cstring>

ZELDlgSpinner::ZELDlgSpinner(ZELDialog* parent, const ZELString& name, ZELUInt64 style)
    : ZELDlgControl(parent, name, style),
      _modifyNotification(ZELRef<ZELNotification>::Adopt(new ZELDlgSpinnerModifyNotification)),
      _upNotification(ZELRef<ZELNotification>::Adopt(new ZELDlgSpinnerBtnUpNotification)),
      _downNotification(ZELRef<ZELNotification>::Adopt(new ZELDlgSpinnerBtnDownNotification))
{
    auto* view = new ZELDlgSpinnerView(this, GetViewParent());
    auto* edit = new ZELDlgSpinnerEdit(this, view);
    if (ZELDlgFieldStyle* style = ZELDlgFieldStyle::Get())
        edit->setStyle(style);
    // Qt's name for a spin box's own field: assistive technology reads the spinner as one
    // spin box, as Qt's own, and no nameless text field inside it (ZELDlgSpinnerAccessible).
    edit->setObjectName(QStringLiteral("qt_spinbox_lineedit"));
    edit->SetFocusHandler([this, view](bool in) {
        ZELDlgSpinnerAccessible::AnnounceFocus(view, in);
        UserFocus(in);
    });
    edit->SetEnterHandler([this] { UserCommit(true); });
    // Numbers stand at the right of the field, so that a column of them lines up.
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _edit = edit;
    view->SetField(edit);
    ShowValue();
    SetView(view);
}

ZELDlgSpinner::~ZELDlgSpinner()
{
    static_cast<ZELDlgSpinnerEdit*>(_edit)->DetachHost();
    SpinnerView()->Detach();
}

ZELDlgSpinnerView* ZELDlgSpinner::SpinnerView() const
{
    return static_cast<ZELDlgSpinnerView*>(GetView());
}

QRect ZELDlgSpinner::GetArrowRect(Arrow arrow) const
{
    return SpinnerView()->ArrowRect(arrow == Arrow::Up ? 1 : -1);
}

bool ZELDlgSpinner::IsArrowHeld(Arrow arrow) const
{
    return SpinnerView()->HeldArrow() == (arrow == Arrow::Up ? 1 : -1);
}

const char* ZELDlgSpinner::GetResourceFilename(int level) const
{
    return level <= 0 ? "ZELDlgSpinner" : ZELDlgControl::GetResourceFilename(level - 1);
}

HRESULT ZELDlgSpinner::SetValue(double value, int notify)
{
    if (!std::isfinite(value)) {
        qCWarning(ZELDlgLog, "%s: value %g refused (not finite)", GetName().c_str(), value);
        return E_INVALIDARG;
    }
    // A value the field's unit cannot show (beyond the largest double there, and no base
    // unit with a symbol to show it in) would show a text that does not read back.
    if (ZELDlgUnitText::WrittenForm(value, GetDisplayUnit(), _format.c_str()).unit < 0) {
        qCWarning(ZELDlgLog, "%s: value %g refused (too large for its unit)", GetName().c_str(), value);
        return E_INVALIDARG;
    }
    const bool changed = value != _value;
    if (changed)
        _value = value;
    // The caller asked for the value to be shown: this also ends a caller's text.
    _customText = false;
    ShowValue();
    if (changed && notify)
        SendModify();
    return changed ? S_OK : S_FALSE;
}

HRESULT ZELDlgSpinner::SetCurrentValue(float value, int notify)
{
    return SetValue(static_cast<double>(value), notify);
}

float ZELDlgSpinner::GetCurrentValue() const
{
    // Converting a double beyond float's range is undefined: saturate instead.
    if (_value > FLT_MAX)
        return FLT_MAX;
    if (_value < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(_value);
}

HRESULT ZELDlgSpinner::SetMinMaxStep(double minimum, double maximum, double step, int notify)
{
    if (!std::isfinite(minimum) || !std::isfinite(maximum) || !std::isfinite(step) || minimum > maximum ||
        step < 0.0) {
        qCWarning(ZELDlgLog, "%s: range %g .. %g step %g refused", GetName().c_str(), minimum, maximum, step);
        return E_INVALIDARG;
    }
    if (minimum == _min && maximum == _max && step == _step)
        return S_FALSE;
    _min = minimum;
    _max = maximum;
    _step = step;
    if (notify)
        SendModify();
    return S_OK;
}

void ZELDlgSpinner::GetMinMaxStep(double& minimum, double& maximum, double& step) const
{
    minimum = _min;
    maximum = _max;
    step = _step;
}

HRESULT ZELDlgSpinner::SetRange(float minimum, float maximum, int steps, int notify)
{
    if (steps < 1) {
        qCWarning(ZELDlgLog, "%s: range with %d steps refused", GetName().c_str(), steps);
        return E_INVALIDARG;
    }
    const double lo = minimum, hi = maximum;
    return SetMinMaxStep(lo, hi, (hi - lo) / steps, notify);
}

void ZELDlgSpinner::GetRange(float& minimum, float& maximum, int& steps) const
{
    minimum = static_cast<float>(_min);
    maximum = static_cast<float>(_max);
    const double count = _step > 0.0 ? std::round((_max - _min) / _step) : 0.0;
    steps = count < INT_MAX ? static_cast<int>(count) : INT_MAX;
}

HRESULT ZELDlgSpinner::SetFormat(const char* format)
{
    if (!format) {
        _format = GetPrecisionFormat();
    } else if (!ZELNumberFormat::IsSafe(format, ZELNumberFormat::Kind::Floating)) {
        qCWarning(ZELDlgLog, "%s: format \"%.40s\" refused (one floating conversion expected)", GetName().c_str(),
                  format);
        return E_INVALIDARG;
    } else {
        _format = format;
    }
    if (!_customText)
        ShowValue();
    return S_OK;
}

void ZELDlgSpinner::UserInputChanged()
{
    // Hidden or made insensitive, here or above: a held arrow lets go.
    if (!AcceptsUserInput())
        SpinnerView()->EndPress();
}

void ZELDlgSpinner::PresentationChanged(Presentation what)
{
    // The unit and the magnitude change how the value reads; the precision also brings
    // back its own format.
    if (what == Presentation::Precision)
        _format = GetPrecisionFormat();
    if (!_customText)
        ShowValue();
}

HRESULT ZELDlgSpinner::SetVisibleTextWidth(int characters)
{
    if (characters < 0 || characters > 256) {
        qCWarning(ZELDlgLog, "%s: visible text width %d refused (0 .. 256)", GetName().c_str(), characters);
        return E_INVALIDARG;
    }
    _visibleWidth = characters;
    static_cast<ZELDlgLineEdit*>(_edit)->SetVisibleCharacters(characters, QLatin1Char('0'));
    if (!_customText)
        ShowValue();
    return S_OK;
}

HRESULT ZELDlgSpinner::SetCurrentText(const ZELUnicodeString& text, int notify)
{
    const bool changed = !(text == _shownText);
    _customText = true;
    _shownText = text;
    ShowText();
    if (changed && notify)
        SendModify();
    return changed ? S_OK : S_FALSE;
}

HRESULT ZELDlgSpinner::SetButtonUpSensitivity(unsigned long state)
{
    if (state != ZELDlgEnable && state != ZELDlgDisable)
        return E_INVALIDARG;
    _upSensitivity = state;
    SpinnerView()->ArrowSensitivityChanged(1);
    return S_OK;
}

HRESULT ZELDlgSpinner::SetButtonDownSensitivity(unsigned long state)
{
    if (state != ZELDlgEnable && state != ZELDlgDisable)
        return E_INVALIDARG;
    _downSensitivity = state;
    SpinnerView()->ArrowSensitivityChanged(-1);
    return S_OK;
}

void ZELDlgSpinner::ShowValue()
{
    _shownText = ZELUnicodeString(ZELDlgUnitText::Write(_value, GetDisplayUnit(), GetShownFormat(_value).c_str()));
    ShowText();
}

std::string ZELDlgSpinner::GetShownFormat(double value) const
{
    const int unit = GetDisplayUnit();
    const std::string text = ZELDlgUnitText::Write(value, unit, _format.c_str());
    // A fixed form wider than the field (FLT_MAX in "%.2f" is 42 characters) would show
    // only its tail: the exponent form of the same precision reads in full.
    // A narrow field keeps a short fixed text ("-0.00" in four digits) that the exponent
    // form would only lengthen.
    if (QString::fromUtf8(text).size() > GetFittingCharacters()) {
        const std::string exponent = ZELNumberFormat::ExponentForm(_format.c_str());
        if (!exponent.empty() && ZELDlgUnitText::Write(value, unit, exponent.c_str()).size() < text.size())
            return exponent;
    }
    // A general form too wide shows its leading digits rather than its tail ("3457e-07 mm"
    // for 1.23457e-07 mm reads as another number).
    // Only the format's own text shortens: a value written in another unit or exactly, so
    // that it reads back at all, keeps that form.
    int digits = ZELNumberFormat::GeneralDigits(_format.c_str());
    const ZELDlgUnitText::Form form = ZELDlgUnitText::WrittenForm(value, unit, _format.c_str());
    if (digits <= 1 || form.unit != unit || form.exact || FitsField(text))
        return _format;
    std::string shortest = _format;
    while (--digits >= 1) {
        const std::string shorter = ZELNumberFormat::GeneralForm(_format.c_str(), digits);
        const ZELDlgUnitText::Form written = ZELDlgUnitText::WrittenForm(value, unit, shorter.c_str());
        if (written.unit != unit || written.exact)
            break;
        shortest = shorter;
        if (FitsField(ZELDlgUnitText::Write(value, unit, shorter.c_str())))
            break;
    }
    return shortest;
}

bool ZELDlgSpinner::FitsField(const std::string& text) const
{
    const QString shown = QString::fromUtf8(text);
    if (!_edit)
        return shown.size() <= GetFittingCharacters();
    // The field is as wide as its count of digits, "0" standing for each.
    const QFontMetrics fm(_edit->font());
    return fm.horizontalAdvance(shown) <= fm.horizontalAdvance(QLatin1Char('0')) * GetFittingCharacters();
}

int ZELDlgSpinner::GetFittingCharacters() const
{
    // Without a width of its own the field is as wide as QLineEdit's size hint: 17 characters.
    return _visibleWidth > 0 ? _visibleWidth : 17;
}

void ZELDlgSpinner::ShowText()
{
    if (!_edit)
        return;
    QSignalBlocker block(_edit);
    _edit->setText(QString::fromUtf8(_shownText.c_str()));
}

void ZELDlgSpinner::SendModify()
{
    SendNotification(GetFather(), _modifyNotification.get());
}

bool ZELDlgSpinner::ParseUserText(const std::string& text, double& value)
{
    return ZELDlgUnitText::ReadNumber(text, value);
}

int ZELDlgSpinner::GetDisplayUnit() const
{
    // A custom magnitude means the owner writes its own symbol: the numbers stay as they are.
    return GetMagnitude() == MagnitudeCustom ? NoneNoSymbol : GetUnit();
}

bool ZELDlgSpinner::AdoptEditedText(bool& changed)
{
    changed = false;
    if (!_edit->isModified())
        return true;
    // The very text the field shows, typed again, is no new value: the shown text may be
    // rounded ("2.74" for 2.7382), and reading it would change what the user left alone.
    if (_edit->text().toUtf8() == QByteArray(_shownText.c_str())) {
        _edit->setModified(false);
        return true;
    }
    double v = 0.0;
    if (!ZELDlgUnitText::Read(_edit->text().toStdString(), GetDisplayUnit(), v)) {
        qCWarning(ZELDlgLog, "%s: typed text \"%s\" is not a number in the field's unit", GetName().c_str(),
                  _edit->text().left(40).toUtf8().constData());
        ShowText();
        return false;
    }
    changed = v != _value;
    _value = v;
    _customText = false;
    ShowValue();
    return true;
}

void ZELDlgSpinner::UserCommit(bool enter)
{
    if (!AcceptsUserInput())
        return;
    if (!enter && !_edit->isModified())
        return;
    bool changed = false;
    if (!AdoptEditedText(changed))
        return;
    ++_actions;
    SendModify();
}

double ZELDlgSpinner::SteppedValue(int direction) const
{
    if (_step <= 0.0)
        return _value;
    if (direction > 0)
        return _value >= _max ? _value : std::min(_value + _step, _max);
    return _value <= _min ? _value : std::max(_value - _step, _min);
}

bool ZELDlgSpinner::CanStep(int direction) const
{
    // The owner knows where its value ends.
    if (GetStyle() & ZELDlgSpnOwnerSteps)
        return true;
    return SteppedValue(direction) != _value;
}

bool ZELDlgSpinner::Step(int direction)
{
    // At a bound, and where the step is lost in the value's rounding (1 on 1e17), the value
    // stays: nothing changed, nothing to report.
    const double next = SteppedValue(direction);
    if (next == _value)
        return false;
    _value = next;
    _customText = false;
    ShowValue();
    return true;
}

void ZELDlgSpinner::UserArrow(int direction)
{
    if (!AcceptsUserInput())
        return;
    if ((direction > 0 ? _upSensitivity : _downSensitivity) != ZELDlgEnable)
        return;
    bool changed = false;
    AdoptEditedText(changed);
    if (!(GetStyle() & ZELDlgSpnOwnerSteps))
        changed = Step(direction) || changed;
    ++_actions;
    // A callback may destroy the spinner: stop when it did.
    std::shared_ptr<bool> alive = GetAliveToken();
    if (changed) {
        SendModify();
        if (!*alive)
            return;
    }
    SendNotification(GetFather(), direction > 0 ? _upNotification.get() : _downNotification.get());
}

bool ZELDlgSpinner::UserWheel(int angleDelta)
{
    if (!_hasFocus || !AcceptsUserInput())
        return false;
    // High-resolution wheels send parts of a notch: they add up to whole presses. An event
    // may claim any number of notches: the sum is kept wide enough, and the turn ends at
    // the first notch that changed nothing (the value at its bound, or an owner that
    // stepped no further), with what is left of it dropped.
    long long remainder = static_cast<long long>(_wheelRemainder) + angleDelta;
    std::shared_ptr<bool> alive = GetAliveToken();
    while (remainder >= 120 || remainder <= -120) {
        const int direction = remainder > 0 ? 1 : -1;
        remainder -= 120 * direction;
        const double before = _value;
        UserArrow(direction);
        if (!*alive)
            return true;
        if (_value == before) {
            remainder = 0;
            break;
        }
    }
    _wheelRemainder = static_cast<int>(remainder);
    return true;
}

void ZELDlgSpinner::UserFocus(bool in)
{
    _hasFocus = in;
    if (!in) {
        _wheelRemainder = 0;
        UserCommit(false);
    }
}

bool ZELDlgSpinner::SimulateUserType(const ZELUnicodeString& text, Commit commit)
{
    if (!_edit->isEnabled() || !AcceptsUserInput())
        return false;
    std::shared_ptr<bool> alive = GetAliveToken();
    const int before = _actions;
    if (!_hasFocus)
        ZELDlgUserInput::FocusIn(_edit);
    _edit->selectAll();
    ZELDlgUserInput::Type(_edit, QString::fromUtf8(text.c_str()));
    if (commit == Commit::Enter)
        ZELDlgUserInput::Key(_edit, Qt::Key_Return);
    else if (commit == Commit::FocusOut)
        ZELDlgUserInput::FocusOut(_edit);
    // A listener may have destroyed the spinner: then it certainly took the action.
    return !*alive || commit == Commit::None || _actions != before;
}

bool ZELDlgSpinner::SimulateArrowClick(Arrow arrow)
{
    std::shared_ptr<bool> alive = GetAliveToken();
    const int before = _actions;
    ZELDlgUserInput::ClickAt(SpinnerView(), QRectF(GetArrowRect(arrow)).center());
    return !*alive || _actions != before;
}

bool ZELDlgSpinner::SimulateUserPressUp()
{
    return SimulateArrowClick(Arrow::Up);
}

bool ZELDlgSpinner::SimulateUserPressDown()
{
    return SimulateArrowClick(Arrow::Down);
}

bool ZELDlgSpinner::SimulateUserWheel(int notches)
{
    std::shared_ptr<bool> alive = GetAliveToken();
    const int before = _actions;
    ZELDlgUserInput::Wheel(_edit, notches);
    return !*alive || _actions != before;
}

void ZELDlgSpinner::SimulateUserFocusIn()
{
    ZELDlgUserInput::FocusIn(_edit);
}

void ZELDlgSpinner::SimulateUserFocusOut()
{
    ZELDlgUserInput::FocusOut(_edit);
}
