#include "MonkeyChecks.h"
#include "MonkeyControls.h"
#include "MonkeyValueText.h"

#include "ZELRbaCheckButton.h"
#include "ZELRbaColorRamp.h"
#include "ZELRbaColorSlider.h"
#include "ZELRbaIconList.h"
#include "ZELRbaPushButton.h"
#include "ZELRbaScalarSlider.h"
#include "ZELRbaScalarWheel.h"
#include "ZELRbaSlider.h"
#include "ZELRbaSliderWithSpinnerWidget.h"
#include "ZELRbaUIScalarRatio.h"
#include "ZELRbaUIScalarSoftHardRange.h"
#include "ZELRbaWheel.h"

#include "ZEL2DViewer.h"
#include "ZELDlgScrollBar.h"
#include "ZELApplication.h"
#include "ZELDlgSpinner.h"
#include "ZELIndicator.h"
#include "ZELInteractiveApplication.h"
#include "ZELNumberFormat.h"
#include "ZELVidCtlDoubleSpinBox.h"
#include "ZELVidCtlSlider.h"
#include "ZELVidCtlSpinBox.h"
#include <QString>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <typeinfo>

namespace {

std::string Num(double v)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}

std::string Fail(const char* check, const std::string& path, const std::string& what)
{
    return std::string(check) + ": " + path + ": " + what;
}

bool Close(double a, double b, double relative)
{
    return std::fabs(a - b) <= relative * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// The slider's own rounding: to the nearest step, a half going down, then the bounds.
bool SnapClamp(double v, double min, double max, double step, double& out)
{
    const double t = (v - min) / step;
    if (!std::isfinite(t) || std::fabs(t) > 1e9)
        return false;
    double r = std::floor(t);
    if (t - r > 0.5)
        r += 1.0;
    out = r * step + min;
    if (min > out)
        out = min;
    if (out > max)
        out = max;
    return true;
}

bool SaneRange(double min, double max, double step)
{
    return std::isfinite(min) && std::isfinite(max) && std::isfinite(step) && max > min && step > 0.0;
}

int CountFrom(const std::vector<MonkeyObserver::Received>& received, const ZELCommand* sender, const char* className)
{
    int n = 0;
    for (const MonkeyObserver::Received& r : received)
        if (r.sender == sender && (!className || r.className == className))
            ++n;
    return n;
}

// What a scalar wheel's wheel holds for its spinner's value: the value clamped to the
// wheel's bounds (a value set by program beyond them stays in the spinner).
double WithinWheelBounds(const ZELRbaScalarWheel* w, double value)
{
    double lo = 0, hi = 0, step = 0;
    w->GetWheel()->GetMinMaxStep(lo, hi, step);
    return lo <= hi ? std::clamp(value, lo, hi) : value;
}

} // namespace

const std::vector<std::string>& MonkeyChecks::Names()
{
    static const std::vector<std::string> names = {"finite", "bounds", "cursor",  "text",    "unit-text",
                                                   "parts",  "exact",  "arrows",  "gesture", "cancel",
                                                   "sender", "reports", "veil",   "retype",  "typed-unit",
                                                   "round-trip"};
    return names;
}

bool MonkeyChecks::IsPartOfLibraryControl(const ZELDialog* dialog)
{
    for (const ZELDialog* p = dialog ? dialog->GetParent() : nullptr; p; p = p->GetParent())
        if (std::strstr(typeid(*p).name(), "ZELRba"))
            return true;
    return false;
}

void MonkeyChecks::ForgetReport(const ZELRbaCheckButton* button)
{
    _reportedState[button] = {button->GetState(), button->GetAliveToken()};
}

void MonkeyChecks::NoteProgramValue(const void* control, const std::weak_ptr<bool>& alive, double value)
{
    _programValues.insert_or_assign(control, Kept<ProgramValue>{{value, true}, alive});
}

void MonkeyChecks::NoteRangeBefore(const void* control, const std::weak_ptr<bool>& alive, double min, double max,
                                   double step, double value)
{
    auto it = _seen.find(control);
    if (it == _seen.end() || !it->second.Is(alive))
        _seen.insert_or_assign(control, Kept<Seen>{Seen{min, max, step, value, false}, alive});
}

