// The thumb wheel.
//
//   construction and destruction
//   value, bounds and sensitivity
//   drawing: bevel, ridges, edge shading
//   mouse and auto-repeat
#include "ZELRbaWheel.h"

#include "ZEL2DCustomRep.h"
#include "ZEL2DIndicator.h"
#include "ZEL2DLineGP.h"
#include "ZEL2DPolygonGP.h"
#include "ZEL2DViewer.h"
#include "ZEL2DViewpoint.h"
#include "ZELApplication.h"
#include "ZELColorMap.h"
#include "ZELDlgPushButton.h"
#include "ZELDlgSliderDragNotification.h"
#include "ZELDlgSliderModifyNotification.h"
#include "ZELInteractiveApplication.h"
#include "ZELManipulator.h"
#include "ZELManipulatorNotification.h"
#include "ZELMathPoint2Df.h"
// The system colours of the drawn controls, read once when the library is loaded.
#include "../Common/ZELRbaAccessibleName.h"
#include "../Common/ZELRbaControlColors.h"
#include "../Common/ZELRbaKeyGesture.h"
#include "../Common/ZELRbaSharedRep.h"
#include "../Common/ZELRbaVeil.h"

#include <cfloat>
#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;
// Ridges stand π/20 apart around the cylinder; only the front half is drawn.
constexpr double RidgeSpacing = Pi / 20.0;
// The ridge loop accumulates its angle, so for most angles it takes a 41st step close to
// a full turn. Beyond this many the angle has stopped advancing (a huge angle, where
// π/20 is below the precision of a double), and the drawing ends there.
constexpr int MaxRidgeSteps = 48;
// At most this many ridges of a turn lie on the front half (half of the 41 steps, and the
// one that closes the turn).
constexpr int MostFrontRidges = 23;
// Angles are taken modulo a turn beyond this magnitude. Below it the accumulated steps
// keep their spacing to far better than a pixel, so ordinary wheels draw exactly as the
// plain sum says; above it they would not advance at all.
constexpr double MaxDrawnAngle = 1099511627776.0; // 2^40
// Nine grey lines along each edge, later ones shorter and lighter, so that the edges
// are light at the centre and dark at the ends, like a lit cylinder.
constexpr int ShadingSteps = 9;
constexpr double ShadingAngleStep = Pi / 17.0;
constexpr double ShadingGreyScale = 245.0;
constexpr int ShadingThickness = 2;
// The drawing leaves five pixels for the bevel and a margin below the ridges and above them.
constexpr float RidgeBottom = 5.0f;

// Auto-repeat starts when the pointer is this many widths to the right of the wheel's
// left edge, or this many to the left of it.
constexpr float RepeatRightWidths = 2.0f;
constexpr float RepeatLeftWidths = 1.0f;

constexpr ZELUInt64 ViewerFrameStyle = 0xc0000;
constexpr ZELUInt64 FrameStyle = 0xc0000;
constexpr int ViewerMargin = 6;
constexpr int ResetButtonTab = 1;
constexpr unsigned long SideBySide = ZELDlgAttachNear | ZELDlgAttachFar;

// The sine and cosine of the ridge angles a0, a0 + π/20, ... as the ridge loop sums them,
// exactly as std::sin and std::cos give them, for one sine and cosine per drawing instead
// of one per ridge. The angles are turned by rotating the previous pair; the rotated pair
// is within Bound() of the true one (rounding of the rotations, and of the summed angles,
// which stray from a0 + k π/20 by half an ulp a step). What the drawing decides from
// them, the sign of the sine and the cosine rounded to float, is taken from the rotated
// pair only when no value within that bound would decide otherwise; otherwise from the
// exact functions.
class RidgeAngles
{
public:
    explicit RidgeAngles(double a0) : _angle(a0), _sin(std::sin(a0)), _cos(std::cos(a0))
    {
        // One ulp of the largest angle of the turn, for the strays of the sum.
        const double largest = std::fabs(a0) + 2.0 * Pi + 1.0;
        _ulp = std::nextafter(largest, HUGE_VAL) - largest;
    }

