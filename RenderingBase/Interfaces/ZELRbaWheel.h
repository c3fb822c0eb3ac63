#pragma once
// A thumb wheel: a small horizontal cylinder with ridges, drawn in its own 2D viewer,
// that the user turns by dragging it with the mouse.
//
// Value and angle. The value moves by the step (the value per radian, _lenFraction) for
// every radian the wheel turns, and dragging the mouse by _radius pixels turns it by one
// radian, so one pixel of travel changes the value by step / _radius:
//
//     value = _lenFraction * angle        angle = value / _lenFraction
//
// The value is kept within [_lowBound, _highBound] and exactly as it was given (SetValue
// with 0.11 stores 0.11); the angle follows from the value. A drag turns the angle and the
// value follows from it. A new step keeps the value and recomputes the angle, so the
// relation always holds. The step is a finite number above 0: others are refused.
//
// Auto-repeat. With ZELRbaWheelAutoRepeat, dragging beyond twice the wheel's width to the
// right (or beyond one width to the left of it) starts an idle task of the main
// application that adds (subtracts) one step per idle pass, or multiplies (divides) by
// e^step with ZELRbaWheelPositive, until the mouse comes back, is released, or a bound
// is reached. Each pass that changes the value sends the drag notification.
//
// Notifications to the father: GetSliderDragNotification() while the wheel turns under
// the mouse or by auto-repeat; GetSliderModifyNotification() on every release (changed or
// not) and from SetValue with a non-zero notify flag when the value changes.
//
// The reset button "resetBtn" (unless ZELRbaWheelNoReset) sets the value back to the
// reset value, with notification; its texts come from the catalog "ZELRbaWheel".
//
// Keys (while the wheel accepts input): Left/Down one step down, Right/Up one step up
// (with ZELRbaWheelPositive: divided or multiplied by e^step, as auto-repeat does),
// PageDown/PageUp ten steps, Home/End the bounds, Delete/Backspace the reset button's
// work when the wheel has one. A step that changes the value sends drag then modify, as a
// short turn would. The mouse wheel over the focused wheel turns it one step per notch.
// Assistive technology sees a dial named after the nearest title, with value and bounds.
#include "ZELRbaDlgComponent_export.h"
#include "ZEL2DKeyboardTarget.h"
#include "ZELDlgFrame.h"
#include "ZELTypes.h"

#include <memory>
#include <vector>

class ZEL2DCustomRep;
class ZEL2DIndicator;
class ZEL2DLineGP;
class ZEL2DViewer;
class ZELDlgPushButton;
class ZELNotification;
class ZELRbaVeil;

// Style bits that the wheel keeps; every other bit of the caller's style is dropped.
constexpr ZELUInt64 ZELRbaWheelHorizontal = 0x200000; // kept, no effect
constexpr ZELUInt64 ZELRbaWheelVertical = 0x400000;   // the radius comes from the height
constexpr ZELUInt64 ZELRbaWheelNoReset = 0x800000;    // no reset button
constexpr ZELUInt64 ZELRbaWheelPositive = 0x1000000;  // strictly positive values, see above
constexpr ZELUInt64 ZELRbaWheelAutoRepeat = 0x2000000;
constexpr ZELUInt64 ZELRbaWheelStyleMask =
    ZELRbaWheelHorizontal | ZELRbaWheelVertical | ZELRbaWheelNoReset | ZELRbaWheelPositive | ZELRbaWheelAutoRepeat;

class ZELRBADLGCOMPONENT_EXPORT ZELRbaWheel : public ZELDlgFrame, private ZEL2DKeyboardTarget
{
public:
    // The lowest value of a wheel with ZELRbaWheelPositive: small, but with a logarithm,
    // so that multiplying auto-repeat can start from it.
    static constexpr double PositiveLowBound = 1e-11;
    static constexpr double DefaultLowBound = -1e10;
    static constexpr double DefaultHighBound = 1e10;

    // `width` and `height`: the wheel area in pixels; the viewer is 6 pixels larger each
    // way, for the bevel and a margin.
    ZELRbaWheel(ZELDialog* parent, const ZELString& name, const int& width, const int& height, ZELUInt64 style);
    ~ZELRbaWheel() override;

    // The drawing and the notifications belong to one wheel; a copy would share them.
    ZELRbaWheel(const ZELRbaWheel&) = delete;
    ZELRbaWheel& operator=(const ZELRbaWheel&) = delete;

    // "ZELRbaWheel" at level 0, the frame's chain above it.
    const char* GetResourceFilename(int level) const override;