void MonkeyChecks::Remember(const MonkeyControls& c)
{
    _before.clear();
    // The values of the controls the monkey reaches itself (a library control's parts are
    // judged through the control).
    const auto rememberValues = [this](const auto& targets) {
        for (const auto& t : targets)
            if (!IsPartOfLibraryControl(t.control))
                _before[t.control] = {t.control->GetValue(), t.alive};
    };
    rememberValues(c.sliders);
    rememberValues(c.wheels);
    rememberValues(c.scalarSliders);
    rememberValues(c.scalarWheels);
    rememberValues(c.spinners);
    for (const auto& t : c.sliderRows)
        _before[t.control] = {t.control->GetDoubleEditor() ? t.control->GetDoubleValue() : t.control->GetIntValue(),
                              t.alive};
    // Check buttons seen for the first time start from the state they show.
    std::map<const void*, Kept<unsigned long>> kept;
    for (const auto& t : c.checkButtons) {
        auto it = _reportedState.find(t.control);
        kept[t.control] = it != _reportedState.end() && it->second.Is(t.alive)
                              ? it->second
                              : Kept<unsigned long>{t.control->GetState(), t.alive};
    }
    _reportedState.swap(kept);
}

std::string MonkeyChecks::Check(const MonkeyControls& controls, const Step& step)
{
    _byUser = step.byUser;
    for (std::string failure : {CheckValues(controls), CheckTexts(controls), CheckComposites(controls),
                                CheckGestures(controls, step), CheckReports(controls, step), CheckVeils(controls)})
        if (!failure.empty())
            return failure;
    return std::string();
}

bool MonkeyChecks::KeptFromOldRange(const void* control, const std::weak_ptr<bool>& alive, double min, double max,
                                    double step, double value)
{
    const Seen now{min, max, step, value, false};
    auto it = _seen.find(control);
    if (it == _seen.end() || !it->second.Is(alive)) {
        _seen.insert_or_assign(control, Kept<Seen>{now, alive});
        return false;
    }
    Seen& was = it->second.value;
    const bool rangeChanged = was.min != min || was.max != max || was.step != step;
    const bool kept = value == was.value && (was.kept || rangeChanged);
    was = now;
    was.kept = kept;
    return kept;
}

bool MonkeyChecks::IsKeptFromOldRange(const void* control) const
{
    const auto it = _seen.find(control);
    return it != _seen.end() && it->second.value.kept;
}

bool MonkeyChecks::SetByProgram(const void* control, const std::weak_ptr<bool>& alive, double value)
{
    auto it = _programValues.find(control);
    if (it == _programValues.end() || !it->second.Is(alive))
        it = _programValues.insert_or_assign(control, Kept<ProgramValue>{{value, !_byUser}, alive}).first;
    ProgramValue& was = it->second.value;
    if (value != was.value)
        was = {value, !_byUser};
    return was.byProgram;
}