    // The ridge is on the back half when sin(a) > 0.
    bool OnBackHalf() const
    {
        if (std::fabs(_sin) <= Bound())
            return std::sin(_angle) > 0.0;
        return _sin > 0.0;
    }
    float Cosine() const
    {
        // Rounding is monotonic: when both ends of the bound round to one float, so does
        // the true cosine between them.
        const double bound = Bound();
        const float low = static_cast<float>(_cos - bound);
        if (low == static_cast<float>(_cos + bound))
            return low;
        return static_cast<float>(std::cos(_angle));
    }
    void Next(double a)
    {
        const double s = _sin * StepCos + _cos * StepSin;
        _cos = _cos * StepCos - _sin * StepSin;
        _sin = s;
        _angle = a;
        ++_steps;
    }

private:
    // Rounding of the first pair and of each rotation (a few ulps of 1), and the summed
    // angles' strays; twice that for safety.
    double Bound() const { return 2.0 * (_steps + 1) * (4.0 * DBL_EPSILON + _ulp); }

    static inline const double StepSin = std::sin(RidgeSpacing);
    static inline const double StepCos = std::cos(RidgeSpacing);

    double _angle;
    double _sin, _cos;
    double _ulp;
    int _steps = 0;
};

} // namespace

// ---------------------------------------------------------------------------------------
// construction and destruction

ZELRbaWheel::ZELRbaWheel(ZELDialog* parent, const ZELString& name, const int& width, const int& height,
                         ZELUInt64 style)
    : ZELDlgFrame(parent, name, FrameStyle), _style(style & ZELRbaWheelStyleMask), _width(width), _height(height)
{
    const int across = (_style & ZELRbaWheelVertical) ? _height : _width;
    _radius = static_cast<float>(across) * 0.5f - 1.0f;
    if (_style & ZELRbaWheelPositive) {
        _lowBound = PositiveLowBound;
        _resetValue = 1.0;
    }

    _viewer = new ZEL2DViewer(this, "wheelViewer", ViewerFrameStyle, _width + ViewerMargin, _height + ViewerMargin, 0);
    _viewer->SetGraduatedBackground(0);

    if (!(_style & ZELRbaWheelNoReset)) {
        _resetButton = new ZELDlgPushButton(this, "resetBtn", 0);
        AddAnalyseNotificationCB(_resetButton, _resetButton->GetPushBActivateNotification(), &ZELRbaWheel::ResetCB,
                                 nullptr);
        SetHorizontalAttachment(ResetButtonTab, SideBySide, _viewer, _resetButton, nullptr);
    }

    ZELRbaControlColors::Get().ApplyTo(_viewer);
    _veil = std::make_unique<ZELRbaVeil>(_viewer, ZELRbaVeil::Layer::Overlay, ZELRbaVeil::Lifted::Destroyed);

    UpdateAngle(0.0);
    BuildFrame();

    _indicator = new ZEL2DIndicator(this, "fgIndicator", _viewer->GetMain2DViewpoint(), 1, 1);
    _viewer->SetIndicator(_indicator, ZELViewer::ForegroundIndicator);
    // One registration for every step of the indicator's gestures (GestureCB tells them
    // apart): one match per mouse move instead of one per kind, and one record kept.
    AddAnalyseNotificationCB(_indicator, ZELManipulatorNotification::ClassName(), &ZELRbaWheel::GestureCB, nullptr);

    _dragNotification = new ZELDlgSliderDragNotification;
    _modifyNotification = new ZELDlgSliderModifyNotification;

    int gw = 0, gh = 0;
    _viewer->GetGraphicSize(gw, gh);
    _viewer->ReframeOn(0, gw - 1, 0, gh - 1);
    ListenToKeysOf(_viewer);
    // Made under a disabled parent: veiled from the start.
    FollowSensitivity();
}

ZELRbaWheel::~ZELRbaWheel()
{
    // An idle task must never outlive the wheel it turns.
    StopAutoRepeat();

    _dragNotification->Release();
    _modifyNotification->Release();
    _dragNotification = _modifyNotification = nullptr;

    RemoveAnalyseNotificationCB(_indicator, ZELManipulatorNotification::ClassName());
    _indicator->SetFather(nullptr);
    _indicator->Destroy();
    _indicator = nullptr;

    _veil.reset();
    // The bevel and the shading are shared with the other wheels of this size: the last
    // one to give them back destroys them. Until then they stay in this wheel's display
    // list, which forgets them when the viewer goes with the frame.
    for (ZEL2DCustomRep** rep : {&_frameRep, &_shadingRep}) {
        ZELRbaSharedRep::Release(*rep);
        *rep = nullptr;
    }
    if (_ridgeRep)
        _ridgeRep->Destroy();
    _ridgeRep = nullptr;
    for (ZEL2DLineGP* line : _spareRidges)
        line->Destroy();
    _spareRidges.clear();
    // Child dialog objects: the toolkit destroys them with the frame.
    _resetButton = nullptr;
    _viewer = nullptr;
}

