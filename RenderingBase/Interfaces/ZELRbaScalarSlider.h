#pragma once
// A graphic slider (ZELRbaSlider) and a numeric spinner side by side in one frame: the user
// drags the slider or types and spins the number, and both show the same value. The
// composite reports to its own father with its own drag and modify notifications, so a
// caller listens to one control only.
//
// The value is the spinner's: GetValue, GetCurrentValue, GetMinMaxStep and GetRange answer
// for it. The slider shows that value snapped to its step and clamped to its range, so a
// spinner holding 0.375 shows the slider at 0.37 (with step 0.01) while GetValue stays
// 0.375. Unit, magnitude, precision, format and text width are the spinner's; the
// composite converts nothing: values and ranges are in base units in both parts, and the
// spinner shows and reads them in its unit (ZELDlgSpinner.h).
//
// Keeping the parts in step, and what the father hears:
//   the user drags the slider     the spinner takes the slider's value without a
//                                 notification of its own; one drag notification per
//                                 mouse event that changes the slider's value, one modify
//                                 notification when the slider reports its release;
//   the user commits the spinner  the slider takes the spinner's value (snapped) and one
//                                 modify notification is sent, unless neither the slider
//                                 nor the composite's value changed (compared in single
//                                 precision on the float path, where the spinner's value
//                                 is a float): 0.37 typed over 0.375, which the slider
//                                 already shows as 0.37, is a change and is reported;
//   SetValue, SetCurrentValue     the spinner gets the value and the notify flag, then the
//                                 slider the spinner's value without notification. The
//                                 composite itself sends the modify notification only
//                                 when the spinner reports the change (notify non-zero and
//                                 a new value).
// Style bits kept from the caller's style word:
//   ZELRbaScalarSliderDouble 0x20000   the spinner is made double-valued (style 0x60000,
//                                      initial range by SetMinMaxStep) and the mirroring
//                                      uses its double interface; without it its float
//                                      interface (values reduced to single precision);
//   ZELRbaSliderHorizontal, ZELRbaSliderVertical   passed on to the slider.
// The float operations (SetCurrentValue, GetCurrentValue, SetRange, GetRange) and the
// double ones (SetValue, GetValue, SetMinMaxStep, GetMinMaxStep) both always work.
//
// Ranges, steps and values are handed to both parts as given: the slider snaps and clamps,
// the spinner applies its own rules (it refuses what it cannot hold, ZELDlgSpinner.h).
//
// Ownership: the composite owns its two notifications; the slider ("<name>Slider") and the
// spinner ("<name>Spinner") are child dialog objects destroyed with the frame. Not copyable.
#include "ZELRbaDlgComponent_export.h"
#include "ZELDlgControl.h"
#include "ZELDlgFrame.h"
#include "ZELString.h"
#include "ZELTypes.h"

class ZEL2DRep;
class ZELCommand;
class ZELDlgSpinner;
class ZELNotification;
class ZELRbaSlider;

constexpr ZELUInt64 ZELRbaScalarSliderDouble = 0x20000;
constexpr ZELUInt64 ZELRbaScalarSliderStyleMask = 0x20000 | 0x200000 | 0x400000;

class ZELRBADLGCOMPONENT_EXPORT ZELRbaScalarSlider : public ZELDlgFrame
{
public:
    // Parent dialog, name, width and height of the slider's track area in pixels (see
    // ZELRbaSlider), style word. A new composite has range 0 … 1 with step 0.01 (100 steps)
    // in both parts and value 0.
    ZELRbaScalarSlider(ZELDialog* parent, const ZELString& name, const int& width, const int& height,
                       ZELUInt64 style);
    ~ZELRbaScalarSlider() override;

    ZELRbaScalarSlider(const ZELRbaScalarSlider&) = delete;
    ZELRbaScalarSlider& operator=(const ZELRbaScalarSlider&) = delete;

    // The float way to set the value (see above for the notify flag).
    virtual void SetCurrentValue(float value, int notify);
    virtual float GetCurrentValue() const;
    // Minimum, maximum and number of steps: the slider's step is (max - min) / steps,
    // computed in double; the spinner gets the three as they are. A range the spinner
    // refuses (fewer than one step, reversed, not finite) leaves both parts as they were.
    virtual void SetRange(float minimum, float maximum, int steps);
    virtual void GetRange(float& minimum, float& maximum, int& steps) const;
    // The spinner's display format (one floating conversion, ZELDlgSpinner.h).
    virtual HRESULT SetFormat(const char* format);
    virtual const char* GetFormat() const;
    virtual HRESULT SetVisibleTextWidth(int characters);
    virtual int GetVisibleTextWidth() const;
    // The slider's backgrounds, unchanged (ZELRbaSlider).
    virtual void SetSliderBackgroundRep(ZEL2DRep* rep, int deleteIt);
    virtual void SetSliderBackgroundColor(float red, float green, float blue);
    virtual void SetSliderBackgroundGradient(float maxRed, float maxGreen, float maxBlue, float maxAlpha,
                                             float minRed, float minGreen, float minBlue, float minAlpha, int count);
    // The slider (with its grey veil) and the spinner; the frame's own sensitivity stays.
    virtual HRESULT SetSensitivity(unsigned long state);
    // The spinner's sensitivity: 1 enabled, 0 disabled.
    virtual short IsSetSensitivity() const;
    // The double way to set the value (see above for the notify flag).
    virtual void SetValue(double value, int notify);
    virtual double GetValue() const;
    // Range and step of both parts; neither value moves, the slider's cursor shows its
    // value on the new range. A range the spinner refuses leaves both parts as they were.
    virtual void SetMinMaxStep(double minimum, double maximum, double step);
    virtual void GetMinMaxStep(double& minimum, double& maximum, double& step) const;

    // The spinner's presentation.
    HRESULT SetPrecision(int digits, unsigned char kind);
    int GetPrecision() const;
    HRESULT SetUnit(ZELDlgControl::ZELDlgUnit unit);
    ZELDlgControl::ZELDlgUnit GetUnit() const;
    HRESULT SetMagnitude(ZELDlgControl::ZELDlgMagnitude magnitude);
    ZELDlgControl::ZELDlgMagnitude GetMagnitude() const;

    ZELNotification* GetSliderDragNotification() const { return _dragNotification; }
    ZELNotification* GetSliderModifyNotification() const { return _modifyNotification; }

    ZELRbaSlider* GetSlider() const { return _slider; }
    ZELDlgSpinner* GetSpinner() const { return _spinner; }

protected:
    // The slider's drag and modify notifications, registered through these virtuals so
    // that a derived class that overrides them receives them.
    virtual void SliderDragNotificationCB(ZELCommand* sender, ZELNotification* notification, void* data);
    virtual void SliderModifyNotificationCB(ZELCommand* sender, ZELNotification* notification, void* data);

private:
    void SpinnerModifyNotificationCB(ZELCommand* sender, ZELNotification* notification, void* data);
    // The slider's value into the spinner, without notification.
    void MirrorSliderIntoSpinner();
    // The spinner's value, through the interface that the style chooses.
    double SpinnerValue() const;
    // Equal in the precision of that interface.
    bool SameOnPath(double a, double b) const;

    ZELNotification* _dragNotification = nullptr;
    ZELNotification* _modifyNotification = nullptr;
    ZELUInt64 _style = 0;
    ZELRbaSlider* _slider = nullptr;
    ZELDlgSpinner* _spinner = nullptr;
    // The composite's value as last set, mirrored or reported: a spinner change is
    // reported when it differs from this, even where the slider shows no change.
    double _lastValue = 0.0;
};