std::string MonkeyChecks::CheckValues(const MonkeyControls& c)
{
    std::erase_if(_seen, [](const auto& entry) { return entry.second.alive.expired(); });
    std::erase_if(_programValues, [](const auto& entry) { return entry.second.alive.expired(); });
    for (const auto& t : c.sliders) {
        const double v = t.control->GetValue();
        double min = 0, max = 0, step = 0;
        t.control->GetMinMaxStep(min, max, step);
        if (Enabled("finite") && !std::isfinite(v))
            return Fail("finite", t.path, "value " + Num(v));
        if (KeptFromOldRange(t.control, t.alive, min, max, step, v) || !SaneRange(min, max, step))
            continue;
        if (Enabled("bounds") && (v < min || v > max))
            return Fail("bounds", t.path, "value " + Num(v) + " outside " + Num(min) + " .. " + Num(max));
        int w = 0, h = 0;
        t.control->GetSize(w, h);
        const double x = t.control->GetCursorPosition().x;
        bool shown = false;
        for (int track : {w - 7, h - 7})
            if (track > 0) {
                const double expected = 6.0 + (v - min) * track / (max - min);
                shown = shown || std::fabs(x - expected) <= 0.01 + 1e-5 * std::fabs(expected);
            }
        if (Enabled("cursor") && !shown && w - 7 > 0)
            return Fail("cursor", t.path,
                        "cursor at x " + Num(x) + " for value " + Num(v) + " on " + Num(min) + " .. " + Num(max));
    }
    for (const auto& t : c.wheels) {
        const double v = t.control->GetValue();
        double lo = 0, hi = 0, step = 0;
        t.control->GetMinMaxStep(lo, hi, step);
        if (Enabled("finite") && !std::isfinite(v))
            return Fail("finite", t.path, "value " + Num(v));
        if (Enabled("finite") && !std::isfinite(t.control->GetAngle()))
            return Fail("finite", t.path, "angle " + Num(t.control->GetAngle()));
        // The angle is the value over the step that was set with it.
        if (KeptFromOldRange(t.control, t.alive, lo, hi, step, v))
            continue;
        if (Enabled("bounds") && lo <= hi && (v < lo || v > hi))
            return Fail("bounds", t.path, "value " + Num(v) + " outside " + Num(lo) + " .. " + Num(hi));
        if (Enabled("cursor") && std::isfinite(step) && step != 0.0 &&
            !Close(v, step * t.control->GetAngle(), 1e-9))
            return Fail("cursor", t.path,
                        "value " + Num(v) + " but step x angle " + Num(step * t.control->GetAngle()));
    }
    for (const auto& t : c.scalarSliders)
        if (Enabled("finite") && !std::isfinite(t.control->GetValue()))
            return Fail("finite", t.path, "value " + Num(t.control->GetValue()));
    for (const auto& t : c.scalarWheels) {
        const double v = t.control->GetValue();
        if (Enabled("finite") && !std::isfinite(v))
            return Fail("finite", t.path, "value " + Num(v));
        double lo = 0, hi = 0, step = 0;
        t.control->GetWheel()->GetMinMaxStep(lo, hi, step);
        // The float path holds the bounds as floats too.
        const bool single = !(t.control->GetScalarWheelStyle() & ZELRbaScalarWheelDouble);
        const bool below = single ? static_cast<float>(v) < static_cast<float>(lo) : v < lo;
        const bool above = single ? static_cast<float>(v) > static_cast<float>(hi) : v > hi;
        const bool byProgram = SetByProgram(t.control, t.alive, v);
        if (Enabled("bounds") && lo <= hi && (below || above) && !byProgram)
            return Fail("bounds", t.path, "spinner value " + Num(v) + " outside " + Num(lo) + " .. " + Num(hi));
    }
    for (const auto& t : c.spinners)
        if (Enabled("finite") && !std::isfinite(t.control->GetValue()))
            return Fail("finite", t.path, "value " + Num(t.control->GetValue()));
    for (const auto& t : c.vidSliders) {
        const int v = t.control->GetValue();
        const int lo = t.control->GetMinimumValue(), hi = t.control->GetMaximumValue();
        if (Enabled("bounds") && lo <= hi && (v < lo || v > hi))
            return Fail("bounds", t.path,
                        "value " + std::to_string(v) + " outside " + std::to_string(lo) + " .. " + std::to_string(hi));
    }
    for (const auto& t : c.vidSpinBoxes) {
        if (auto* d = dynamic_cast<ZELVidCtlDoubleSpinBox*>(t.control)) {
            const double v = d->GetValue();
            if (Enabled("finite") && !std::isfinite(v))
                return Fail("finite", t.path, "value " + Num(v));
            if (Enabled("bounds") && d->GetMinimumValue() <= d->GetMaximumValue() &&
                (v < d->GetMinimumValue() || v > d->GetMaximumValue()))
                return Fail("bounds", t.path, "value " + Num(v) + " outside " + Num(d->GetMinimumValue()) + " .. " +
                                                  Num(d->GetMaximumValue()));
        } else if (auto* i = dynamic_cast<ZELVidCtlSpinBox*>(t.control)) {
            const int v = i->GetValue();
            if (Enabled("bounds") && i->GetMinimumValue() <= i->GetMaximumValue() &&
                (v < i->GetMinimumValue() || v > i->GetMaximumValue()))
                return Fail("bounds", t.path, "value " + std::to_string(v) + " outside its range");
        }
    }
    if (Enabled("finite")) {
        for (const auto& t : c.rangeScalars) {
            ZELRbaUIScalarSoftHardRange* r = t.control;
            for (double v : {r->GetValue(), r->GetSoftMinimum(), r->GetSoftMaximum()})
                if (!std::isfinite(v))
                    return Fail("finite", t.path,
                                "value " + Num(r->GetValue()) + ", soft range " + Num(r->GetSoftMinimum()) + " .. " +
                                    Num(r->GetSoftMaximum()) + ", hard range " + Num(r->GetHardMinimum()) + " .. " +
                                    Num(r->GetHardMaximum()));
        }
        for (const auto& t : c.ratios)
            for (double v : {t.control->GetPrimaryValue(), t.control->GetSecondaryValue()})
                if (!std::isfinite(v))
                    return Fail("finite", t.path,
                                "values " + Num(t.control->GetPrimaryValue()) + ", " +
                                    Num(t.control->GetSecondaryValue()));
        for (const auto& t : c.sliderRows)
            if (!std::isfinite(t.control->GetDoubleValue()))
                return Fail("finite", t.path, "value " + Num(t.control->GetDoubleValue()));
    }
    return CheckPictureAndColourControls(c);
}