const char* ZELRbaWheel::GetResourceFilename(int level) const
{
    return level <= 0 ? "ZELRbaWheel" : ZELDlgFrame::GetResourceFilename(level - 1);
}

// ---------------------------------------------------------------------------------------
// value, bounds and sensitivity

void ZELRbaWheel::SetValue(double value, int notify)
{
    // Not a number would survive the clamping and reach the angle and every listener.
    if (std::isnan(value))
        return;
    if (value < _lowBound)
        value = _lowBound;
    else if (value > _highBound)
        value = _highBound;
    if (value == _curValue)
        return;
    // The value is kept as given (0.11 stays 0.11); the angle follows from it. Going
    // through the angle would store step * (value / step), which is not always the value.
    UpdateValue(value);
    if (notify)
        SendNotification(GetFather(), _modifyNotification);
}

double ZELRbaWheel::GetValue() const
{
    return _curValue;
}

bool ZELRbaWheel::IsValidStep(double step)
{
    return std::isfinite(step) && step > 0.0;
}

void ZELRbaWheel::SetMinMaxStep(double minimum, double maximum, double step)
{
    // A step that is not a finite number above 0 has no angle for the value (and not a
    // number in a bound would let any value through): the previous range stays.
    if (!IsValidStep(step) || std::isnan(minimum) || std::isnan(maximum))
        return;
    _highBound = maximum;
    _lowBound = ((_style & ZELRbaWheelPositive) && minimum <= 0.0) ? PositiveLowBound : minimum;
    if (step == _lenFraction)
        return;
    // The value stays; the angle is the one that holds it with the new step, so that the
    // next pixel of a drag moves the value by the new step / radius and does not scale it.
    _lenFraction = step;
    UpdateValue(_curValue, false);
}

void ZELRbaWheel::GetMinMaxStep(double& minimum, double& maximum, double& step) const
{
    minimum = _lowBound;
    maximum = _highBound;
    step = _lenFraction;
}

void ZELRbaWheel::SetResetValue(double value)
{
    if (value >= _lowBound && value <= _highBound)
        _resetValue = value;
}

void ZELRbaWheel::GetSize(int& width, int& height) const
{
    width = _width;
    height = _height;
}

HRESULT ZELRbaWheel::SetSensitivity(unsigned long state)
{
    // The toolkit's sensitivity is the truth: the veil and auto-repeat follow it in
    // UserInputChanged, whichever SetSensitivity was called. A refused state changes nothing.
    return ZELDlgFrame::SetSensitivity(state);
}

void ZELRbaWheel::UserInputChanged()
{
    ZELDlgFrame::UserInputChanged();
    FollowSensitivity();
}

void ZELRbaWheel::FollowSensitivity()
{
    // A disabled wheel never turns by itself, whether or not a gesture is held.
    if (!IsEffectivelySensitive())
        StopAutoRepeat();
    if (_veil)
        _veil->Follow(*this);
}

ZEL2DCustomRep* ZELRbaWheel::GetDisabledRep() const
{
    return _veil ? _veil->GetRep() : nullptr;
}

// ---------------------------------------------------------------------------------------
// drawing: bevel, ridges, edge shading

void ZELRbaWheel::UpdateAngle(double newAngle)
{
    UpdateValue(_lenFraction * newAngle);
}

void ZELRbaWheel::UpdateValue(double value, bool clamp)
{
    _curValue = value;
    if (clamp && _lowBound > _curValue) {
        _curValue = _lowBound;
        StopAutoRepeat();
    } else if (clamp && _curValue > _highBound) {
        _curValue = _highBound;
        StopAutoRepeat();
    }
    _curAngle = _curValue / _lenFraction;
    AnnounceValueChange(_curValue);

    // The ridges and the shading go to the end of the display list again, the ridges
    // rebuilt in place. During a drag they are already there: the list stays as it is.
    const ZEL2DViewpoint* list = _viewer ? _viewer->GetMain2DViewpoint() : nullptr;
    const int count = list ? list->GetRepCount() : 0;
    const bool atEnd = _ridgeRep && _shadingRep && count >= 2 && list->GetRep(count - 2) == _ridgeRep
                    && list->GetRep(count - 1) == _shadingRep;
    if (_viewer && !atEnd) {
        if (_shadingRep)
            _viewer->RemoveRep(_shadingRep);
        if (_ridgeRep)
            _viewer->RemoveRep(_ridgeRep);
    }
    BuildRidges();
    if (!_shadingRep)
        _shadingRep = AcquireShading();
    if (_viewer) {
        if (!atEnd) {
            _viewer->AddRep(_ridgeRep);
            _viewer->AddRep(_shadingRep);
        }
        _viewer->Draw();
    }
}