    // Clamps to the bounds; nothing happens when the clamped value is the current one, or
    // for not a number. Otherwise the wheel turns to it and, with `notify`, sends the
    // modify notification.
    virtual void SetValue(double value, int notify);
    virtual double GetValue() const;
    // Stores the bounds and the step (with ZELRbaWheelPositive a minimum <= 0 becomes
    // PositiveLowBound). The value stays as it is, even outside the new bounds, and
    // nothing is sent; with a new step the angle becomes value / step and the ridges are
    // redrawn. A step that is not a finite number above 0, or a bound that is not a number,
    // is refused and the previous range stays.
    virtual void SetMinMaxStep(double minimum, double maximum, double step);
    // A finite number above 0.
    static bool IsValidStep(double step);
    virtual void GetMinMaxStep(double& minimum, double& maximum, double& step) const;
    // Ignored for a value outside the bounds.
    virtual void SetResetValue(double value);
    virtual void GetSize(int& width, int& height) const;
    // ZELDlgEnable or ZELDlgDisable; other states are refused with E_INVALIDARG and change
    // nothing. The grey veil covers the wheel exactly while it does not take input: while
    // it or a parent is disabled, whether through this call or the toolkit's
    // ZELDialog::SetSensitivity; a disabled wheel stops its auto-repeat and ignores the mouse.
    virtual HRESULT SetSensitivity(unsigned long state);

    ZELNotification* GetSliderDragNotification() const { return _dragNotification; }
    ZELNotification* GetSliderModifyNotification() const { return _modifyNotification; }

    // For tests and tools: the parts the wheel is drawn with.
    ZEL2DViewer* GetViewer() const { return _viewer; }
    ZEL2DIndicator* GetIndicator() const { return _indicator; }
    ZELDlgPushButton* GetResetButton() const { return _resetButton; }
    double GetResetValue() const { return _resetValue; }
    double GetAngle() const { return _curAngle; }
    float GetRadius() const { return _radius; }
    int GetInset() const { return _inset; }
    // 0 idle, 1 repeating upwards, -1 downwards.
    int GetAutoRepeat() const { return _autoRepeat; }
    ZEL2DCustomRep* GetRidgeRep() const { return _ridgeRep; }
    // Shown by every wheel of this size (see the bevel's, likewise): read it, never change it.
    ZEL2DCustomRep* GetShadingRep() const { return _shadingRep; }
    // The grey veil while the wheel is disabled (by itself or a parent), else null.
    ZEL2DCustomRep* GetDisabledRep() const;

protected:
    // The sensitivity of the wheel or of a parent changed: the veil and auto-repeat follow.
    void UserInputChanged() override;

private:
    bool KeyPress(const ZEL2DKeyEvent& event) override;
    ZEL2DAccessibleDescription Describe() const override;
    bool StepsByWheel() const override { return true; }
    void FollowSensitivity();
    // `count` steps from the current value (negative: down), as auto-repeat steps.
    double Stepped(double count) const;
    void UpdateAngle(double newAngle);
    // The single place where the value and the angle change: the value clamped to the
    // bounds (ending auto-repeat at one) unless `clamp` is false, the angle value / step,
    // and the ridges redrawn.
    void UpdateValue(double value, bool clamp = true);
    void BuildRidges();
    // The shading of the edges and the bevel, shared with the other wheels of this size.
    ZEL2DCustomRep* AcquireShading() const;
    void BuildFrame();
    void StartAutoRepeat(int direction);
    void StopAutoRepeat();

    void GestureCB(ZELCommand* command, ZELNotification* notification, void* data);
    void BeginWheelCB(ZELCommand* command, ZELNotification* notification, void* data);
    void MoveWheelCB(ZELCommand* command, ZELNotification* notification, void* data);
    void EndWheelCB(ZELCommand* command, ZELNotification* notification, void* data);
    void ResetCB(ZELCommand* command, ZELNotification* notification, void* data);
    void AutoRepeat();
    static void DoWhenIdle(ZELCommand* command, int kind, void* data);

    float PointerX() const;

    ZELNotification* _dragNotification = nullptr;
    ZELNotification* _modifyNotification = nullptr;
    ZELUInt64 _style = 0;
    double _curValue = 0.0;
    double _curAngle = 0.0;
    int _autoRepeat = 0;
    int _width = 0;
    int _height = 0;
    float _radius = 0.0f;
    int _inset = 3;
    float _lineWidth = 2.0f;
    ZEL2DViewer* _viewer = nullptr;
    ZEL2DIndicator* _indicator = nullptr;
    ZEL2DCustomRep* _frameRep = nullptr;
    std::unique_ptr<ZELRbaVeil> _veil;
    ZEL2DCustomRep* _ridgeRep = nullptr;
    ZEL2DCustomRep* _shadingRep = nullptr;
    std::vector<ZEL2DLineGP*> _spareRidges; // owned, see BuildRidges
    float _oldPos = 0.0f;
    double _lenFraction = 1.0;
    double _lowBound = DefaultLowBound;
    double _highBound = DefaultHighBound;
    ZELDlgPushButton* _resetButton = nullptr;
    double _resetValue = 0.0;
};