std::string MonkeyChecks::CheckPictureAndColourControls(const MonkeyControls& c)
{
    auto badComponent = [](float v) { return !std::isfinite(v) || v < 0.0f || v > 1.0f; };
    for (const auto& t : c.colorSliders) {
        float r = 0, g = 0, b = 0;
        t.control->GetCurrentColor(r, g, b);
        if (Enabled("bounds") && (badComponent(r) || badComponent(g) || badComponent(b)))
            return Fail("bounds", t.path, "colour " + Num(r) + ", " + Num(g) + ", " + Num(b));
    }
    for (const auto& t : c.colorRamps) {
        ZELRbaColorRamp* ramp = t.control;
        const ColorCursor* cursors = ramp->GetCursors();
        if (!cursors)
            continue;
        for (int i = 0; i < ColorCursorSlots; ++i) {
            const ColorCursor& k = cursors[i];
            if (Enabled("bounds") && k.coef != ColorCursorDisabled && (!std::isfinite(k.coef) || k.coef < 0.0f || k.coef > 1.0f))
                return Fail("bounds", t.path, "cursor " + std::to_string(i) + " at " + Num(k.coef));
            if (Enabled("bounds") && (badComponent(k.color.r) || badComponent(k.color.g) || badComponent(k.color.b)))
                return Fail("bounds", t.path, "cursor " + std::to_string(i) + " colour " + Num(k.color.r) + ", " +
                                                  Num(k.color.g) + ", " + Num(k.color.b));
        }
    }
    for (const auto& t : c.iconLists) {
        ZELRbaIconList* list = t.control;
        int selected = -1;
        if (Enabled("bounds") && list->GetSelect(selected) && (selected < 0 || selected >= list->GetLineCount()))
            return Fail("bounds", t.path,
                        "line " + std::to_string(selected) + " selected of " + std::to_string(list->GetLineCount()));
        ZELDlgScrollBar* bar = list->GetScrollBar();
        ZEL2DViewer* viewer = list->GetViewer();
        if (!bar || !viewer || !Enabled("parts"))
            continue;
        int lo = 0, hi = 0;
        bar->GetScrollRange(lo, hi);
        const int pos = bar->GetScrollPos();
        if (pos < lo || pos > std::max(lo, hi - bar->GetScrollBoxSize()))
            return Fail("parts", t.path,
                        "scroll position " + std::to_string(pos) + " outside " + std::to_string(lo) + " .. " +
                            std::to_string(hi) + " less the box " + std::to_string(bar->GetScrollBoxSize()));
        double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        viewer->GetViewport(x0, x1, y0, y1);
        // The bar's position is how far the view's top edge lies below y = 0.
        const double top = std::max(y0, y1);
        if (std::fabs(top + pos) > 1.0)
            return Fail("parts", t.path,
                        "scroll bar at " + std::to_string(pos) + " but the view's top edge at y " + Num(top));
    }
    return std::string();
}