void ZELRbaWheel::BuildRidges()
{
    // A drag rebuilds the ridges on every mouse move: the lines of the last drawing are
    // moved in place, and those not needed this time wait in _spareRidges, so that a turn
    // allocates nothing once the wheel has drawn its largest count.
    if (!_ridgeRep) {
        _ridgeRep = new ZEL2DCustomRep();
        _ridgeRep->SetControllerId(nullptr);
        _ridgeRep->ReserveGP(2 * MostFrontRidges);
    }
    double a0 = _curAngle - Pi / 2.0;
    if (std::fabs(a0) > MaxDrawnAngle)
        a0 = std::fmod(a0, 2.0 * Pi);
    const double amax = a0 + 2.0 * Pi;
    // A zero step leaves the angle undefined: nothing to draw.
    const int maxSteps = std::isfinite(a0) ? MaxRidgeSteps : 0;

    // First where the ridges stand, then the lines: a shadow line and, beside it, a
    // highlight line per ridge; the pair at a0 is the wheel's zero mark.
    float xs[MaxRidgeSteps];
    int ridges = 0;
    bool zeroMarkShown = false;
    int steps = 0;
    RidgeAngles trig(maxSteps > 0 ? a0 : 0.0);
    for (double a = a0; a <= amax && steps < maxSteps; a += RidgeSpacing, ++steps, trig.Next(a)) {
        if (trig.OnBackHalf())
            continue; // the back half of the cylinder
        zeroMarkShown |= steps == 0;
        xs[ridges++] = trig.Cosine() * _radius + _radius + static_cast<float>(_inset);
    }

    const int lines = 2 * ridges;
    while (_ridgeRep->GetGPCount() > lines)
        _spareRidges.push_back(static_cast<ZEL2DLineGP*>(_ridgeRep->TakeLastGP()));
    while (_ridgeRep->GetGPCount() < lines) {
        ZEL2DLineGP* line = nullptr;
        if (_spareRidges.empty()) {
            line = new ZEL2DLineGP(ZELMathPoint2Df(), ZELMathPoint2Df(), ZEL2DLineGP::Solid);
        } else {
            line = _spareRidges.back();
            _spareRidges.pop_back();
        }
        _ridgeRep->AddGP(line);
    }

    const float top = static_cast<float>(_height + 1);
    const int thickness = static_cast<int>(_lineWidth);
    const ZELGraphicAttributeSet shadow(ZELColorMap::Shadow, thickness);
    const ZELGraphicAttributeSet highlight(ZELColorMap::Highlight, thickness);
    const ZELGraphicAttributeSet mark(ZELColorMap::Mark, thickness);
    for (int i = 0; i < ridges; ++i) {
        const float x = xs[i];
        static_cast<ZEL2DLineGP*>(_ridgeRep->GetGP(2 * i))->SetSegment({x, RidgeBottom}, {x, top});
        _ridgeRep->SetAttributeSet(2 * i, shadow);
        const float lit = x + _lineWidth;
        static_cast<ZEL2DLineGP*>(_ridgeRep->GetGP(2 * i + 1))->SetSegment({lit, RidgeBottom}, {lit, top});
        _ridgeRep->SetAttributeSet(2 * i + 1, i == 0 && zeroMarkShown ? mark : highlight);
    }
}

ZEL2DCustomRep* ZELRbaWheel::AcquireShading() const
{
    // Every wheel of one size shades its edges alike: in grey levels of their own, not
    // colour-map entries, and from nothing that a drag or a setter changes.
    const int across = (_style & ZELRbaWheelVertical) ? _height : _width;
    const ZELRbaSharedRep::Key key{"wheel shading", _width, _height, across};
    return ZELRbaSharedRep::Acquire(key, [this] {
        auto* shading = new ZEL2DCustomRep();
        shading->SetControllerId(nullptr);
        shading->ReserveGP(2 * ShadingSteps);
        const float top = static_cast<float>(_height + 1);
        for (int i = 0; i < ShadingSteps; ++i) {
            const double phi = i * ShadingAngleStep;
            const float len = static_cast<float>(std::cos(phi) * 2.0 * _radius);
            const int grey = static_cast<int>(std::sin(phi) * ShadingGreyScale);
            const float x1 = static_cast<float>(static_cast<int>((static_cast<float>(_width) - len) * 0.5f))
                           + static_cast<float>(_inset);
            const float x2 = static_cast<float>(static_cast<int>(x1 + len));
            const ZELGraphicAttributeSet color(grey, grey, grey, 255, ShadingThickness);
            const ZELMathPoint2Df bottom[2] = {{x1, RidgeBottom}, {x2, RidgeBottom}};
            const ZELMathPoint2Df upper[2] = {{x1, top}, {x2, top}};
            shading->AddGP(new ZEL2DLineGP(bottom, 2, ZEL2DLineGP::Solid, 0), color);
            shading->AddGP(new ZEL2DLineGP(upper, 2, ZEL2DLineGP::Solid, 0), color);
        }
        return shading;
    });
}

void ZELRbaWheel::BuildFrame()
{
    // A sunken bevel two pixels deep: shadow on the left and top, highlight on the
    // right and bottom (y upwards). Its colours are colour-map entries, which each viewer
    // resolves with its own map: one bevel serves every wheel of this size.
    const ZELRbaSharedRep::Key key{"wheel bevel", _width, _height, 0};
    _frameRep = ZELRbaSharedRep::Acquire(key, [this] {
        const float W = static_cast<float>(_width);
        const float H = static_cast<float>(_height);
        const ZELMathPoint2Df shadowPoints[6] = {{2, 2},         {1, 1},         {1, H + 4},
                                                 {W + 4, H + 4}, {W + 3, H + 3}, {2, H + 3}};
        const ZELMathPoint2Df highlightPoints[6] = {{3, 2},         {2, 1},         {W + 4, 1},
                                                    {W + 4, H + 3}, {W + 3, H + 2}, {W + 3, 2}};
        ZEL2DGP* primitives[2] = {new ZEL2DPolygonGP(shadowPoints, 6, 0), new ZEL2DPolygonGP(highlightPoints, 6, 0)};
        const ZELGraphicAttributeSet attributes[2] = {ZELGraphicAttributeSet(ZELColorMap::Shadow, 1),
                                                      ZELGraphicAttributeSet(ZELColorMap::Highlight, 1)};
        auto* frame = new ZEL2DCustomRep(primitives, attributes, 2);
        frame->SetControllerId(nullptr);
        return frame;
    });
    _viewer->AddRep(_frameRep);
    _viewer->Draw();
}

// ---------------------------------------------------------------------------------------
// mouse and auto-repeat

float ZELRbaWheel::PointerX() const
{
    return static_cast<float>(_indicator->GetIndication().GetVector().x);
}

void ZELRbaWheel::GestureCB(ZELCommand* command, ZELNotification* notification, void* data)
{
    // The moves first: they come by the hundred for every press and release.
    if (notification->IsAKindOf(ZELManipulator::GetZELManipulate()))
        MoveWheelCB(command, notification, data);
    else if (notification->IsAKindOf(ZELManipulator::GetZELBeginManipulate()))
        BeginWheelCB(command, notification, data);
    // A gesture the viewer drops ends as at a release where the pointer last was.
    else if (notification->IsAKindOf(ZELManipulator::GetZELEndManipulate())
             || notification->IsAKindOf(ZELManipulator::GetZELCancelManipulate()))
        EndWheelCB(command, notification, data);
}

void ZELRbaWheel::BeginWheelCB(ZELCommand* command, ZELNotification*, void*)
{
    if (command)
        _oldPos = PointerX();
}

void ZELRbaWheel::MoveWheelCB(ZELCommand* command, ZELNotification*, void*)
{
    if (!command)
        return;
    const float pos = PointerX();
    const float W = static_cast<float>(_width);
    if (_style & ZELRbaWheelAutoRepeat) {
        // A pointer flung from one side far out to the other in one move turns the
        // repetition round: the wheel must never keep turning away from the pointer.
        if (pos > RepeatRightWidths * W && _autoRepeat != 1)
            StartAutoRepeat(1);
        else if (pos < -RepeatLeftWidths * W && _autoRepeat != -1)
            StartAutoRepeat(-1);
        else if (pos >= -RepeatLeftWidths * W && pos <= RepeatRightWidths * W && _autoRepeat != 0)
            StopAutoRepeat();
    }
    if (_autoRepeat != 0) {
        // The wheel turns by itself; the pointer only keeps its place for when it returns.
        _oldPos = pos;
        return;
    }
    if (!(std::fabs(_radius) > 0.0f))
        return;
    const double oldAngle = _curAngle;
    UpdateAngle(_curAngle + (pos - _oldPos) / _radius);
    const std::shared_ptr<bool> alive = GetAliveToken();
    if (_curAngle != oldAngle)
        SendNotification(GetFather(), _dragNotification);
    if (*alive)
        _oldPos = pos;
}