std::string MonkeyChecks::CheckTexts(const MonkeyControls& c)
{
    for (const auto& t : c.spinners) {
        ZELDlgSpinner* s = t.control;
        const std::string shown = s->GetCurrentText().c_str();
        const double v = s->GetValue();
        auto* wheel = dynamic_cast<ZELRbaScalarWheel*>(s->GetParent());
        const bool unitText =
            wheel && ((wheel->GetScalarWheelStyle() & ZELRbaScalarWheelUnitText) == ZELRbaScalarWheelUnitText ||
                      !wheel->GetCustomUnitSymbol().IsEmpty());
        if (unitText) {
            if (!Enabled("unit-text"))
                continue;
            const int digits = MonkeyValueText::SignificantDigits(wheel->GetTextFormat());
            MonkeyValueText::Reading reading;
            const bool read = wheel->GetCustomUnitSymbol().IsEmpty()
                                  ? MonkeyValueText::ReadInUnit(shown, s->GetUnit(), digits, reading)
                                  : MonkeyValueText::ReadWithSymbol(shown, wheel->GetCustomUnitSymbol().str(), digits,
                                                                    reading);
            if (!read)
                return Fail("unit-text", t.path, "shows \"" + shown + "\" for " + Num(v) + ", not in its unit");
            if (std::fabs(reading.value - v) > reading.tolerance)
                return Fail("unit-text", t.path, "shows \"" + shown + "\" (" + Num(reading.value) + ") for " + Num(v));
            continue;
        }
        if (!Enabled("text") || !std::isfinite(v))
            continue;
        // A stepping scalar wheel starts with the text "1" until its value is first set.
        if (wheel && shown == "1")
            continue;
        // A text too wide for the field is shown shorter: fewer digits, or the exponent form.
        const std::string format = s->GetShownFormat(v);
        if (s->GetUnit() != ZELDlgControl::NoneNoSymbol) {
            const int digits = ZELNumberFormat::GeneralDigits(format.c_str());
            MonkeyValueText::Reading reading;
            if (!MonkeyValueText::ReadInUnit(shown, s->GetUnit(), digits > 0 ? digits : 6, reading) ||
                std::fabs(reading.value - v) > reading.tolerance)
                return Fail("text", t.path, "shows \"" + shown + "\" for " + Num(v) + " in its unit");
            continue;
        }
        const std::string expected = ZELNumberFormat::Format(v, format.c_str());
        if (shown != expected)
            return Fail("text", t.path, "shows \"" + shown + "\" for " + Num(v) + " (\"" + expected + "\")");
    }
    return std::string();
}

std::string MonkeyChecks::CheckComposites(const MonkeyControls& c)
{
    if (Enabled("parts")) {
        for (const auto& t : c.scalarSliders) {
            ZELRbaSlider* slider = t.control->GetSlider();
            ZELDlgSpinner* spinner = t.control->GetSpinner();
            // Setting the range moves neither part.
            if (!slider || !spinner || IsKeptFromOldRange(slider))
                continue;
            double min = 0, max = 0, step = 0;
            slider->GetMinMaxStep(min, max, step);
            if (!SaneRange(min, max, step))
                continue;
            const double shown = slider->GetValue();
            double viaDouble = 0, viaFloat = 0;
            const bool d = SnapClamp(spinner->GetValue(), min, max, step, viaDouble);
            const bool f = SnapClamp(static_cast<double>(spinner->GetCurrentValue()), min, max, step, viaFloat);
            // After a move of the slider the float path holds the slider's value in single
            // precision: on a step finer than a float resolves there (1e-6 near 500) that
            // float snaps to another step than the slider's.
            const bool mirrored = !(spinner->GetStyle() & ZELDlgSpnDouble) &&
                                  static_cast<float>(shown) == spinner->GetCurrentValue();
            if ((d || f) && !mirrored && !(d && Close(shown, viaDouble, 1e-9)) && !(f && Close(shown, viaFloat, 1e-9)))
                return Fail("parts", t.path,
                            "slider at " + Num(shown) + " for the spinner's " + Num(spinner->GetValue()));
        }
        for (const auto& t : c.scalarWheels) {
            const double wheel = t.control->GetWheel()->GetValue();
            const double spinner = t.control->GetSpinner()->GetValue();
            if (!Close(wheel, WithinWheelBounds(t.control, spinner), 1e-6))
                return Fail("parts", t.path, "wheel at " + Num(wheel) + " for the spinner's " + Num(spinner));
        }
        for (const auto& t : c.sliderRows) {
            ZELVidCtlSlider* slider = t.control->GetSlider();
            if (!slider)
                continue;
            long expected = 0;
            if (t.control->GetDoubleEditor())
                expected = static_cast<long>(std::floor(t.control->GetDoubleValue() * 100.0 + 0.5));
            else if (t.control->GetIntEditor())
                expected = t.control->GetIntValue();
            else
                continue;
            expected = std::clamp<long>(expected, slider->GetMinimumValue(), slider->GetMaximumValue());
            if (slider->GetValue() != expected)
                return Fail("parts", t.path,
                            "slider at " + std::to_string(slider->GetValue()) + " for the editor's " +
                                Num(t.control->GetDoubleEditor() ? t.control->GetDoubleValue()
                                                                 : t.control->GetIntValue()));
        }
    }
    for (const auto& t : c.scalarWheels) {
        ZELRbaScalarWheel* w = t.control;
        const double value = w->GetSpinner()->GetValue();
        if (Enabled("exact") && (w->GetScalarWheelStyle() & ZELRbaScalarWheelDouble) &&
            w->GetWheel()->GetValue() != WithinWheelBounds(w, value))
            return Fail("exact", t.path,
                        "wheel holds " + Num(w->GetWheel()->GetValue()) + " for the spinner's " + Num(value));
        if (!Enabled("arrows") || !(w->GetScalarWheelStyle() & ZELRbaScalarWheelSteps))
            continue;
        double lo = 0, hi = 0, step = 0;
        w->GetWheel()->GetMinMaxStep(lo, hi, step);
        double stepped = value;
        if (!(w->GetScalarWheelStyle() & ZELRbaScalarWheelDouble)) {
            // The float path: a bound written back as a float may lie just inside it, and
            // the arrows step the value in single precision (a double set by program just
            // above a bound is on it there).
            lo = static_cast<float>(lo);
            hi = static_cast<float>(hi);
            stepped = static_cast<double>(w->GetSpinner()->GetCurrentValue());
        }
        if (stepped < hi && w->GetSpinner()->GetButtonUpSensitivity() == ZELDlgDisable)
            return Fail("arrows", t.path, "up arrow greyed at " + Num(value) + " below the maximum " + Num(hi));
        if (stepped > lo && w->GetSpinner()->GetButtonDownSensitivity() == ZELDlgDisable)
            return Fail("arrows", t.path, "down arrow greyed at " + Num(value) + " above the minimum " + Num(lo));
    }
    return std::string();
}