void ZELRbaWheel::EndWheelCB(ZELCommand*, ZELNotification*, void*)
{
    StopAutoRepeat();
    SendNotification(GetFather(), _modifyNotification);
}

void ZELRbaWheel::ResetCB(ZELCommand*, ZELNotification*, void*)
{
    SetValue(_resetValue, 1);
}

double ZELRbaWheel::Stepped(double count) const
{
    if (_style & ZELRbaWheelPositive) {
        const double v = _curValue > 0.0 ? _curValue : PositiveLowBound;
        return std::exp(std::log(v) + count * _lenFraction);
    }
    return _curValue + count * _lenFraction;
}

bool ZELRbaWheel::KeyPress(const ZEL2DKeyEvent& event)
{
    using Key = ZEL2DKeyEvent::Key;
    using To = ZELRbaKeyGesture::Move::To;
    if (event.key == Key::Delete || event.key == Key::Backspace) {
        if (!_resetButton)
            return false;
        ResetCB(_resetButton, nullptr, nullptr);
        return true;
    }
    const ZELRbaKeyGesture::Move move = ZELRbaKeyGesture::MoveOf(event.key);
    if (move.to == To::Nothing)
        return false;
    const double next = move.to == To::LowEnd    ? _lowBound
                        : move.to == To::HighEnd ? _highBound
                                                 : Stepped(move.steps);
    const double before = _curValue;
    SetValue(next, 0); // clamps to the bounds; an overflow to infinity ends at the high one
    if (_curValue != before)
        ZELRbaKeyGesture::Report(this, _dragNotification, _modifyNotification);
    return true;
}

ZEL2DAccessibleDescription ZELRbaWheel::Describe() const
{
    ZEL2DAccessibleDescription d;
    d.role = ZEL2DAccessibleDescription::Role::Dial;
    d.name = ZELRbaAccessibleName(this);
    d.hasValue = true;
    d.value = _curValue;
    d.minimum = _lowBound;
    d.maximum = _highBound;
    d.step = _lenFraction;
    return d;
}

void ZELRbaWheel::StartAutoRepeat(int direction)
{
    _autoRepeat = direction;
    ZELApplication::MainApplication()->Subscribe(ZELAppIdleTask, this, nullptr, &ZELRbaWheel::DoWhenIdle);
}

void ZELRbaWheel::StopAutoRepeat()
{
    if (_autoRepeat == 0)
        return;
    _autoRepeat = 0;
    ZELApplication::MainApplication()->RemoveSubscribe(ZELAppIdleTask, this);
}

void ZELRbaWheel::DoWhenIdle(ZELCommand* command, int, void*)
{
    // Only wheels subscribe this function, each with itself as the command.
    if (command)
        static_cast<ZELRbaWheel*>(command)->AutoRepeat();
}

void ZELRbaWheel::AutoRepeat()
{
    const double v = GetValue();
    double minimum = 0.0, maximum = 0.0, step = 0.0;
    GetMinMaxStep(minimum, maximum, step);
    const bool multiply = (_style & ZELRbaWheelPositive) != 0;
    double next = v;
    bool atBound = false;
    if (_autoRepeat > 0) {
        next = multiply ? std::exp(std::log(v) + step) : v + step;
        if (next >= maximum) {
            next = maximum;
            atBound = true;
        }
    } else if (_autoRepeat < 0) {
        next = multiply ? std::exp(std::log(v) - step) : v - step;
        if (next <= minimum) {
            next = minimum;
            atBound = true;
        }
    } else {
        return;
    }
    SetValue(next, 0);
    const std::shared_ptr<bool> alive = GetAliveToken();
    if (GetValue() != v)
        SendNotification(GetFather(), _dragNotification);
    // At the bound nothing more can change until the mouse comes back: end the task
    // rather than keep the idle loop spinning for nothing.
    if (*alive && atBound)
        StopAutoRepeat();
}