const char* MonkeyChecks::Owner(const ZEL2DViewer* viewer, const Step& step, const char* otherwise)
{
    if (viewer && !viewer->AcceptsUserInput())
        return "cancel";
    if (step.cancelled && std::find(step.cancelled->begin(), step.cancelled->end(), viewer) != step.cancelled->end())
        return "cancel";
    return otherwise;
}

const char* MonkeyChecks::Judge(const ZEL2DViewer* viewer, const Step& step, const char* otherwise) const
{
    // A control held down that takes input is still in the user's hand: nothing to judge.
    if (viewer && viewer == step.held && viewer->AcceptsUserInput())
        return nullptr;
    const char* check = Owner(viewer, step, otherwise);
    return Enabled(check) ? check : nullptr;
}

std::string MonkeyChecks::CheckGestures(const MonkeyControls& c, const Step& step)
{
    for (const auto& t : c.viewers) {
        ZEL2DViewer* v = t.control;
        const bool held = v == step.held;
        if (Enabled("cancel") && !v->AcceptsUserInput() && v->IsGestureInProgress())
            return Fail("cancel", t.path, "a gesture goes on in a viewer that takes no input");
        if (held || !Enabled("gesture"))
            continue;
        if (v->IsGestureInProgress())
            return Fail("gesture", t.path, "a gesture goes on with no mouse button held");
        for (int placement : {ZELViewer::BackgroundIndicator, ZELViewer::ForegroundIndicator})
            if (ZELIndicator* indicator = v->GetIndicator(placement); indicator && indicator->IsManipulating())
                return Fail("gesture", t.path, "its indicator is still manipulating with no mouse button held");
    }
    for (const auto& t : c.wheels) {
        ZEL2DViewer* v = t.control->GetViewer();
        const bool held = v && v == step.held;
        const char* check = Judge(v, step, "gesture");
        if (!check)
            continue;
        if (t.control->GetAutoRepeat() != 0 ||
            ZELApplication::MainApplication()->IsSubscribed(ZELAppIdleTask, t.control))
            return Fail(check, t.path,
                        held ? "auto-repeat goes on while the wheel takes no input" : "auto-repeat goes on after release");
    }
    for (const auto& t : c.pushButtons) {
        ZEL2DViewer* v = t.control->GetViewer();
        const bool held = v && v == step.held;
        const char* check = Judge(v, step, "gesture");
        if (!check)
            continue;
        if (t.control->GetButtonState() == ZELRbaButtonDown)
            return Fail(check, t.path, held ? "stays down while it takes no input" : "stays down after release");
    }
    return std::string();
}

std::string MonkeyChecks::CheckReports(const MonkeyControls& c, const Step& step)
{
    static const std::vector<MonkeyObserver::Received> none;
    const std::vector<MonkeyObserver::Received>& received = step.received ? *step.received : none;
    for (const auto& t : c.checkButtons) {
        if (IsPartOfLibraryControl(t.control))
            continue;
        const unsigned long state = t.control->GetState();
        auto it = _reportedState.find(t.control);
        if (it == _reportedState.end() || !it->second.Is(t.alive))
            it = _reportedState.insert_or_assign(t.control, Kept<unsigned long>{state, t.alive}).first;
        if (CountFrom(received, t.control, nullptr) > 0)
            it->second.value = state;
        const char* check = Judge(t.control->GetViewer(), step, "reports");
        if (!check)
            continue;
        if (it->second.value != state)
            return Fail(check, t.path,
                        std::string(state == ZELRbaButtonDown ? "checked" : "unchecked") + " but it reported " +
                            (it->second.value == ZELRbaButtonDown ? "checked" : "unchecked"));
    }
    if (!step.byUser || !Enabled("reports"))
        return std::string();
    auto changedUnreported = [&](const auto& t, double now) -> std::string {
        auto it = _before.find(t.control);
        if (it == _before.end() || !it->second.Is(t.alive))
            return std::string();
        const double was = it->second.value;
        if (was == now || (std::isnan(was) && std::isnan(now)))
            return std::string();
        if (CountFrom(received, t.control, nullptr) > 0)
            return std::string();
        return Fail("reports", t.path, "value went from " + Num(was) + " to " + Num(now) + " without a report");
    };
    for (const auto& t : c.sliders)
        if (auto f = changedUnreported(t, t.control->GetValue()); !f.empty())
            return f;
    for (const auto& t : c.wheels)
        if (auto f = changedUnreported(t, t.control->GetValue()); !f.empty())
            return f;
    // The composites' float path works in single precision: a change below it is not
    // one for that path (typing "0.74" over the float 0.74 changes nothing there). That
    // path reads the spinner's float, which saturates at the largest float: 1e-320 and 0
    // are both 0 there, 1e300 and 1e301 both FLT_MAX.
    auto asFloat = [](double v) {
        return static_cast<float>(std::clamp(v, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
    };
    auto onPath = [&](const auto& t, bool doublePath) {
        auto it = _before.find(t.control);
        const double now = t.control->GetValue();
        if (doublePath || it == _before.end() || !it->second.Is(t.alive))
            return now;
        const double was = it->second.value;
        if (std::isnan(now) || std::isnan(was))
            return now;
        const bool same = asFloat(now) == asFloat(was) || std::fabs(now - was) <= 2.0 * FLT_EPSILON * std::fabs(was);
        return same ? was : now;
    };
    for (const auto& t : c.scalarSliders)
        if (auto f = changedUnreported(t, onPath(t, false)); !f.empty())
            return f;
    for (const auto& t : c.scalarWheels)
        if (auto f = changedUnreported(t, onPath(t, (t.control->GetScalarWheelStyle() & ZELRbaScalarWheelDouble) != 0));
            !f.empty())
            return f;
    for (const auto& t : c.spinners)
        if (auto f = changedUnreported(t, t.control->GetValue()); !f.empty())
            return f;
    for (const auto& t : c.sliderRows) {
        const double now = t.control->GetDoubleEditor() ? t.control->GetDoubleValue() : t.control->GetIntValue();
        if (auto f = changedUnreported(t, now); !f.empty())
            return f;
    }
    return std::string();
}

std::string MonkeyChecks::CheckVeils(const MonkeyControls& c)
{
    if (!Enabled("veil"))
        return std::string();
    // The veil follows the control's real sensitivity: its own or a parent's.
    for (const auto& t : c.sliders)
        if (t.control->IsVeilShown() != !t.control->IsEffectivelySensitive())
            return Fail("veil", t.path, t.control->IsVeilShown() ? "veiled while enabled" : "disabled without its veil");
    for (const auto& t : c.wheels)
        if ((t.control->GetDisabledRep() != nullptr) != !t.control->IsEffectivelySensitive())
            return Fail("veil", t.path,
                        t.control->GetDisabledRep() ? "veiled while enabled" : "disabled without its veil");
    return std::string();
}
